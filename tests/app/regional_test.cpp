// Regional settings and language: the decimal separator and the short date of the locale, and
// Qt's own French translations.
#include "app/window/regional.h"

#include <QCoreApplication>

#include "app/cli/application.h"
#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

// Each row pairs a locale with the decimal separator that regionalSettings reports and the short
// date that shortDate formats for 7 March 2026. The formats differ per locale: the Swiss French
// row expects dots and a two-digit year, "07.03.26", while the French row keeps slashes and four
// digits.
TEST(RegionalSettings, SeparatorAndShortDate) {
    struct Row {
        const char* name;
        QLocale locale;
        char separator;
        const char* date;
    } rows[] = {{"France", QLocale(QLocale::French, QLocale::France), ',', "07/03/2026"},
                {"Switzerland", QLocale(QLocale::French, QLocale::Switzerland), ',', "07.03.26"},
                {"United States", QLocale(QLocale::English, QLocale::UnitedStates), '.', "3/7/26"}};
    // The row's name is streamed into both expectations, so a failure names the locale it came
    // from.
    for (const Row& row : rows) {
        EXPECT_EQ(regionalSettings(row.locale).decimalSeparator, row.separator) << row.name;
        EXPECT_EQ(shortDate(row.locale, QDate(2026, 3, 7)), QString::fromUtf8(row.date)) << row.name;
    }
}

// A year typed under French settings, reopened under the C and American locales and back.
class OtherLocale : public WindowTest {};

TEST_F(OtherLocale, FiguresAndPanelsAreTheSameUnderEveryLocale) {
    open();
    typeFirstDay("48250", "48300", "48531");
    QTest::keyClick(focus(), Qt::Key_Tab);
    typeAndTab("48600");
    typeAndTab("48777");
    // Resetting the window closes it, so each open in the loop reads back the year left on disk by
    // that close; assigning the fixture's locale before open has each reopening built under that
    // locale.
    window.reset();
    for (const QLocale& running : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::French, QLocale::France)}) {
        // mark is '.' for the C and American locales and ',' for French, so only the separator in
        // the expected strings changes while the digits stay the same.
        const std::string mark = running.decimalPoint().toStdString();
        SCOPED_TRACE(running.name().toStdString());
        locale = running;
        open();
        const StatusPanels& panels = *window->statusPanels();
        EXPECT_EQ(text("CoefPro").toStdString(), "0" + mark + "774193548387097");
        EXPECT_EQ(text("JanvCoPerso").toStdString(), "0" + mark + "225806451612903");
        // The panels show the field's coefficient as a percentage rounded to two places:
        // 0.774193548… gives 77.42, and the personal side 22.58, the two summing to 100.
        EXPECT_EQ(panels.panelText(kProfessionalPanel).toStdString(), "Coefficient pro : 77" + mark + "42 %");
        EXPECT_EQ(panels.panelText(kPersonalPanel).toStdString(), "Coefficient perso : 22" + mark + "58 %");
        window.reset();
    }
}

TEST(Language, QtSpeaksFrench) {
    // ASSERT stops the test when loading fails, because translate would then return the source
    // text "Cancel" and the failure would read as a wrong translation.
    ASSERT_TRUE(loadFrenchTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
}

TEST(Language, WindowFontIsTheSansSerifStandIn) {
    const QFont font = windowFont();
    EXPECT_EQ(font.family(), "Liberation Sans");
    EXPECT_EQ(font.pointSize(), 8);
}

}  // namespace
}  // namespace vardo::app::testing
