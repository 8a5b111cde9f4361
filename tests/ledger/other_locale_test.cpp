// A year typed under French settings, reopened under locales with a decimal point and back:
// the same figures and panels each time, in the running locale's mark.
#include <vector>

#include "ledger_fixture.h"

namespace vardo::testing {
namespace {

std::string withMark(std::string text, char mark) {
    for (char& c : text)
        if (c == ',' || c == '.') c = mark;
    return text;
}

TEST_F(LedgerTest, FiguresAndPanelsSurviveEveryLocale) {
    set("JanvKMIn", "48250");
    ledger.leaveInitialReading(kJanuary);
    day(kJanuary, 1, "48300", "48531");
    day(kJanuary, 2, "48600", "48777");
    ASSERT_EQ(text("CoefPro"), "0,774193548387097");
    std::vector<std::string> saved;
    for (FieldId id = 0; id < kFieldCount; ++id) saved.push_back(form.text(id));
    for (const char mark : {'.', ',', '.'}) {  // C, then fr_FR, then en_US
        FormModel next;
        Ledger opened(next, Regional{mark}, [this] { return today; });
        opened.beginRestore();
        for (FieldId id = 0; id < kFieldCount; ++id) next.setText(id, saved[id]);
        opened.endRestore();
        for (FieldId id = 0; id < kFieldCount; ++id) {
            ASSERT_EQ(next.text(id), withMark(form.text(id), mark)) << mark << fieldName(id);
            saved[id] = next.text(id);
        }
        for (int panel : {kProfessionalPanel, kPersonalPanel})
            EXPECT_EQ(next.panel(panel), withMark(form.panel(panel), mark)) << mark;
    }
    // A reading that cannot be read keeps the stored texts, which the panels still read.
    ledger.beginRestore();
    set("JanvS02", "n/a");
    set("CoefPro", "0.6");
    ledger.endRestore();
    EXPECT_EQ(form.panel(kProfessionalPanel), "Coefficient pro : 60 %");
}

}  // namespace
}  // namespace vardo::testing
