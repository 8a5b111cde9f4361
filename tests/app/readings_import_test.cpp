// Fichier > "Importer des relevés…" in the window: the dry run shown first, nothing changed while
// an error remains, the conflicts replaced only on "Remplacer", one Ctrl+Z taking the whole
// import back and Ctrl+Y putting it back, the journal naming each imported reading.
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "../modal_wait.h"
#include "app/tools/import_dialog.h"
#include "tools/journal_check.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

using ReadingsImportWindow = WindowTest;

TEST_F(ReadingsImportWindow, DryRunThenOneStepToUndoAndRedo) {
    adjustSetup = [this](WindowSetup& setup) {
        // The import always picks releves.csv, which doesn't exist yet at the first trigger.
        setup.importFileName = [this](QWidget*) { return dir.filePath("releves.csv"); };
    };
    open();
    QAction* item = window->findChild<QAction*>(QStringLiteral("ImporterReleves"));
    ASSERT_TRUE(item && item->isEnabled());
    EXPECT_EQ(item->text(), QString::fromUtf8("Importer des &relevés…"));
    const QList<QAction*> file = window->menuItem(Menu::File)->menu()->actions();
    // The import item sits right before the file menu's second separator.
    EXPECT_EQ(file[file.indexOf(item) + 1], window->menuItem(Menu::FileSeparator2));
    typeFirstDay("12500", "12510", "12560");
    // Tab leaves the evening so 12560 is committed before any import runs.
    QTest::keyClick(focus(), Qt::Key_Tab);

    item->trigger();  // no file yet: said in the error box
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), QString::fromUtf8("Impossible d'ouvrir le fichier \"%1\". Le fichier "
                                                "spécifié est introuvable.")
                                  .arg(dir.filePath("releves.csv")));
    errors.clear();

    // An error in the file: nothing can be imported, nothing changes.
    writeFile("releves.csv",
              "Date;Matin;Soir\r\n01/01/2026;12510;12570\r\n02/01/2026;12600;12700\r\n"
              "31/04/2026;1;2\r\n");
    QStringList shown;
    bool importable = true, replaceable = true;
    // whenModalWindow handles the next ImportDialog to open. The handler reads the preview and the
    // buttons, then cancels. It must be set up before the trigger that opens the dialog.
    vardo::testing::whenModalWindow<ImportDialog>([&](ImportDialog* dialog) {
        for (int row = 0; row < dialog->preview()->count(); ++row)
            shown << dialog->preview()->item(row)->text();
        importable = dialog->importButton()->isEnabled();
        // A replace button that doesn't exist counts as disabled.
        replaceable = dialog->replaceButton() && dialog->replaceButton()->isEnabled();
        dialog->findChild<QPushButton*>(QStringLiteral("Annuler"))->click();
    });
    item->trigger();
    EXPECT_FALSE(importable || replaceable);
    EXPECT_TRUE(shown.contains(QString::fromUtf8("  ligne 4 : la date 31/04/2026 n'existe pas")))
        << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(
        "  ligne 2 : le soir du 01/01/2026 : 12570 dans le fichier, 12560 dans l'année")));
    // Day 2's morning still reads "0", so nothing from the file was applied.
    EXPECT_EQ(model("JanvM02"), "0");

    // Mended: "Remplacer" takes the file's evening over the one typed.
    writeFile("releves.csv",
              "Date;Matin;Soir\r\n01/01/2026;12510;12570\r\n02/01/2026;12600;12700\r\n");
    vardo::testing::whenModalWindow<ImportDialog>([](ImportDialog* dialog) {
        EXPECT_TRUE(dialog->importButton()->isEnabled());
        dialog->replaceButton()->click();
    });
    item->trigger();
    EXPECT_EQ(text("JanvS01"), "12570");
    EXPECT_EQ(text("JanvS02"), "12700");
    // TotPro adds each day's evening minus morning: (12570 − 12510) + (12700 − 12600) = 160.
    // Before the import it was 12560 − 12510 = 50.
    EXPECT_EQ(model("TotPro"), "160");
    EXPECT_EQ(window->statusPanels()->panelText(3),
              QString::fromUtf8("3 relevés importés ; « Annuler la saisie » (Ctrl+Z) les retire"));

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The window is made active and a box outside the import gets the focus, so Ctrl+Z and Ctrl+Y
    // reach the window's undo.
    edit("JanvM03")->setFocus(Qt::OtherFocusReason);
    using Step = std::tuple<Qt::Key, const char*, const char*, const char*>;
    for (const auto& [key, evening, secondDay, totPro] :
         {Step{Qt::Key_Z, "12560", "0", "50"}, Step{Qt::Key_Y, "12570", "12700", "160"}}) {
        QTest::keyClick(focus(), key, Qt::ControlModifier);
        EXPECT_EQ(model("JanvS01"), evening);
        EXPECT_EQ(model("JanvS02"), secondDay);
        EXPECT_EQ(model("TotPro"), totPro);
    }
    QTest::keyClick(focus(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model("JanvS01"), "12560") << "one more undo takes the whole import back again";
    EXPECT_EQ(model("JanvKMIn"), "12500") << "and leaves the typing before it";
    window->close();
    // One import entry per imported reading, and the undo and redo add none of this kind.
    EXPECT_EQ(readFile("Vardo.journal").count("\"evt\":\"import\""), 3);
    EXPECT_TRUE(checkJournal(folder()).holds);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vardo::app::testing
