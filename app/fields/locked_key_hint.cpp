/*
 * Posts the locked-box hint once for each refusal. The first refused key on a read-only box posts
 * it and records that box. Further keys on the same box are skipped, and the focus leaving that
 * box withdraws the hint. Keys on editable boxes are never looked at beyond the read-only test.
 */
#include "app/fields/locked_key_hint.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vardo::app {

namespace {

// A key that would change the text of an editable box.
bool wouldType(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)) return true;
    // Any printable character counts, digit or not; control characters such as Ctrl+C give no
    // printable text.
    return !key->text().isEmpty() && key->text().front().isPrint();
}

}  // namespace

void LockedKeyHint::attach(QLineEdit* edit) {
    edit->installEventFilter(this);
}

bool LockedKeyHint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == shownFor_) {
        shownFor_ = nullptr;
        show_({});
    } else if (event->type() == QEvent::KeyPress && watched != shownFor_) {
        const auto* edit = static_cast<QLineEdit*>(watched);
        if (edit->isReadOnly() && wouldType(static_cast<QKeyEvent*>(event))) {
            shownFor_ = watched;
            show_(QString::fromUtf8(kLockedFieldHint));
        }
    }
    // The event always goes on: the read-only box itself still refuses the key.
    return false;
}

}  // namespace vardo::app
