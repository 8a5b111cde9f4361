#pragma once
// Fichier > "Importer des relevés…": a file chosen, its dry run shown (app/tools/import_dialog.h),
// then its readings typed in date order as one step of the input history, journaled as
// imports of the file. The item lives outside the stored menu table.
#include <QObject>
#include <string>

#include "tools/import_plan.h"

class QAction;
class QMenu;

namespace vardo::app {

class MainWindow;

class ReadingsImport : public QObject {
    Q_OBJECT
public:
    // The item goes into menu before the action before.
    ReadingsImport(MainWindow& window, QMenu* menu, QAction* before);

    QAction* item() const { return item_; }
    // The item's command.
    void run();

private:
    // All of the plan or, when a recount fails half-way, nothing: the step is taken back.
    void apply(const ImportPlan& plan, const std::string& file, bool replace);

    MainWindow& window_;
    QAction* item_;
};

}  // namespace vardo::app
