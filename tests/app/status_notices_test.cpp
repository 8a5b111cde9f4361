// The last panel of the status bar shows the most pressing notice standing, alerts in red; an
// empty text withdraws a notice and the next one shows again.
#include <QLabel>

#include <gtest/gtest.h>

#include "app/window/status_bar.h"

namespace vardo::app::testing {
namespace {

TEST(StatusNotices, TheMostPressingNoticeShowsAndWithdrawingOneShowsTheNext) {
    StatusPanels panels;
    const struct {
        const char* step;
        Notice kind;
        const char* text;
        const char* shown;
        bool red;
    } steps[] = {
        {"a copy kept", Notice::Information, "Copie gardée", "Copie gardée", false},
        {"a slip outranks it", Notice::Anomaly, "Relevé qui recule", "Relevé qui recule", true},
        {"a lesser kind waits", Notice::LockedField, "Relevé verrouillé", "Relevé qui recule", true},
        {"a failed save outranks all", Notice::SaveFailure, "Non enregistré", "Non enregistré", true},
        {"the save succeeds", Notice::SaveFailure, "", "Relevé qui recule", true},
        {"the slip is mended", Notice::Anomaly, "", "Relevé verrouillé", true},
        {"the user moves on", Notice::LockedField, "", "Copie gardée", false},
        {"nothing stands", Notice::Information, "", "", false},
    };
    for (const auto& s : steps) {
        panels.post(s.kind, QString::fromUtf8(s.text));
        QLabel* last = panels.panel(kSparePanel);
        EXPECT_EQ(last->text().toStdString(), s.shown) << s.step;
        EXPECT_EQ(last->toolTip(), last->text()) << s.step;
        EXPECT_EQ(last->styleSheet().contains(QStringLiteral("color")), s.red) << s.step;
    }
}

}  // namespace
}  // namespace vardo::app::testing
