#pragma once
// "Ouvrir une année archivée": the archives of the data folder, one row each with its vehicle,
// its kilometres and its coefficient; the one chosen opens read-only.
#include <QDialog>
#include <optional>
#include <vector>

#include "tools/year_rows.h"

class QTableWidget;

namespace vardo::app {

class ArchiveListDialog : public QDialog {
    Q_OBJECT
public:
    ArchiveListDialog(const std::vector<YearRow>& rows, QWidget* parent);

    QTableWidget* table() const { return table_; }
    // The row chosen by "Ouvrir" or a double click; none after "Annuler".
    std::optional<int> chosen() const;

private:
    QTableWidget* table_;
};

}  // namespace vardo::app
