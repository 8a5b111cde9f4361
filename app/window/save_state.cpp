// The year that is not on disk: a state the window shows without taking the keyboard, and one
// question at the close, so that the user never leaves a year behind unknowingly.
#include <QDir>

#include "app/messages.h"
#include "app/window/main_window.h"
#include "app/window/save_dialog.h"
#include "app/window/status_bar.h"
#include "app/window/year_saver.h"
#include "controls/message_box.h"
#include "persist/form_store.h"

namespace vardo::app {

namespace {

UnsavedChoice askUnsavedBox(QWidget* parent, const QString& text) {
    switch (askAmong(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), text,
                     {{QString::fromUtf8(kSaveElsewhereButton), QMessageBox::AcceptRole},
                      {QString::fromUtf8(kQuitUnsavedButton), QMessageBox::DestructiveRole},
                      {QString::fromUtf8(kGoBackButton), QMessageBox::RejectRole}},
                     0, 2, parent)) {
        case 0: return UnsavedChoice::SaveElsewhere;
        case 1: return UnsavedChoice::QuitWithoutSaving;
        // Any other result, the third button's included, means going back, so an unexpected answer
        // never quits.
        default: return UnsavedChoice::GoBack;
    }
}

}  // namespace

// When the year is saved, the save-failure notice is posted empty, which clears it from the status
// panel.
void MainWindow::showSaveState() {
    const bool unsaved = saver_->unsaved();
    const QString since = saver_->unsavedSince().toString(QStringLiteral("HH:mm"));
    status_->post(Notice::SaveFailure,
                  unsaved ? unsavedYearNotice(since, saver_->unsavedCause(), saver_->unsavedFile(),
                                              saver_->unsavedReason())
                          : QString());
    const QString mark = QString::fromUtf8(kUnsavedCaptionMark);
    QString caption = windowTitle();
    // The mark is removed before it may be added back, so repeated calls never put it twice at the
    // head of the caption.
    if (caption.startsWith(mark)) caption.remove(0, mark.size());
    setWindowTitle(unsaved ? mark + caption : caption);
}

QString MainWindow::askYearFileName() {
    // Suggested in the user's home folder; the filename chosen by the caller's hook, when set,
    // takes its place.
    const QString suggested = QDir::home().filePath(QStringLiteral("VARDO.INI"));
    if (setup_.saveFileName) return setup_.saveFileName(this, suggested);
    return askSaveFileName(this, {QString::fromUtf8("Enregistrer l'année sous"),
                                  QStringLiteral("SaveYearDialog"), QStringLiteral("INI"),
                                  QStringLiteral("Fichier INI (*.INI)"), suggested, true});
}

// Asked again, with the new reason, when the other file cannot be written either.
bool MainWindow::settleUnsavedYear() {
    // The loop ends only on Go back (false), or on Quit without saving or a successful write
    // (true); a write failure replaces the reason shown in the next question.
    std::string reason = saver_->unsavedReason();
    for (;;) {
        const QString question = unsavedYearQuestion(reason);
        const UnsavedChoice choice = setup_.unsavedQuestion ? setup_.unsavedQuestion(this, question)
                                                            : askUnsavedBox(this, question);
        if (choice == UnsavedChoice::GoBack) return false;
        if (choice == UnsavedChoice::QuitWithoutSaving) return true;
        const QString name = askYearFileName();
        // A cancelled file choice returns to the question instead of closing.
        if (name.isEmpty()) continue;
        try {
            saveValues(form_, name.toStdString());
            return true;
        } catch (const std::exception& failure) {
            // The new reason is the one the next question shows.
            reason = failure.what();
        }
    }
}

}  // namespace vardo::app
