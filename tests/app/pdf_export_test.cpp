// Fichier > "Exporter en PDF…" in a real window: its place after the year's print item, outside
// the stored menu table, the file written where the user chose, the notice in the status bar.
#include <QMenu>
#include <QPushButton>

#include "app/messages.h"
#include "app/tools/pdf_export.h"
#include "app/window/status_bar.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

TEST_F(WindowTest, ExportInPdfWritesTheYearWhereChosenAndSaysSo) {
    open();
    const QList<QAction*> items = window->menuItem(Menu::File)->menu()->actions();
    QAction* item = items.value(items.indexOf(window->menuItem(Menu::PrintAnnual)) + 1);
    ASSERT_EQ(item->objectName(), "ExporterPDF");
    EXPECT_EQ(item->text(), QString::fromUtf8("&Exporter en PDF…"));

    QString suggested;
    const QString target = dir.filePath(QStringLiteral("compta.pdf"));
    window->findChild<PdfExport*>(QStringLiteral("PdfExport"))->fileName =
        [&](QWidget*, const QString& name) { return suggested = name, target; };
    item->trigger();
    settle();
    EXPECT_EQ(QFileInfo(suggested).fileName(), "vardo_2026.pdf");
    EXPECT_TRUE(readFile(QStringLiteral("compta.pdf")).startsWith("%PDF"));
    EXPECT_EQ(window->statusPanels()->notice(Notice::Information),
              QString::fromUtf8("Relevé PDF enregistré : ") + target);
    EXPECT_FALSE(readFile(QStringLiteral("VARDO.INI")).contains("ExporterPDF"))
        << "the stored year keeps its keys";
}

// No printer installed: "Imprimer" asks whether to save a PDF, then saves the month's report
// where the user chose and says so; answered "Non", nothing is written.
TEST_F(WindowTest, WithoutAPrinterPrintingOffersAPdfOfTheSameReport) {
    const QString target = dir.filePath(QStringLiteral("janvier.pdf"));
    adjustSetup = [&](WindowSetup& setup) {
        setup.printPlatform->hasDefaultPrinter = [] { return false; };
        setup.pdfFileName = [&](QWidget*, const QString&) { return target; };
    };
    open();
    for (const bool yes : {false, true}) {
        answer = yes;
        questions.clear();
        window->findChild<QPushButton*>(QStringLiteral("btnImpJanv"))->click();
        settle();
        EXPECT_EQ(questions, std::vector<QString>{QString::fromUtf8(kNoPrinterQuestion)});
        EXPECT_EQ(QFileInfo::exists(target), yes);
    }
    EXPECT_TRUE(readFile(QStringLiteral("janvier.pdf")).startsWith("%PDF"));
    EXPECT_EQ(window->statusPanels()->notice(Notice::Information),
              QString::fromUtf8("Rapport enregistré en PDF : ") + target);
}

}  // namespace
}  // namespace vardo::app::testing
