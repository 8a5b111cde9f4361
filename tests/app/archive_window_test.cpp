// Fichier > "Ouvrir une année archivée…": last year opened read-only in a window of its own,
// every tool working on it, and every file of the folder left byte for byte as it was.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <map>

#include "app/tools/allowance_dialog.h"
#include "app/tools/costs_dialog.h"
#include "app/tools/journal_dialog.h"
#include "app/tools/pdf_export.h"
#include "app/tools/tools_menu.h"
#include "app/tools/years_dialog.h"
#include <QTableWidget>
#include "app/window/archive_opening.h"
#include "tools/journal_check.h"
#include "tools/tool_options.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

// Fixture for the archived-year window: it snapshots the folder's files and drives the archive
// window's menus without a user.
class ArchiveWindow : public WindowTest {
protected:
    // Maps every file of the folder to its full contents, hidden files included. Comparing two of
    // these maps, taken before and after, proves that no file was added, removed or changed.
    std::map<std::string, std::string> folderBytes() {
        std::map<std::string, std::string> files;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            files[name.toStdString()] = readFile(name).toStdString();
        return files;
    }
    QAction* openItem() const { return window->findChild<QAction*>(QStringLiteral("OuvrirArchive")); }
    // Runs a tool of the archive's window; `inDialog` on the dialog it opens, which is closed.
    static void useTool(MainWindow* archive, const char* item, std::function<void(QWidget*)> inDialog) {
        // Queued at zero delay: the tool's dialog runs its own modal loop, so this lambda fires
        // only once that dialog is the active modal widget. A dialog still shown after `inDialog`
        // is closed with Escape so that trigger() can return.
        QTimer::singleShot(0, [inDialog] {
            QWidget* dialog = QApplication::activeModalWidget();
            inDialog(dialog);
            if (dialog && dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
        });
        archive->findChild<ToolsMenu*>()->menu()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        // Lets the closed dialog and any queued work finish before the test goes on.
        QCoreApplication::processEvents();
    }
};

TEST_F(ArchiveWindow, OpensLastYearReadOnlyAndItsToolsWriteNothingIntoTheFolder) {
    // The first run: the vehicle is Clio and the current accounting year is 2025, with no archive
    // yet.
    writeFile("VARDO.INI", "[frmVardo]\r\naledVehicule=Clio\r\naledComptabilite=2025\r\n");
    writeElectric(folder(), 2025, true);
    // Answers the new-year question without a dialog, keeping the same vehicle.
    adjustSetup = [](WindowSetup& setup) {
        setup.newYearQuestion = [](QWidget*, const QString&) { return NewYearAnswer::ContinueVehicle; };
    };
    open();
    openItem()->trigger();
    // With nothing archived, the command only informs and opens no window.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos.front().toStdString(),
              "Aucune année n'est archivée dans " + folder() +
                  " : « Commencer nouvelle année » archive l'année en cours avant de la remettre à zéro.");
    typeFirstDay("10000", "10010", "10100");
    // Starts the new year, which archives 2025 into the VARDO_2025 files checked below.
    window->menuItem("Nouvelleanne1")->trigger();
    window->close();
    // The writing window is destroyed before the snapshot, so later writes by it cannot spoil the
    // comparison.
    window.reset();
    const auto before = folderBytes();
    ASSERT_TRUE(before.contains("VARDO_2025.INI") && before.contains("VARDO_2025.journal"));

    // From a window that writes nothing either, so that the whole folder can be compared.
    readOnlyView = ReadOnlyView{QString::fromUtf8(kHeldElsewhereSuffix)};
    open();
    std::vector<YearRow> listed;
    // Replaces the list dialog: it records the rows offered and picks the first one.
    window->findChild<ArchiveOpening*>()->choose = [&](const std::vector<YearRow>& rows, QWidget*) {
        listed = rows;
        return std::optional<int>(0);
    };
    openItem()->trigger();
    ASSERT_EQ(listed.size(), 1u);
    // The readings typed span 10000 to 10100, so 100 km in all. With 90 of them professional, the
    // coefficient is 90 / 100 = 90 %.
    EXPECT_EQ(listed[0].label + " " + listed[0].vehicle + " " + std::to_string(listed[0].totalKm) +
                  " " + std::to_string(listed[0].professionalKm) + " " + listed[0].coefficientText,
              "2025 Clio 100 90 90 %");
    auto* archive = window->findChild<MainWindow*>();
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->windowTitle(),
              QString::fromUtf8("Vardo 1.0 - Coefficient d'utilisation professionnelle de "
                                "véhicule - 2025 (archive, lecture seule)"));
    // The archive shows the year as it was saved, down to the first day's last reading.
    EXPECT_EQ(archive->form().text(archive->form().findField("JanvS01")), "10100");
    // Counts the editable fields. Every field must be read-only in the archive.
    int editable = 0;
    for (FieldId id = 0; id < archive->form().fieldCount(); ++id)
        editable += !archive->field(id)->isReadOnly();
    EXPECT_EQ(editable, 0);

    // The exports go to a temporary directory outside the folder, so they do not change the
    // folder's bytes.
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("2025.csv"));
    archive->findChild<ToolsMenu*>()->exportFileName = [&](QWidget*, const QString&) { return csv; };
    archive->findChild<PdfExport*>(QStringLiteral("PdfExport"))->fileName = [&](QWidget*, const QString&) {
        return out.filePath(QStringLiteral("2025.pdf"));
    };
    // The accountant's export needs nothing from its dialog. The file name comes from
    // exportFileName above.
    useTool(archive, "ExportComptable", [](QWidget*) {});
    archive->menuItem(Menu::File)->menu()->findChild<QAction*>(QStringLiteral("ExporterPDF"))->trigger();
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("2025.pdf"))));
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const YearFiles files = archive->yearFiles();
    // The CSV carries the fingerprint of the archived year's journal, not of the current year.
    EXPECT_TRUE(written.readAll().contains(journalWitness(files)->fingerprint.c_str()))
        << "the fingerprint of the archived journal";
    useTool(archive, "IndemnitesKm", [](QWidget* dialog) {
        auto* allowance = qobject_cast<AllowanceDialog*>(dialog);
        ASSERT_NE(allowance, nullptr);
        // The option written by writeElectric for 2025 is shown, but it cannot be changed.
        EXPECT_TRUE(allowance->electric()->isChecked()) << "2025's own option";
        EXPECT_FALSE(allowance->electric()->isEnabled());
        EXPECT_FALSE(allowance->kind()->isEnabled());
    });
    useTool(archive, "FraisReelsBareme", [](QWidget* dialog) {
        auto* costs = qobject_cast<CostsDialog*>(dialog);
        ASSERT_NE(costs, nullptr);
        EXPECT_TRUE(costs->costs()->isReadOnly());
    });
    // Set inside the dialog callback. It is checked after useTool returns, because an ASSERT
    // inside the lambda only ends the lambda.
    bool journalHolds = false;
    useTool(archive, "JournalSaisies", [&](QWidget* dialog) {
        journalHolds = qobject_cast<JournalDialog*>(dialog) != nullptr;
    });
    EXPECT_TRUE(journalHolds);
    // The archived journal still holds after every tool has run on it.
    EXPECT_TRUE(checkJournal(files).holds);
    archive->close();
    // The archive window is closed before its parent, and its close is processed first.
    QCoreApplication::processEvents();
    window->close();
    window.reset();
    EXPECT_EQ(folderBytes(), before);
    // The message is streamed only when the expectation fails, so front() is never reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

// Outils > "Années": last year's archive and the current year side by side, saved as a CSV.
TEST_F(ArchiveWindow, YearsSideBySide) {
    // The same start as above, plus an aledChevaux value that the amount column uses.
    writeFile("VARDO.INI", "[frmVardo]\r\naledVehicule=Clio\r\naledComptabilite=2025\r\n"
                           "aledChevaux=4\r\n");
    adjustSetup = [](WindowSetup& setup) {
        setup.newYearQuestion = [](QWidget*, const QString&) { return NewYearAnswer::ContinueVehicle; };
    };
    open();
    typeFirstDay("10000", "10010", "10100");
    // After this, 2025 is archived and 2026 is the current year, both listed by the Années tool.
    window->menuItem("Nouvelleanne1")->trigger();
    QTemporaryDir out;
    auto* tools = window->findChild<ToolsMenu*>();
    // The CSV name is answered without a file dialog.
    tools->yearsFileName = [&](QWidget*, const QString&) { return out.filePath(QStringLiteral("annees.csv")); };
    QStringList shown;
    useTool(window.get(), "Annees", [&](QWidget* dialog) {
        auto* years = qobject_cast<YearsDialog*>(dialog);
        ASSERT_NE(years, nullptr);
        // Each row's cells are joined with '|', and the rows with '\n' below.
        for (int r = 0; r < years->table()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < years->table()->columnCount(); ++c) cells << years->table()->item(r, c)->text();
            shown << cells.join(QLatin1Char('|'));
        }
        // Exported while the dialog is open: useTool closes it with Escape right after.
        years->exportCsv();
    });
    EXPECT_EQ(shown.join(QLatin1Char('\n')).toStdString(),
              "2025|Clio|100|90|10|90 %|54,54 €\n2026 (en cours)|Clio|0|0|0|0 %|0,00 €");
    QFile csv(out.filePath(QStringLiteral("annees.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The CSV separates cells with ';' and writes the amount without the euro sign.
    EXPECT_TRUE(csv.readAll().contains("2025;Clio;100;90;10;90 %;54,54"));
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

}  // namespace
}  // namespace vardo::app::testing
