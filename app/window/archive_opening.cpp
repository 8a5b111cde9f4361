/*
 * Adds the Fichier item that lists the archived years of the data folder and opens the chosen one
 * in a second, read-only MainWindow. A trigger runs chooseArchive inside guarded. That builds the
 * rows with archiveRows, asks the choose hook (or, when the hook is empty, the list dialog), and
 * passes an openable row to openArchive.
 */
#include "app/window/archive_opening.h"

#include <QAction>
#include <QMenu>

#include "app/window/archive_list_dialog.h"
#include "app/window/error_guard.h"
#include "app/window/main_window.h"

namespace vardo::app {
namespace {

std::optional<int> chooseInDialog(const std::vector<YearRow>& rows, QWidget* parent) {
    ArchiveListDialog dialog(rows, parent);
    // "Annuler" or closing the box gives no choice; chosen() is read while the dialog still
    // exists.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

}  // namespace

ArchiveOpening::ArchiveOpening(MainWindow& window, QMenu* fileMenu, QAction* before)
    : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("ArchiveOpening"));
    auto* action = new QAction(QString::fromUtf8("Ouvrir une année &archivée…"), fileMenu);
    action->setObjectName(QStringLiteral("OuvrirArchive"));
    fileMenu->insertAction(before, action);
    connect(action, &QAction::triggered, this, [this] { guarded([this] { chooseArchive(); }); });
}

void ArchiveOpening::chooseArchive() {
    const std::string& folder = window_.setup().filesFolder;
    const std::vector<YearRow> rows = archiveRows(folder);
    if (rows.empty()) {
        window_.inform(QString::fromStdString(
            "Aucune année n'est archivée dans " + folder +
            " : « Commencer nouvelle année » archive l'année en cours avant de la remettre à "
            "zéro."));
        return;
    }
    const std::optional<int> chosen =
        choose ? choose(rows, &window_) : chooseInDialog(rows, &window_);
    // The failure test also covers a replacement choose that returns a row the dialog would not
    // let be selected.
    if (chosen && rows[static_cast<std::size_t>(*chosen)].failure.empty())
        openArchive(rows[static_cast<std::size_t>(*chosen)]);
}

MainWindow* ArchiveOpening::openArchive(const YearRow& row) {
    // The copy keeps the year window's folder, clock and dialogs; only readOnly changes, naming
    // the archive's store and its label.
    WindowSetup setup = window_.setup();
    setup.readOnly = archiveView(row.files.store, QString::fromStdString(row.label));
    // A window of its own, closed with the window of the year.
    auto* archive = new MainWindow(std::move(setup), &window_);
    archive->setAttribute(Qt::WA_DeleteOnClose);
    // start() loads the year and shows the window, so the caller gets it back already on screen.
    archive->start();
    return archive;
}

}  // namespace vardo::app
