// The "&Outils" menu in a real window: its place in the bar, the exit of the focused field run
// first, the check's jump to a field, the export, and the allowance's choices kept in the options.
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "app/tools/allowance_dialog.h"
#include "app/tools/journal_dialog.h"
#include "app/window/year_saver.h"
#include "app/tools/reading_check_dialog.h"
#include "app/tools/tools_menu.h"
#include "tools/tool_options.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

// Adds helpers to the window fixture that drive the Tools menu through its actions' object names
// and put the form in known states without going through the keyboard.
class ToolsMenuTest : public WindowTest {
protected:
    // Looks the menu up by object name on every call; each helper dereferences the result without
    // a null check.
    ToolsMenu* tools() const { return window->findChild<ToolsMenu*>(QStringLiteral("ToolsMenu")); }

    // Chooses a tool; `inDialog` runs on the modal dialog the tool opens (null when none opened).
    void choose(const char* item, std::function<void(QWidget*)> inDialog) {
        // The zero-delay timer is queued before trigger(), so it runs inside the modal dialog's
        // own event loop and finds that dialog as the active modal widget. When the tool opens no
        // dialog, it runs later and receives null.
        QTimer::singleShot(0, [inDialog] {
            QWidget* dialog = QApplication::activeModalWidget();
            inDialog(dialog);
            // Escape closes a dialog that inDialog left open, which ends its modal loop and lets
            // trigger() return; a dialog that inDialog already hid, for example through Return on
            // a line, is left alone.
            if (dialog && dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // The item is an object name such as "ControleReleves", not one of the "&..." captions
        // checked in the menu test.
        tools()->menu()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        settle();
    }

    void typeAThousandWorkKmAt6Cv() {
        FormModel& form = window->form();
        // setText is called without an origin and without a commit, so no field exit runs and no
        // keystroke reaches the window.
        form.setText(form.findField("aledChevaux"), "6");
        for (auto [name, reading] : {std::pair{"JanvKMIn", "10000"}, {"JanvM01", "10000"},
                                     {"JanvS01", "11000"}})  // 1000 km for work
            form.setText(form.findField(name), reading);
    }

    // 5 March's evening below its morning: the check's only line names that box.
    void typeAMarchEveningGoingBack() {
        FormModel& form = window->form();
        // The March initial reading is 19990 and the morning of the 5th is 20000; the evening,
        // 19000, is 1000 below that morning.
        form.setText(form.findField("MarsKMIn"), "19990");
        form.setText(form.findField("MarsM05"), "20000");
        form.setText(form.findField("MarsS05"), "19000");
    }

    // Return on the check's first line: "Aller au champ".
    void goToTheChecksLine() {
        choose("ControleReleves", [](QWidget* dialog) {
            // An ASSERT failure returns from this lambda only; choose then sends no Escape,
            // because the dialog is null.
            ASSERT_NE(dialog, nullptr);
            QTest::keyClick(qobject_cast<ReadingCheckDialog*>(dialog)->list(), Qt::Key_Return);
        });
    }
};

// Checks the four menu-bar titles and the seven Tools captions in order. menuCount staying at 27
// shows that the Tools items are not counted among the form model's menus.
TEST_F(ToolsMenuTest, SitsBetweenEditionAndAideWithoutNewModelItems) {
    open();
    QStringList titles;
    for (QAction* action : window->menuBar()->actions()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{"&Fichier", "&Edition", "&Outils", "&Aide"}));
    QStringList captions;
    for (QAction* action : tools()->menu()->actions()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{"&Contrôler les relevés...", "E&xporter pour le comptable...",
                                     "&Indemnités kilométriques...", "&Graphique de l'année...",
                                     "&Frais réels et barème...", "&Journal des saisies...",
                                     "&Années..."}));
    EXPECT_EQ(window->form().menuCount(), 27);
}

// The evening 9990 is still in the focused field, so JanvKMPro reads 0. Choosing the check first
// runs that field's exit, which stores 9990 − 10010 = −20 before the dialog lists the reading that
// goes back.
TEST_F(ToolsMenuTest, TheFocusedFieldsExitRunsFirst) {
    open();
    typeFirstDay("10000", "10010", "9990");
    EXPECT_EQ(model("JanvKMPro"), "0");
    QStringList lines;
    choose("ControleReleves", [&](QWidget* dialog) {
        auto* check = qobject_cast<ReadingCheckDialog*>(dialog);
        ASSERT_NE(check, nullptr);
        // The lines are copied out inside the lambda because the dialog is gone once choose
        // returns.
        for (int row = 0; row < check->list()->count(); ++row) lines << check->list()->item(row)->text();
    });
    EXPECT_EQ(model("JanvKMPro"), "-20");
    EXPECT_EQ(lines, (QStringList{"1er janvier, soir : le relevé (9990) est inférieur au relevé "
                                  "du matin (10010)"}));
}

TEST_F(ToolsMenuTest, ReturnOnALineTakesTheUserToItsField) {
    open();
    typeAMarchEveningGoingBack();
    goToTheChecksLine();
    // The jump shows page 2 and checks the "Mars1" item, then selects the whole reading so that
    // typing replaces it.
    EXPECT_EQ(window->pages()->currentIndex(), 2);
    EXPECT_TRUE(checked("Mars1"));
    window->activateWindow();  // as the window manager does once the dialog is gone
    // Waiting for activation is needed before the focus check, since focus only returns to the
    // main window once it is active again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(focus(), edit("MarsS05"));
    EXPECT_EQ(edit("MarsS05")->selectedText(), "19000");
}

// The journal's list after some typing: the verdict on top, one row per typed value, the month
// filter, and Return on a row takes the user to its field.
TEST_F(ToolsMenuTest, JournalListsTheTypingAndLeadsToAField) {
    open();
    // Needed because the journal rows counted below depend on how many saves fall between the
    // three readings.
    window->saver().setInterval(600000);  // each reading one entry, whatever the machine's speed
    typeFirstDay("10000", "10010", "10100");
    QStringList verdict, rows, march;
    choose("JournalSaisies", [&](QWidget* dialog) {
        auto* journal = qobject_cast<JournalDialog*>(dialog);
        ASSERT_NE(journal, nullptr);
        verdict << journal->verdict()->text();
        for (int i = 0; i < journal->list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = journal->list()->topLevelItem(i);
            // Columns 1 to 3 are joined, giving the entry's kind, the field's label and its old →
            // new value; column 0 is not read.
            rows << item->text(1) + " | " + item->text(2) + " | " + item->text(3);
        }
        journal->monthFilter()->setCurrentIndex(3);  // "Mars"
        // The March filter counts 0 rows, as every reading typed belongs to January.
        march << QString::number(journal->list()->topLevelItemCount());
        journal->monthFilter()->setCurrentIndex(1);  // "Janvier"
        // The evening's row, the last one of January, is the current one.
        QTest::keyClick(journal->list(), Qt::Key_Return);
    });
    ASSERT_EQ(verdict.size(), 1);
    // The verdict counts 3 entries, one per reading typed by typeFirstDay.
    EXPECT_TRUE(verdict.front().startsWith("Journal intègre : 3 saisies du "))
        << verdict.front().toStdString();
    EXPECT_TRUE(verdict.front().endsWith("l'année enregistrée est celle du journal."))
        << verdict.front().toStdString();
    EXPECT_TRUE(rows.contains("saisie | janvier, kilométrage initial | 0 → 10000")) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows.contains("saisie | 1er janvier, matin | 0 → 10010")) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows.contains("saisie | 1er janvier, soir | 0 → 10100")) << rows.join("\n").toStdString();
    EXPECT_EQ(march, QStringList{"0"});
    // Page 0 stays shown and the focus lands on JanvS01, the field of the row picked with Return.
    EXPECT_EQ(window->pages()->currentIndex(), 0);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(focus(), edit("JanvS01"));
}

TEST_F(ToolsMenuTest, AProtectedFieldSaysThatCorrigerOpensIt) {
    open();
    typeAMarchEveningGoingBack();
    // With MarsS05 protected, the jump still opens the Mars page, but an information box names the
    // "Corriger" button in place of editing the field.
    window->form().setReadOnly(window->form().findField("MarsS05"), true);
    goToTheChecksLine();
    EXPECT_EQ(window->pages()->currentIndex(), 2);
    EXPECT_EQ(infos, (std::vector<QString>{"Le champ « 5 mars, soir » est protégé : le bouton "
                                           "« Corriger » de la page « Mars » l'ouvre à la "
                                           "saisie."}));
}

// The same path as above with the field left open, which must raise no information box.
TEST_F(ToolsMenuTest, AnOpenFieldSaysNothing) {
    open();
    typeAMarchEveningGoingBack();
    goToTheChecksLine();
    EXPECT_EQ(window->pages()->currentIndex(), 2);
    EXPECT_TRUE(infos.empty());
}

// Every line is read whole: long sentences wrap, no horizontal scroll bar.
TEST(ReadingCheckDialogTest, LongSentencesWrap) {
    // Builds three anomalies directly, for days 1 to 3 with month index 0, each carrying the same
    // sentence, long enough to exceed the list's width; the dialog has no parent.
    std::vector<Anomaly> found;
    FormModel form;
    for (int d = 1; d <= 3; ++d)
        found.push_back({0, d, {eveningField(0, d)},
                         "relevé manquant, alors que le matin est saisi et que des jours suivants "
                         "sont remplis, et ceci est une phrase assez longue pour dépasser la "
                         "largeur de la fenêtre de contrôle des relevés"});
    ReadingCheckDialog dialog(found, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* list = dialog.list();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    const int lineHeight = list->fontMetrics().height();
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        // A row at least two font lines tall has wrapped, and its right edge inside the viewport
        // shows that nothing runs past the visible width.
        EXPECT_GE(rect.height(), 2 * lineHeight) << row;
        EXPECT_LE(rect.right(), list->viewport()->width()) << row;
    }
}

TEST_F(ToolsMenuTest, AFailingExitShowsItsErrorAndOpensNothing) {
    open();
    typeFirstDay("10000", "10010", "");
    // Backspace empties the focused field, so its exit fails on '' before any dialog can open, and
    // choose's lambda receives null.
    QTest::keyClick(focus(), Qt::Key_Backspace);
    bool opened = true;
    choose("ControleReleves", [&](QWidget* dialog) { opened = dialog != nullptr; });
    EXPECT_FALSE(opened);
    EXPECT_EQ(errors, (std::vector<QString>{"'' n'est pas une valeur entière correcte."}));
}

TEST_F(ToolsMenuTest, ExportWritesTheFileAndRemembersItsFolder) {
    open();
    QString suggested;
    const QString target = dir.filePath(QStringLiteral("sortie/compta.csv"));
    QDir(dir.path()).mkdir(QStringLiteral("sortie"));
    // Replacing the file dialog with this lambda records the suggested name and answers with a
    // file in the new "sortie" folder, so choose has no modal dialog to drive.
    tools()->exportFileName = [&](QWidget*, const QString& name) {
        suggested = name;
        return target;
    };
    choose("ExportComptable", [](QWidget*) {});
    EXPECT_EQ(QFileInfo(suggested).fileName(), "vardo_2026.csv");
    // The export starts with the UTF-8 byte order mark EF BB BF.
    EXPECT_TRUE(readFile(QStringLiteral("sortie/compta.csv")).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(window->statusPanels()->panelText(3).toStdString(),
              "Export pour le comptable écrit dans " + target.toStdString());
    // The export folder is kept in VardoM.ini as DossierExport. The second export therefore
    // suggests the default name inside "sortie" instead of the first suggestion's folder.
    EXPECT_TRUE(readFile(QStringLiteral("VardoM.ini")).contains("DossierExport=" + dir.filePath("sortie").toUtf8()));

    choose("ExportComptable", [](QWidget*) {});
    EXPECT_EQ(suggested, dir.filePath(QStringLiteral("sortie/vardo_2026.csv")));
}

// At 6 CV, 1000 km for work gives 665,00 €; ticking the electric box raises this to 798,00 €,
// which is 665,00 × 1.2.
TEST_F(ToolsMenuTest, TheElectricBoxIsKeptThroughTheClose) {
    open();
    typeAThousandWorkKmAt6Cv();
    QString before, after;
    choose("IndemnitesKm", [&](QWidget* dialog) {
        auto* allowance = qobject_cast<AllowanceDialog*>(dialog);
        ASSERT_NE(allowance, nullptr);
        before = allowance->shownText();
        QTest::keyClick(allowance->electric(), Qt::Key_Space);
        after = allowance->shownText();
    });
    EXPECT_TRUE(before.endsWith("Indemnités kilométriques : 665,00 €")) << before.toStdString();
    EXPECT_TRUE(after.endsWith("Indemnités kilométriques : 798,00 €")) << after.toStdString();
    window->close();
    const QByteArray options = readFile(QStringLiteral("VardoM.ini"));
    // The close writes the box under a section carrying the year, "[Outils 2026]".
    EXPECT_TRUE(options.contains("[Outils 2026]\r\nVehiculeElectrique=1\r\n")) << options.toStdString();
    EXPECT_TRUE(options.contains("[Default]\r\nMois=1000000000000\r\n")) << options.toStdString();
}

// The vehicle's kind prices the allowance at once, and comes back for its year only.
TEST_F(ToolsMenuTest, TheVehicleKindIsKeptForItsYear) {
    // Choosing "Moto" reprices at once to 606,00 €, and the dialog opened a second time shows
    // "Moto" again.
    open();
    typeAThousandWorkKmAt6Cv();
    QString shown, reopened;
    choose("IndemnitesKm", [&](QWidget* dialog) {
        auto* allowance = qobject_cast<AllowanceDialog*>(dialog);
        ASSERT_NE(allowance, nullptr);
        EXPECT_EQ(allowance->kind()->currentText(), "Voiture");
        allowance->kind()->setCurrentText(QStringLiteral("Moto"));
        shown = allowance->shownText();
    });
    choose("IndemnitesKm", [&](QWidget* dialog) {
        reopened = qobject_cast<AllowanceDialog*>(dialog)->kind()->currentText();
    });
    EXPECT_TRUE(shown.startsWith("Barème kilométrique 2025 des motos")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("Indemnités kilométriques : 606,00 €")) << shown.toStdString();
    EXPECT_EQ(reopened, "Moto");
    // The kind is read back for 2026 only; 2027, with nothing stored, gives "voiture".
    EXPECT_EQ(readVehicleKind(folder(), 2026), "moto");
    EXPECT_EQ(readVehicleKind(folder(), 2027), "voiture");
}

// Every tool's dialog opens whole on the screen, its "Fermer" button in sight.
TEST_F(ToolsMenuTest, EveryDialogOpensWholeOnTheScreen) {
    open();
    for (const char* item : {"ControleReleves", "IndemnitesKm", "GraphiqueAnnee",
                             "FraisReelsBareme", "JournalSaisies"}) {
        // Each dialog's geometry must lie within its screen's available area. Each "Fermer"
        // button, mapped into the dialog's coordinates, must also fall inside the dialog's
        // rectangle.
        choose(item, [item](QWidget* dialog) {
            ASSERT_NE(dialog, nullptr) << item;
            EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->geometry())) << item;
            for (auto* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() != "Fermer") continue;
                EXPECT_TRUE(dialog->rect().contains(QRect(button->mapTo(dialog, QPoint()), button->size())));
            }
        });
    }
}

}  // namespace
}  // namespace vardo::app::testing
