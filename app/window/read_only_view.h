#pragma once
// A year shown but not kept: every box of the window locked whatever the ledger's lock passes
// say, the commands that change the year disabled, and the caption marked. The store, the journal
// and the options are left alone by the window itself (MainWindow::readOnly()).
#include <QString>
#include <functional>
#include <string>

#include "ledger/form_model.h"

class QWidget;

namespace vardo::app {

// Why and how a window shows its year read-only: the text the caption ends with (a year held by
// another window, an archived year).
struct ReadOnlyView {
    QString captionSuffix{};
    // Not empty: an archived year shown instead of the stored one, with the journal archived
    // beside it (persist/year_archive.h).
    std::string archive{};
};

inline constexpr const char* kHeldElsewhereSuffix = " (lecture seule)";

// An archive, its caption ending " - 2025 (archive, lecture seule)"; label: "2025", "2025-2".
ReadOnlyView archiveView(const std::string& archive, const QString& label);

// Keeps every bound box read-only. Installed after the field binder, so that it has the last
// word when the ledger unlocks a box.
class BoxLock : public FormObserver {
public:
    BoxLock(FormModel& form, std::function<QWidget*(FieldId)> widgetOf);
    ~BoxLock() override;
    BoxLock(const BoxLock&) = delete;
    BoxLock& operator=(const BoxLock&) = delete;

    void readOnlyChanged(FieldId id) override;

private:
    void lock(FieldId id);

    FormModel& form_;
    std::function<QWidget*(FieldId)> widgetOf_;
};

}  // namespace vardo::app
