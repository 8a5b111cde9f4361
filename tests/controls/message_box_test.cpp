// Ctrl+C in one of the program's message boxes puts the whole box on the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "controls/message_box.h"
#include "tests/modal_wait.h"

namespace {

TEST(MessageBox, CtrlCCopiesTitleTextAndButton) {
    QApplication::clipboard()->clear();
    QString copied;
    vardo::testing::whenModalWindow([&](QWidget* box) {
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    vardo::showMessageBox(QMessageBox::Critical, "Vardo 1.0",
                          "'' n'est pas une valeur entière correcte.", nullptr);
    EXPECT_EQ(copied,
              "---------------------------\nVardo 1.0\n---------------------------\n"
              "'' n'est pas une valeur entière correcte.\n---------------------------\nOK\n"
              "---------------------------\n");
}

}  // namespace

// A question answers by its keys: Return its default, Escape its escape button, an access key
// its own answer; "Non" is both the default and the escape of the new-year question.
TEST(MessageBox, TheNewYearQuestionAnswersByItsKeys) {
    using vardo::NewYearAnswer;
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        NewYearAnswer expected;
    };
    for (const Row& row : {Row{"Return: Non", Qt::Key_Return, Qt::NoModifier, NewYearAnswer::Cancel},
                           Row{"Escape: Non", Qt::Key_Escape, Qt::NoModifier, NewYearAnswer::Cancel},
                           Row{"Alt+O: Oui", Qt::Key_O, Qt::AltModifier, NewYearAnswer::FullReset},
                           Row{"Alt+R: en reprenant le véhicule", Qt::Key_R, Qt::AltModifier,
                               NewYearAnswer::ContinueVehicle}}) {
        vardo::testing::whenModalWindow([&](QWidget* box) {
            box->activateWindow();
            QTest::keyClick(box, row.key, row.modifiers);
        });
        EXPECT_EQ(vardo::askNewYear("Vardo 1.0", "Commencer une nouvelle année ?", nullptr),
                  row.expected)
            << row.name;
    }
}
