#pragma once
// Fichier > "Ouvrir une année archivée…": the archives of the data folder listed, the one chosen
// opened read-only in a window of its own, which writes nothing into the archive, its journal,
// the options file or the current year (it takes no lock either). Outside the stored menu
// table: the stored year keeps its keys.
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "tools/year_rows.h"

class QAction;
class QMenu;
class QWidget;

namespace vardo::app {

class MainWindow;

class ArchiveOpening : public QObject {
    Q_OBJECT
public:
    // The item goes into fileMenu before `before`.
    ArchiveOpening(MainWindow& window, QMenu* fileMenu, QAction* before);

    // Lists the archives and opens the one chosen; with none, a sentence says so.
    void chooseArchive();
    // Opens an archive's window, which deletes itself when closed; returns it.
    MainWindow* openArchive(const YearRow& row);

    // Stands for the list's dialog: the index of the row chosen, or none. Tests replace it.
    std::function<std::optional<int>(const std::vector<YearRow>&, QWidget*)> choose;

private:
    MainWindow& window_;
};

}  // namespace vardo::app
