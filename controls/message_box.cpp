/*
 * Builds the program's message boxes on a QMessageBox subclass whose Ctrl+C handler puts the
 * title, the text and the first button's text on the clipboard, each between dashed rules.
 * showMessageBox gives that box a single "OK" button. askAmong adds one button per answer, sets
 * the default and Escape buttons by index, and maps the clicked button back to its answer's index.
 * askYesNo and askNewYear are fixed questions built on askAmong.
 */
#include "controls/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace vardo {

namespace {

const QString kRule = QStringLiteral("---------------------------\n");

class CopyableMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // Copy is checked before the base handler runs, and the event is accepted so it goes no
    // further; every other key gets QMessageBox's own handling.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            // The first button stands for all of them, and a box without buttons copies an empty
            // button line; '&' is stripped so "&Oui" copies as "Oui".
            const QString button = buttons().isEmpty() ? QString() : buttons().first()->text();
            QApplication::clipboard()->setText(
                messageBoxClipboardText(windowTitle(), text(), QString(button).remove('&')));
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

}  // namespace

QString messageBoxClipboardText(const QString& title, const QString& text, const QString& button) {
    // For title "T", text "X" and button "OK", the result is a rule, "T", a rule, "X", a rule,
    // "OK", then a closing rule, each on its own line.
    return kRule + title + '\n' + kRule + text + '\n' + kRule + button + '\n' + kRule;
}

void showMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                    QWidget* parent) {
    // NoButton, so the box shows only the buttons added after it.
    CopyableMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

int askAmong(QMessageBox::Icon icon, const QString& title, const QString& text,
             std::initializer_list<QuestionAnswer> answers, int defaultIndex, int escapeIndex,
             QWidget* parent) {
    CopyableMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    std::vector<QPushButton*> buttons;
    for (const QuestionAnswer& answer : answers) buttons.push_back(box.addButton(answer.text, answer.role));
    // at() throws std::out_of_range when defaultIndex or escapeIndex lies outside the answers
    // given.
    box.setDefaultButton(buttons.at(static_cast<std::size_t>(defaultIndex)));
    box.setEscapeButton(buttons.at(static_cast<std::size_t>(escapeIndex)));
    box.exec();
    // When the clicked button is none of the answers' buttons, escapeIndex is returned as the
    // answer.
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? escapeIndex : static_cast<int>(chosen - buttons.begin());
}

bool askYesNo(const QString& title, const QString& text, QWidget* parent) {
    // Index 1 ("Non") is both default and Escape, so only a click on "Oui" (index 0) gives true.
    return askAmong(QMessageBox::Question, title, text,
                    {{QStringLiteral("&Oui"), QMessageBox::YesRole},
                     {QStringLiteral("&Non"), QMessageBox::NoRole}},
                    1, 1, parent) == 0;
}

NewYearAnswer askNewYear(const QString& title, const QString& text, QWidget* parent) {
    // Both "Oui" answers share YesRole; index 2 ("Non") is default and Escape, and any other index
    // maps to Cancel.
    switch (askAmong(QMessageBox::Question, title, text,
                     {{QStringLiteral("&Oui"), QMessageBox::YesRole},
                      {QString::fromUtf8("Oui, en &reprenant le véhicule"), QMessageBox::YesRole},
                      {QStringLiteral("&Non"), QMessageBox::NoRole}},
                     2, 2, parent)) {
        case 0: return NewYearAnswer::FullReset;
        case 1: return NewYearAnswer::ContinueVehicle;
        default: return NewYearAnswer::Cancel;
    }
}

}  // namespace vardo
