/*
 * Builds one month's page of the ledger window: a group box of day rows, each with a morning and
 * an evening field, and a group box of the month's balance fields with the correction and print
 * buttons. buildMonthPage creates both boxes and fills them through buildBalance, then buildDays.
 * Every field goes into MonthPage::fields in creation order, so the balance fields come before the
 * days, and each day's morning field comes before its evening field. Labels are drawn on one
 * LabelLayer per box, and each field is tied to its caption labels so that it is read aloud with
 * them.
 */
#include "app/pages/month_page.h"

#include <QGroupBox>
#include <QPushButton>
#include <utility>

#include "app/pages/field_factory.h"
#include "app/pages/label_layer.h"
#include "app/window/utf8.h"
#include "controls/align_edit.h"
#include "ledger/naming.h"

namespace vardo::app {

namespace {

// Vertical step between two day rows; with kFirstRowTop, row r sits at 40 + 24·r pixels.
constexpr int kRowPitch = 24;
constexpr int kDayWidth = 49;
constexpr int kFirstRowTop = 40;
// Left edge of each day column: the day number sits here, the morning field at +24 and the evening
// field at +77.
constexpr int kColumnLeft[3] = {12, 148, 284};
constexpr int kBalanceTop = 24;
constexpr int kBalancePitch = 32;
constexpr int kBalanceLeft = 108;
constexpr int kBalanceWidth = 61;

// Lays out the month's days in three columns, all created inside box; the number of days comes
// from monthInfo(month).dayRows.
void buildDays(QGroupBox* box, int month, MonthPage& out) {
    const int rows = monthInfo(month).dayRows;
    auto* labels = new LabelLayer(box);
    out.dayNumbers = labels;
    // Label ids of each column's headings, kept so that each field of that column gets its heading
    // as a second caption.
    int morningCaption[3];
    int eveningCaption[3];
    for (int column = 0; column < 3; ++column) {
        const int left = kColumnLeft[column];
        morningCaption[column] = makeLabel(labels, QStringLiteral("Matin"),
                                           QRect(left + 24, 20, kDayWidth, 16), Qt::AlignHCenter, kTeal);
        eveningCaption[column] = makeLabel(labels, QStringLiteral("Soir"),
                                           QRect(left + 77, 20, kDayWidth, 16), Qt::AlignHCenter, kTeal);
    }
    for (int day = 1; day <= rows; ++day) {
        // Days 1–10 go to column 0, 11–20 to column 1 and the rest to column 2. For example, day
        // 15 gets column 1 and row (15−1)%10 = 4, so top = 40 + 4·24 = 136; day 31 gets column 2
        // and row 10, an eleventh row at top 280.
        const int column = day <= 10 ? 0 : day <= 20 ? 1 : 2;
        const int row = day <= 20 ? (day - 1) % 10 : day - 21;
        const int left = kColumnLeft[column];
        const int top = kFirstRowTop + row * kRowPitch;
        const int number = makeLabel(labels, QString::number(day),
                                     QRect(left, top, 20, kFieldHeight), Qt::AlignRight, kMaroon);
        // The number label of February's leap day is handed back in out.day29.
        if (day == kFebruaryLeapDay && month == kFebruary) out.day29 = number;
        AlignedEdit* morning = makeField(box, morningField(month, day),
                                         QRect(left + 24, top, kDayWidth, kFieldHeight));
        AlignedEdit* evening = makeField(box, eveningField(month, day),
                                         QRect(left + 77, top, kDayWidth, kFieldHeight));
        // Read aloud: the day's number, then the column's heading.
        for (auto [edit, heading] : {std::pair{morning, morningCaption[column]},
                                     std::pair{evening, eveningCaption[column]}}) {
            // The captions are attached in this order, the number first and then the heading,
            // which is the order in which they are read.
            labels->caption(number, edit);
            labels->caption(heading, edit);
            out.fields.push_back(edit);
        }
    }
}

// Lays out the month's balance rows, one caption and one field per Balance value. kLabels is
// indexed by the Balance value, so its order must follow the enum's order.
void buildBalance(QGroupBox* box, int month, MonthPage& out) {
    auto* labels = new LabelLayer(box);
    static const char* const kLabels[kBalanceCount] = {
        "Kilométrage initial :", "Kilométrage final :", "Kilométrage total :", "Kilométrage Pro :",
        "Kilométrage Perso :",   "Coefficient Pro :",   "Coefficient Perso :"};
    for (int i = 0; i < kBalanceCount; ++i) {
        const auto which = static_cast<Balance>(i);
        // Rows are 32 pixels apart from top 24: index 0 sits at 24 and index 6 at 216.
        const int top = kBalanceTop + i * kBalancePitch;
        // Relies on the coefficients being the last values of Balance, from CoPro onward. Their
        // captions are black; the others get a default QColor, which is left for makeLabel to
        // handle.
        const bool coefficient = which >= Balance::CoPro;
        const int caption = makeLabel(labels, QString::fromUtf8(kLabels[i]),
                                      QRect(2, top, kBalanceLeft - 6, kFieldHeight), Qt::AlignRight,
                                      coefficient ? QColor(Qt::black) : QColor());
        AlignedEdit* edit = makeField(box, balanceField(month, which),
                                     QRect(kBalanceLeft, top, kBalanceWidth, kFieldHeight));
        labels->caption(caption, edit);
        // Only the initial reading is a tab stop.
        if (which != Balance::KMIn) edit->setFocusPolicy(Qt::ClickFocus);
        // The unfocused font is read once and reused, so only the colour differs between the
        // states set below.
        const QFont font = edit->fontOnNoFocus();
        if (which == Balance::CoPro) {  // red while unfocused, black while focused
            edit->setFontOnFocus(font, Qt::black);
            edit->setFontOnNoFocus(font, Qt::red);
        } else if (which == Balance::CoPerso) {
            edit->setFontOnNoFocus(font, Qt::black);
        }
        out.fields.push_back(edit);
    }
    // Both buttons sit on one row at y 288, below the balance fields, and their object names come
    // from the month.
    out.correction = makeButton(box, utf8(correctionButtonName(month)), QStringLiteral("&Corriger"),
                                QStringLiteral("Corriger ou protéger les données."),
                                QRect(8, 288, 75, 25), false);
    // Septembre's print button sits further left than the others.
    const int printLeft = month == kSeptember ? 88 : 96;
    out.print = makeButton(box, utf8(monthPrintButtonName(month)), QStringLiteral("&Imprimer"),
                           QStringLiteral("Imprimer le kilométrage mensuel."),
                           QRect(printLeft, 288, 67, 25), false);
}

}  // namespace

// Both group boxes are children of page, so Qt owns every widget created here; the returned
// MonthPage only points at them.
MonthPage buildMonthPage(QWidget* page, int month) {
    MonthPage out;
    auto* days = new QGroupBox(QStringLiteral("Kilométrage mensuel : "), page);
    days->setGeometry(8, 8, 425, 329);
    auto* balance = new QGroupBox(QStringLiteral("Bilan mensuel : "), page);
    balance->setGeometry(440, 8, 177, 329);
    // The focus order follows the order of creation: on every page the initial reading comes
    // before day 1, so Tab from it goes on into the month.
    buildBalance(balance, month, out);
    buildDays(days, month, out);
    return out;
}

}  // namespace vardo::app
