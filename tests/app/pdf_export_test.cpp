// Fichier > "Exporter en PDF…" in a real window: its place after the year's print item, outside
// the stored menu table, the file written where the user chose, the notice in the status bar.
#include <QMenu>

#include "app/tools/pdf_export.h"
#include "app/window/status_bar.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

TEST_F(WindowTest, ExportInPdfWritesTheYearWhereChosenAndSaysSo) {
    open();
    QMenu* file = window->menuItem(Menu::File)->menu();
    const QList<QAction*> items = file->actions();
    const auto at = items.indexOf(window->menuItem(Menu::PrintAnnual));
    ASSERT_GE(at, 0);
    QAction* item = items.value(at + 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->objectName(), "ExporterPDF");
    EXPECT_EQ(item->text(), QString::fromUtf8("&Exporter en PDF…"));

    QString suggested;
    const QString target = dir.filePath(QStringLiteral("compta.pdf"));
    window->findChild<PdfExport*>(QStringLiteral("PdfExport"))->fileName =
        [&](QWidget*, const QString& name) {
            suggested = name;
            return target;
        };
    item->trigger();
    settle();
    EXPECT_EQ(QFileInfo(suggested).fileName(), "vardo_2026.pdf");
    EXPECT_TRUE(readFile(QStringLiteral("compta.pdf")).startsWith("%PDF"));
    EXPECT_EQ(window->statusPanels()->notice(Notice::Information),
              QString::fromUtf8("Relevé PDF enregistré : ") + target);
    EXPECT_FALSE(readFile(QStringLiteral("VARDO.INI")).contains("ExporterPDF"))
        << "the stored year keeps its keys";
}

}  // namespace
}  // namespace vardo::app::testing
