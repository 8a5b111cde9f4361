#pragma once
// The dry run of an import, shown before anything changes: the days added, the conflicts, the
// rows ignored and the errors with their line numbers. "Importer" is greyed while an error
// remains; "Remplacer" is there only for conflicts.
#include <QDialog>

#include "tools/import_plan.h"

class QListWidget;
class QPushButton;

namespace vardo::app {

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { Cancel = QDialog::Rejected, Import = QDialog::Accepted, Replace };

    ImportDialog(const ImportPlan& plan, int calendarYear, const QString& fileName,
                 QWidget* parent);

    QListWidget* preview() const { return preview_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* replaceButton() const { return replace_; }  // nullptr without conflicts

private:
    QListWidget* preview_;
    QPushButton* import_;
    QPushButton* replace_ = nullptr;
};

}  // namespace vardo::app
