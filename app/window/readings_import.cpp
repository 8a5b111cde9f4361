/*
 * Adds the readings-import item to a menu and runs it. run asks for a file, plans the import
 * against the form for the ledger's calendar year and shows that plan in a dialog. apply then puts
 * the plan's inputs into the ledger as one input-history step, while the journal is told that the
 * import is running. Any exception thrown inside run is handled by guarded.
 */
#include "app/window/readings_import.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>

#include "app/tools/import_dialog.h"
#include "app/window/error_guard.h"
#include "app/window/main_window.h"
#include "app/window/status_bar.h"
#include "ledger/input_history.h"
#include "tools/stored_year_import.h"

namespace vardo::app {

ReadingsImport::ReadingsImport(MainWindow& window, QMenu* menu, QAction* before)
    : QObject(&window), window_(window) {
    // "I" is the annual printout's access key in this menu.
    item_ = new QAction(QString::fromUtf8("Importer des &relevés…"), this);
    item_->setObjectName(QStringLiteral("ImporterReleves"));
    item_->setEnabled(!window.readOnly());
    menu->insertAction(before, item_);
    connect(item_, &QAction::triggered, this, &ReadingsImport::run);
}

void ReadingsImport::run() {
    // The focused field is left first, so a reading typed just before the command counts in the
    // plan; if leaving it fails, nothing is imported.
    if (window_.readOnly() || !window_.leaveFocusedField()) return;
    const WindowSetup& setup = window_.setup();
    const QString path =
        setup.importFileName
            ? setup.importFileName(&window_)
            : QFileDialog::getOpenFileName(&window_, QString::fromUtf8("Importer des relevés"),
                                           QDir::homePath(),
                                           QString::fromUtf8("Fichiers CSV (*.csv *.txt);;"
                                                             "Tous les fichiers (*)"));
    if (path.isEmpty()) return;
    guarded([&] {
        const std::string file = path.toStdString();
        const int year = window_.ledger().calendarYear();
        const ImportPlan plan = planImport(window_.form(), year, importFileBytes(file));
        ImportDialog dialog(plan, year, path, &window_);
        const int choice = dialog.exec();
        // Cancel applies nothing; Replace passes true, and any other choice passes false.
        if (choice != ImportDialog::Cancel) apply(plan, file, choice == ImportDialog::Replace);
    });
}

void ReadingsImport::apply(const ImportPlan& plan, const std::string& file, bool replace) {
    JournalKeeper& journal = window_.journal();
    InputHistory& history = window_.history();
    journal.importing(importFilePath(file), plan.fingerprint);
    history.beginStep();
    try {
        applyImport(plan, window_.ledger(), replace);
    } catch (...) {
        // The step is closed and the journal's import mark cleared before the undo, so the undo
        // takes back everything applied so far as one step; the exception then goes on to run's
        // guard.
        history.endStep();
        journal.importing({});
        history.undo();
        throw;
    }
    history.endStep();
    journal.importing({});
    window_.recheckYear();
    // The count follows the same replace choice as the import: 1 input gives the singular
    // sentence, 3 give the plural one.
    const auto count = static_cast<int>(plan.inputs(replace).size());
    window_.statusPanels()->post(
        Notice::Information,
        QString::fromUtf8(count > 1
                              ? "%1 relevés importés ; « Annuler la saisie » (Ctrl+Z) les retire"
                              : "%1 relevé importé ; « Annuler la saisie » (Ctrl+Z) le retire")
            .arg(count));
}

}  // namespace vardo::app
