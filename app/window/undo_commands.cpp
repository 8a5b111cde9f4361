// Undo and redo of the user's committed changes: the history lives in the model layer
// (ledger/input_history.h); the window puts its two items in the "Edition" menu, keeps them
// enabled only when they can act, and shows the box each step changed.
#include <QAction>
#include <QMenu>

#include "app/fields/field_binder.h"
#include "app/window/error_guard.h"
#include "app/window/main_window.h"
#include "app/window/anomaly_marks.h"
#include "controls/align_edit.h"
#include "ledger/input_history.h"

namespace vardo::app {

void MainWindow::addUndoItems() {
    // After the stored items, so that the months keep their places in the menu.
    QMenu* edition = menuItem(Menu::Edit)->menu();
    // Access keys that no month of the menu has.
    undoItem_ = new QAction(QString::fromUtf8("Annul&er la saisie"), this);
    undoItem_->setObjectName(QStringLiteral("AnnulerSaisie"));
    undoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoItem_ = new QAction(QString::fromUtf8("&Rétablir la saisie"), this);
    redoItem_->setObjectName(QStringLiteral("RetablirSaisie"));
    redoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edition->addSeparator();
    edition->addActions({undoItem_, redoItem_});
    connect(undoItem_, &QAction::triggered, this, &MainWindow::undoTyping);
    connect(redoItem_, &QAction::triggered, this, &MainWindow::redoTyping);
    binder_->setHistoryItems(undoItem_, redoItem_);
    history_->onChanged = [this] { followHistory(); };
    followHistory();
}

void MainWindow::followHistory() {
    undoItem_->setEnabled(history_->canUndo());
    redoItem_->setEnabled(history_->canRedo());
}

void MainWindow::undoTyping() {
    stepHistory(true);
}

void MainWindow::redoTyping() {
    stepHistory(false);
}

// The box is shown whatever its recount says: the step stands, as typing does.
void MainWindow::stepHistory(bool back) {
    const bool acts = back ? history_->canUndo() : history_->canRedo();
    guarded([&] { back ? history_->undo() : history_->redo(); });
    if (!acts) return;
    recheck(history_->lastStep());
    showHistoryStep(history_->lastStep());
}

void MainWindow::showHistoryStep(FieldId changed) {
    const int month = monthPageOf(changed);
    if (month >= 0) {
        showField(month, changed);
    } else if (AlignedEdit* box = field(changed); box->isVisible()) {
        box->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace vardo::app
