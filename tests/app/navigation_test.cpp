// Pages, menu marks and focus placement: the menu and the tabs keep one navigation item
// checked, a month page puts the focus on its initial reading or on day 1, February's row 29.
#include <QTabBar>

#include "window_fixture.h"

namespace vardo::app::testing {
namespace {

using Navigation = WindowTest;

// One object name per page, in page order, so kItems[page] names the command that shows that page.
const char* const kItems[kPages] = {
    "Janvier1", "Fvrier1",    "Mars1",    "Avril1",    "Mai1",     "Juin1",       "Juillet1",
    "Aot1",     "Septembre1", "Octobre1", "Novembre1", "Dcembre1", "BilanAnnuel1"};

TEST_F(Navigation, EveryMenuCommandShowsItsPageAndChecksOnlyItsItemEvenChosenTwice) {
    open();
    // Pages are walked from last to first so that every step moves away from the page shown
    // before.
    for (int page = kPages - 1; page >= 0; --page) {
        window->menuItem(kItems[page])->trigger();
        // A second trigger of the already checked item must not toggle it off.
        window->menuItem(kItems[page])->trigger();  // chosen again, it stays checked
        EXPECT_EQ(window->pages()->currentIndex(), page) << kItems[page];
        EXPECT_EQ(checkedNavigationItems(), 1) << kItems[page];
        // Each other navigation item must be unchecked, so exactly one mark follows the page.
        for (int other = 0; other < kPages; ++other)
            EXPECT_EQ(checked(kItems[other]), other == page) << kItems[page] << kItems[other];
    }
}

TEST_F(Navigation, ClickingATabChecksItsItem) {
    open();
    QTabBar* tabs = window->pages()->tabBar();
    // A mouse click on the tab bar goes around the menu entirely, yet the matching menu item must
    // still end up checked.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kBilanPage).center());
    EXPECT_EQ(window->pages()->currentIndex(), kBilanPage);
    EXPECT_TRUE(checked("BilanAnnuel1"));
    EXPECT_EQ(checkedNavigationItems(), 1);
    // Tab 7 is August (kItems[7] is "Aot1"). Its initial reading is untouched, so the focus lands
    // there.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(7).center());
    EXPECT_TRUE(checked("Aot1"));
    EXPECT_FALSE(checked("BilanAnnuel1"));
    EXPECT_EQ(focus(), edit("AoutKMIn"));
}

TEST_F(Navigation, MonthPageFocusGoesToTheInitialReadingThenToDayOne) {
    open();
    window->showPageCommand(2);
    EXPECT_EQ(focus(), edit("MarsKMIn"));
    // The page's focus selects the box's whole text, so typing replaces the "0".
    EXPECT_EQ(edit("MarsKMIn")->selectedText(), "0") << "the focus set by a page selects all";
    // Once the initial reading holds "00" instead of "0", returning to March puts the focus on day
    // 1's morning.
    window->form().setText(window->form().findField("MarsKMIn"), "00");
    window->showPageCommand(kBilanPage);
    window->showPageCommand(2);
    EXPECT_EQ(focus(), edit("MarsM01"));
}

// Leaving the page by command runs the focused box's exit handler. Here it locks January's initial
// reading and copies 12000 into DebAnnee.
TEST_F(Navigation, LeavingAPageRunsTheExitHandlerOfItsField) {
    open();
    QTest::keyClicks(edit("JanvKMIn"), "12000");
    window->showPageCommand(kBilanPage);
    EXPECT_TRUE(readOnly("JanvKMIn"));
    EXPECT_EQ(text("DebAnnee"), "12000");
}

// Every month page in one keyboard order: the initial reading, then day 1 morning and evening,
// day after day; Tab from the last evening leaves the month, never back to its initial reading.
TEST_F(Navigation, TabOrderOfEveryMonth) {
    open();
    for (int m = 0; m < kMonths; ++m) {
        SCOPED_TRACE(monthInfo(m).caption);
        window->showPageCommand(m);
        // The first four stops of every month's Tab order. Tab walks stops 1 to 3, then Backtab
        // walks back through 2 to 0.
        const FieldId order[] = {balanceField(m, Balance::KMIn), morningField(m, 1),
                                 eveningField(m, 1), morningField(m, 2)};
        ASSERT_EQ(focus(), window->field(order[0]));
        for (int i = 1; i < 4; ++i) {
            QTest::keyClick(focus(), Qt::Key_Tab);
            EXPECT_EQ(focus(), window->field(order[i])) << i;
        }
        for (int i = 2; i >= 0; --i) {
            QTest::keyClick(focus(), Qt::Key_Backtab);
            EXPECT_EQ(focus(), window->field(order[i])) << i;
        }
        const int last = m == kFebruary ? 28 : monthInfo(m).dayRows;  // 2026: no 29 February
        // Tab from the month's last evening must leave the page rather than wrap around to its
        // initial reading.
        window->field(eveningField(m, last))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus(), Qt::Key_Tab);
        EXPECT_FALSE(window->pages()->page(m)->isAncestorOf(focus())) << "Tab stayed in the month";
    }
    // settle lets queued exit handlers run before errors is checked.
    settle();
    EXPECT_TRUE(errors.empty()) << "leaving an empty month's evenings changes nothing";
}

TEST_F(Navigation, FebruaryShowsRow29OnlyInALeapYearOfTheLedger) {
    open();
    // Today is moved into 2028, a leap year. Row 29 stays hidden all the same, because the
    // ledger's own year 2026 decides.
    today = QDate(2028, 2, 3);
    window->showPageCommand(1);
    EXPECT_FALSE(edit("FevM29")->isVisible()) << "the ledger's 2026 is not a leap year";
    EXPECT_FALSE(edit("FevS29")->isVisible());
    EXPECT_FALSE(window->day29Shown());
    window->form().setText(headerField(Header::Comptabilite), "2024");
    // Leaving February and coming back makes the page weigh the new year again.
    window->showPageCommand(0);
    window->showPageCommand(1);
    EXPECT_TRUE(edit("FevM29")->isVisible());
    EXPECT_TRUE(edit("FevS29")->isVisible());
    EXPECT_TRUE(window->day29Shown());
    window->form().setText(headerField(Header::Comptabilite), "0");  // no year: today's decides
    window->showPageCommand(0);
    window->showPageCommand(1);
    EXPECT_TRUE(window->day29Shown());
}

// The accounting year decides February's row 29 as soon as its box is left, on the February
// page itself, and by a command that runs the exit; a hidden day keeps its readings.
TEST_F(Navigation, FebruaryRow29FollowsTheYearAtItsExit) {
    open();
    window->showPageCommand(1);
    ASSERT_FALSE(window->day29Shown()) << "2026 is not a leap year";
    // Typing over a full selection makes the box hold exactly the new year. The check right after
    // confirms no old digit is left behind.
    const auto typeYear = [&](const QString& year) {
        edit("aledComptabilite")->setFocus(Qt::TabFocusReason);
        edit("aledComptabilite")->selectAll();
        QTest::keyClicks(focus(), year);
        EXPECT_EQ(text("aledComptabilite"), year);
    };
    const struct {
        const char* name;
        const char* year;
        bool leftByCommand;
        bool shown;
    } rows[] = {
        {"leap_year_left_by_tab", "2024", false, true},
        {"common_year_left_by_tab", "2025", false, false},
        {"leap_year_left_by_a_command", "2028", true, true},
        {"common_year_left_by_a_command", "2027", true, false},
    };
    // Rows alternate leap and common years, so each row flips row 29. For example, 2026 hides it,
    // 2024 shows it, then 2025 hides it again.
    for (const auto& row : rows) {
        typeYear(QString::fromLatin1(row.year));
        // While the box still has the focus, row 29 keeps the previous row's state, which is the
        // opposite of this row's.
        EXPECT_EQ(window->day29Shown(), !row.shown) << row.name << ": nothing moves while typing";
        // This save-as command runs the focused box's exit handler, just as Tab does.
        if (row.leftByCommand) window->menuItem("Sauvegarderlebilanannuelsous1")->trigger();
        else QTest::keyClick(focus(), Qt::Key_Tab);
        settle();
        EXPECT_EQ(window->day29Shown(), row.shown) << row.name;
        EXPECT_EQ(edit("FevS29")->isVisible(), row.shown) << row.name;
        if (row.shown) window->form().setText(eveningField(kFebruary, 29), "12345");
    }
    EXPECT_EQ(model("FevS29"), "12345") << "hidden, the day keeps its reading";
    EXPECT_TRUE(errors.empty());
}

TEST_F(Navigation, MenuHasItsItemsCaptionsAndSeparators) {
    open();
    struct Row {
        const char* name;
        const char* caption;
    };
    // A "&" marks the letter that serves as the item's keyboard mnemonic.
    for (const Row& row :
         {Row{"Nouvelleanne1", "&Commencer nouvelle année"},
          Row{"Sauvegarderlanne1", "&Sauvegarder le bilan annuel"},
          Row{"Sauvegarderlebilanannuelsous1", "Sa&uvegarder le bilan annuel sous..."},
          Row{"Imprimerlebilanannuel1", "&Imprimer le bilan annuel"}, Row{"Quitter1", "&Quitter"},
          Row{"Fvrier1", "&Février"}, Row{"Aot1", "Aoû&t"}, Row{"Dcembre1", "&Décembre"},
          Row{"Juin1", "J&uin"}, Row{"Juillet1", "Jui&llet"}, Row{"Mai1", "Ma&i"},
          Row{"BilanAnnuel1", "&Bilan Annuel"}, Row{"Rubriquesdelaide1", "&Rubriques de l'aide"},
          Row{"Aproposde1", "A &propos de..."}, Row{"Fichier1", "&Fichier"},
          Row{"Edition1", "&Edition"}, Row{"Aide1", "&Aide"}})
        EXPECT_EQ(window->menuItem(row.name)->text(), QString::fromUtf8(row.caption)) << row.name;
    // N1 to N4 must be separators, not ordinary items.
    for (const char* separator : {"N1", "N2", "N3", "N4"})
        EXPECT_TRUE(window->menuItem(separator)->isSeparator()) << separator;
}

}  // namespace
}  // namespace vardo::app::testing
