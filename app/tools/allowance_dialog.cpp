/*
 * Shows the year's mileage allowance as mileageAllowance computes it, for the vehicle kind chosen
 * in a combo box and for the state of an "electric vehicle" check box. Both choices are read from
 * the options kept in programFolder for figures_.year. The constructor sets them before connecting
 * any signal, then lays out the widgets and calls refresh once. After that, each change recomputes
 * the text and writes the new option through guarded. showOnly disables both controls, so no
 * change, and therefore no write, can happen.
 */
#include "app/tools/allowance_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/window/error_guard.h"
#include "controls/screen_fit.h"
#include "tools/mileage_scale.h"
#include "tools/tool_options.h"

namespace vardo::app {

AllowanceDialog::AllowanceDialog(const FormModel& form, DerivedYear figures,
                                 std::string programFolder, QWidget* parent)
    : QDialog(parent),
      form_(form),
      figures_(std::move(figures)),
      programFolder_(std::move(programFolder)),
      lines_(new QLabel(this)),
      amount_(new QLabel(this)),
      electric_(new QCheckBox(QStringLiteral("Véhicule électrique (+20 %)"), this)),
      kind_(new QComboBox(this)) {
    setObjectName(QStringLiteral("AllowanceDialog"));
    setWindowTitle(QStringLiteral("Indemnités kilométriques"));
    setModal(true);
    lines_->setObjectName(QStringLiteral("lines"));
    amount_->setObjectName(QStringLiteral("amount"));
    amount_->setWordWrap(true);
    QFont bold = amount_->font();
    bold.setBold(true);
    amount_->setFont(bold);
    electric_->setObjectName(QStringLiteral("electric"));
    // Set before the toggled signal is connected, so that restoring the stored state does not
    // write it back.
    electric_->setChecked(readElectric(programFolder_, figures_.year));
    kind_->setObjectName(QStringLiteral("kind"));
    // In the order of VehicleKind: the index is the kind.
    kind_->addItems({QStringLiteral("Voiture"), QStringLiteral("Moto"), QStringLiteral("Cyclomoteur")});
    // Also set before its signal is connected. The cast needs the items above to be listed in
    // VehicleKind's order.
    kind_->setCurrentIndex(static_cast<int>(readYearVehicleKind(programFolder_, figures_.year)));
    auto* kindRow = new QFormLayout;
    kindRow->addRow(QStringLiteral("&Type de véhicule :"), kind_);

    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kindRow);
    layout->addWidget(lines_);
    layout->addWidget(amount_);
    layout->addSpacing(8);
    layout->addWidget(electric_);
    layout->addWidget(close, 0, Qt::AlignRight);
    // At least 460 pixels wide, but never more than the screen has room for.
    setMinimumWidth(std::min(460, roomOnScreen(parent).width()));
    lines_->setWordWrap(true);

    connect(electric_, &QCheckBox::toggled, this, &AllowanceDialog::electricToggled);
    connect(kind_, &QComboBox::currentIndexChanged, this, &AllowanceDialog::kindChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Filled before fitOnScreen, so that the size hint covers the real text.
    refresh();
    fitOnScreen(this, sizeHint());
    electric_->setFocus();
}

void AllowanceDialog::showOnly() {
    electric_->setEnabled(false);
    kind_->setEnabled(false);
}

QString AllowanceDialog::shownText() const {
    return lines_->text() + QLatin1Char('\n') + amount_->text();
}

// The last line is the amount, or the sentence that replaces it.
void AllowanceDialog::refresh() {
    const Allowance allowance = mileageAllowance(form_, figures_, electric_->isChecked(),
                                                 static_cast<VehicleKind>(kind_->currentIndex()));
    QStringList lines;
    for (const std::string& line : allowance.lines) lines << QString::fromStdString(line);
    // The allowance's last line goes to the bold amount label, and the earlier lines, joined with
    // newlines, go above it.
    amount_->setText(lines.takeLast());
    lines_->setText(lines.join(QLatin1Char('\n')));
}

void AllowanceDialog::electricToggled(bool on) {
    refresh();
    // The text is updated before the option is written, so the dialog shows the new state whatever
    // the write does.
    guarded([&] { writeElectric(programFolder_, figures_.year, on); });
}

void AllowanceDialog::kindChosen(int index) {
    refresh();
    // The combo box index is cast straight to VehicleKind, which is the same mapping used when the
    // kind was read.
    guarded([&] { writeVehicleKind(programFolder_, figures_.year, static_cast<VehicleKind>(index)); });
}

}  // namespace vardo::app
