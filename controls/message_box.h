#pragma once

#include <QMessageBox>
#include <QString>
#include <initializer_list>

class QWidget;

namespace vardo {

// The program's message boxes: one "OK" button and, as users of the program have always been
// able to, Ctrl+C copies the whole box (title, text, button) as plain text to the clipboard.
void showMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                    QWidget* parent);

// One answer of a question: its button's text and role (the role places it in the box).
struct QuestionAnswer {
    QString text;
    QMessageBox::ButtonRole role;
};

// A question with its answers' buttons, copyable as every box is: the index of the answer
// chosen, escapeIndex when the box is closed otherwise.
int askAmong(QMessageBox::Icon icon, const QString& title, const QString& text,
             std::initializer_list<QuestionAnswer> answers, int defaultIndex, int escapeIndex,
             QWidget* parent);

// A question with the buttons "Oui" and "Non", "Non" being the default (and the Escape key):
// true for "Oui".
bool askYesNo(const QString& title, const QString& text, QWidget* parent);

// The new-year question's answers.
enum class NewYearAnswer { Cancel, FullReset, ContinueVehicle };

// A question with the buttons "Oui", "Oui, en reprenant le véhicule" and "Non", "Non" being
// the default (and the Escape key).
NewYearAnswer askNewYear(const QString& title, const QString& text, QWidget* parent);

// The clipboard text of a box, in the layout of the system boxes it imitates.
QString messageBoxClipboardText(const QString& title, const QString& text, const QString& button);

}  // namespace vardo
