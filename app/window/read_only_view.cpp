/*
 * Builds the read-only view of an archived year and keeps every bound line edit locked. BoxLock
 * locks every field when built, then, as an observer of the form, locks again each field whose
 * read-only state changes, until it unregisters.
 */
#include "app/window/read_only_view.h"

#include <QLineEdit>

namespace vardo::app {

ReadOnlyView archiveView(const std::string& archive, const QString& label) {
    return {QStringLiteral(" - ") + label + QStringLiteral(" (archive, lecture seule)"), archive};
}

BoxLock::BoxLock(FormModel& form, std::function<QWidget*(FieldId)> widgetOf)
    : form_(form), widgetOf_(std::move(widgetOf)) {
    for (FieldId id = 0; id < form_.fieldCount(); ++id) lock(id);
    form_.addObserver(this);
}

BoxLock::~BoxLock() {
    form_.removeObserver(this);
}

void BoxLock::readOnlyChanged(FieldId id) {
    lock(id);
}

void BoxLock::lock(FieldId id) {
    // Widgets that are not line edits are left as they are.
    if (auto* edit = qobject_cast<QLineEdit*>(widgetOf_(id))) edit->setReadOnly(true);
}

}  // namespace vardo::app
