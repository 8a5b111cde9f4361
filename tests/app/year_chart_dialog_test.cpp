// "Graphique de l'année" and "Frais réels et barème" in a real window: the figures of the
// month balances in the chart, its tooltips and its table, the image saved as PNG or SVG, the
// chart printed through the print path, the costs kept in the options file and compared as
// they are typed.
#include <QBarSet>
#include <QChartView>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "app/tools/costs_dialog.h"
#include "app/tools/tools_menu.h"
#include "app/tools/year_chart_view.h"
#include "app/tools/year_chart_dialog.h"
#include "pdf_text.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

// Adds to the window fixture a way to open a tools-menu dialog, act on it while it is modal, and
// record whether Escape closed it.
class YearChartDialogTest : public WindowTest {
protected:
    ToolsMenu* tools() const { return window->findChild<ToolsMenu*>(QStringLiteral("ToolsMenu")); }

    // Chooses a tool; `inDialog` runs on the modal dialog it opens, which Échap then closes.
    void choose(const char* item, std::function<void(QWidget*)> inDialog) {
        // The callback is queued before the trigger because the trigger opens a modal dialog whose
        // event loop does not return until it closes; the zero-delay timer fires inside that loop,
        // when the dialog is already the active modal widget.
        QTimer::singleShot(0, [this, inDialog] {
            QWidget* dialog = QApplication::activeModalWidget();
            inDialog(dialog);
            // A callback may close the dialog itself, and a failed ASSERT inside it only returns
            // from the lambda, so Escape is sent only while the dialog is still shown.
            if (dialog && dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
            // Read after the Escape, so a test can check that the key closed the dialog; it stays
            // false when no modal widget was found.
            closedByEscape = dialog && !dialog->isVisible();
        });
        // The action is looked up by object name inside the tools menu, and this call returns only
        // after the dialog's modal loop has ended.
        tools()->menu()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        // Handles whatever was posted while the dialog closed before the test's own checks run.
        settle();
    }

    // January 90 km professional and 10 personal, the evening left in its field.
    void enterJanuary() {
        open();
        FormModel& form = window->form();
        // The vehicle name holds angle brackets so the chart test can see how they reach the
        // title.
        form.setText(form.findField("aledVehicule"), "Clio <R>");
        form.setText(form.findField("aledChevaux"), "5");
        // Worked figures: 10000 to the morning's 10010 is 10 km personal, and the morning to the
        // evening's 10100 is 90 km professional.
        typeFirstDay("10000", "10010", "10100");
    }

    bool closedByEscape = false;
};

TEST_F(YearChartDialogTest, ChartTableAndTooltipsShowTheMonthBalances) {
    enterJanuary();
    choose("GraphiqueAnnee", [&](QWidget* widget) {
        auto* dialog = qobject_cast<YearChartDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Graphique de l'année");
        QChart* chart = dialog->view()->chart();
        // The expected title holds the brackets as HTML entities, which is the form the typed name
        // takes in the chart title.
        EXPECT_EQ(chart->title(), "Année comptable 2026 - Clio &lt;R&gt;") << "shown as typed";
        // Series 0 is the stacked bars: set 0 holds professional and set 1 personal kilometres,
        // with index 0 for January; February's professional value is 0.
        const auto* bars = qobject_cast<QStackedBarSeries*>(chart->series().at(0));
        ASSERT_NE(bars, nullptr);
        EXPECT_EQ(bars->barSets().at(0)->at(0), 90);
        EXPECT_EQ(bars->barSets().at(1)->at(0), 10);
        EXPECT_EQ(bars->barSets().at(0)->at(1), 0);
        const auto* line = qobject_cast<QLineSeries*>(chart->series().at(1));
        ASSERT_NE(line, nullptr);
        // The line series holds a single point, (0, 90), and no point for the months without
        // readings.
        EXPECT_EQ(line->points(), (QList<QPointF>{{0, 90}}));
        // The total is 90 + 10 = 100 km, and 90 / 100 gives "90,00 %" with the French decimal
        // comma.
        EXPECT_EQ(dialog->monthTip(0),
                  "Janvier\nProfessionnel : 90 km\nPersonnel : 10 km\nTotal : 100 km\n"
                  "Coefficient depuis janvier : 90,00 %");

        QTableWidget* table = dialog->table();
        // There is one row per month, and February's empty cells are blank strings, not the 0 that
        // its bar holds.
        EXPECT_EQ(table->rowCount(), 12);
        QStringList january, february;
        for (int column = 0; column < table->columnCount(); ++column) {
            january << table->item(0, column)->text();
            february << table->item(1, column)->text();
        }
        EXPECT_EQ(january, (QStringList{"Janvier", "90 km", "10 km", "100 km", "90,00 %"}));
        EXPECT_EQ(february, (QStringList{"Février", "", "", "", ""}));
        // The table is a key away for the keyboard.
        QTest::keyClick(dialog->tabs(), Qt::Key_Tab, Qt::ControlModifier);
        // Ctrl+Tab on the tab widget moves to the next page, which is the table.
        EXPECT_EQ(dialog->tabs()->currentWidget(), table);
    });
    EXPECT_TRUE(closedByEscape);
    // The evening reading was still in its field when the tool was chosen, so choosing it ran the
    // field's exit handler before the dialog read the figures.
    EXPECT_EQ(model("JanvKMPro"), "90") << "the evening's exit ran before the chart opened";
}

TEST_F(YearChartDialogTest, EveryWidgetHasANameAndAnAccessibleName) {
    enterJanuary();
    choose("GraphiqueAnnee", [](QWidget* dialog) {
        ASSERT_NE(dialog, nullptr);
        // Each named child must exist and carry a non-empty accessible name.
        for (const char* name : {"tabs", "chart", "table", "saveImage", "print", "close"}) {
            auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
        }
    });
}

TEST_F(YearChartDialogTest, AYearWithoutKilometresShowsTheSentence) {
    // open() alone leaves every reading empty, so the dialog builds no chart view and shows the
    // sentence in its place.
    open();
    choose("GraphiqueAnnee", [](QWidget* widget) {
        auto* dialog = qobject_cast<YearChartDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->view(), nullptr);
        EXPECT_EQ(dialog->emptyText()->text(),
                  "Année comptable 2026\n\nAucun kilomètre n'est relevé pour cette année : il "
                  "n'y a rien à représenter.");
    });
}

TEST_F(YearChartDialogTest, SavesPngAndSvgUnderTheSuggestedName) {
    enterJanuary();
    QString suggested;
    choose("GraphiqueAnnee", [&](QWidget* widget) {
        auto* dialog = qobject_cast<YearChartDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        // For each round, imageFileName is replaced with a stub that records the offered name and
        // returns a file in the test folder, so PNG and SVG are written and JPG is refused with an
        // error.
        for (const char* name : {"graphique.png", "graphique.svg", "graphique.jpg"}) {
            dialog->imageFileName = [&, name](QWidget*, const QString& offered) {
                suggested = offered;
                return dir.filePath(QString::fromLatin1(name));
            };
            dialog->findChild<QPushButton*>(QStringLiteral("saveImage"))->click();
        }
    });
    // The offered name is built from the accounting year 2026 with the png extension.
    EXPECT_EQ(QFileInfo(suggested).fileName(), "vardo_2026.png");
    const QImage image(dir.filePath(QStringLiteral("graphique.png")));
    ASSERT_FALSE(image.isNull());
    int professionalPixels = 0;
    // Counts the opaque pixels of exactly the professional colour; more than 100 of them means the
    // bar is drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            professionalPixels += image.pixel(x, y) == (0xFF000000u | kProfessionalColour);
    EXPECT_GT(professionalPixels, 100) << "January's professional bar is drawn";
    // The SVG keeps the axis labels as text, February abbreviated by the French locale.
    EXPECT_TRUE(readFile(QStringLiteral("graphique.svg")).contains(">févr.<"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("graphique.jpg"))));
    EXPECT_EQ(errors, (std::vector<QString>{"Le graphique s'enregistre en image PNG ou SVG : « " +
                                            dir.filePath(QStringLiteral("graphique.jpg")) +
                                            " »."}));
    // The folder of the export is kept in VardoM.ini under DossierExport.
    EXPECT_TRUE(readFile(QStringLiteral("VardoM.ini")).contains("DossierExport=" + dir.path().toUtf8()));
}

TEST_F(YearChartDialogTest, PrintsTheChartThroughThePrintPath) {
    if (!vardo::testing::havePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    enterJanuary();
    // The dialog is built directly here and not through the tools menu, so the evening's exit
    // handler has to be run by hand.
    window->leaveFocusedField();
    const QString pdf = dir.filePath(QStringLiteral("graphique.pdf"));
    int dialogs = 0;
    // A platform that prints to the PDF file, with a dialog stub that counts its calls and
    // accepts.
    PrintService printing(vardo::testing::pdfPlatform(pdf, [&](QPrinter&, QWidget*) {
        ++dialogs;
        return true;
    }));
    // The dialog is shown neither modally nor at all; it is built on the window's form and figures
    // with the test's own print service.
    YearChartDialog dialog(window->form(), window->figures(), folder(), printing, window.get());
    dialog.findChild<QPushButton*>(QStringLiteral("print"))->click();
    EXPECT_EQ(dialogs, 1);
    const auto pages = vardo::testing::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    std::string text;
    for (const std::string& line : pages[0]) text += line + "\n";
    // The expected words carry no spaces, to match the extracted lines; the brackets appear plain
    // in print, unlike the escaped chart title.
    for (const char* word : {"Annéecomptable2026-Clio<R>", "janv.", "déc.", "Kmprofessionnels"})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
}

TEST_F(YearChartDialogTest, CostsAreComparedAsTheyAreTypedAndKept) {
    enterJanuary();
    QString shown, wrong;
    choose("FraisReelsBareme", [&](QWidget* widget) {
        auto* dialog = qobject_cast<CostsDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->shownText(), "Tapez le total des frais du véhicule pour l'année.");
        // Worked figures: 100,50 × 90 % = 90,45 € professional share, and 90,45 − 57,24 = 33,21 €
        // above the scale.
        QTest::keyClicks(dialog->costs(), "100,50");
        shown = dialog->shownText();
        // With "x" added, the text reads "100,50x", which is not an amount; Backspace then
        // restores "100,50" before Escape, so that value is kept.
        QTest::keyClicks(dialog->costs(), "x");
        wrong = dialog->shownText();
        QTest::keyClick(dialog->costs(), Qt::Key_Backspace);
    });
    EXPECT_EQ(shown,
              "Frais réels de l'année : 100,50 €\nCoefficient professionnel : 90,00 %\n"
              "Part professionnelle des frais : 90,45 €\nBarème kilométrique 2025 : 57,24 €\n"
              "Les frais réels (part professionnelle) dépassent le barème de 33,21 €.\n"
              "Le choix entre frais réels et barème, et ses conditions, restent à vérifier par "
              "vous auprès de l'administration fiscale ou de votre comptable.");
    EXPECT_EQ(wrong, "« 100,50x » n'est pas un montant en euros (par exemple 4 500,00)");
    // The amount is kept in a section named after the year, with CRLF line ends.
    EXPECT_TRUE(readFile(QStringLiteral("VardoM.ini")).contains("[Outils 2026]\r\nFraisReels=100,50\r\n"));

    choose("FraisReelsBareme", [&](QWidget* widget) {
        auto* dialog = qobject_cast<CostsDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->costs()->text(), "100,50") << "kept from the last time";
        // Clearing the field before Escape stores an empty value under the same key.
        dialog->costs()->clear();
    });
    EXPECT_TRUE(readFile(QStringLiteral("VardoM.ini")).contains("[Outils 2026]\r\nFraisReels=\r\n"));
}

}  // namespace
}  // namespace vardo::app::testing
