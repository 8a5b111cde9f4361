#include "app/tools/costs_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/window/error_guard.h"
#include "controls/screen_fit.h"
#include "tools/costs_comparison.h"
#include "tools/tool_options.h"

namespace vardo::app {

namespace {
constexpr int kTextWidth = 440;          // the comparison's lines, wrapped
constexpr int kSideBySideWidth = 720;    // the amount beside the comparison
}  // namespace

CostsDialog::CostsDialog(const FormModel& form, DerivedYear figures, std::string filesFolder,
                         QWidget* parent)
    : QDialog(parent),
      form_(form),
      figures_(std::move(figures)),
      filesFolder_(std::move(filesFolder)),
      electric_(readElectric(filesFolder_, figures_.year)),
      kind_(readYearVehicleKind(filesFolder_, figures_.year)),
      costs_(new QLineEdit(this)),
      comparison_(new QLabel(this)) {
    setObjectName(QStringLiteral("CostsDialog"));
    setWindowTitle(QStringLiteral("Frais réels et barème"));
    setModal(true);
    costs_->setObjectName(QStringLiteral("costs"));
    costs_->setAccessibleName(QStringLiteral("Frais du véhicule pour l'année, en euros"));
    costs_->setPlaceholderText(QStringLiteral("4 500,00"));
    costs_->setMaxLength(20);
    costs_->setAlignment(Qt::AlignRight);
    if (const auto kept = readCosts(filesFolder_, figures_.year))
        costs_->setText(QString::fromStdString(plainEuros(*kept)));
    comparison_->setObjectName(QStringLiteral("comparison"));
    comparison_->setAccessibleName(QStringLiteral("Comparaison"));
    comparison_->setTextFormat(Qt::PlainText);
    comparison_->setWordWrap(true);
    comparison_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    comparison_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Side by side where the screen has room, one above the other where it has not (a large
    // scale factor); the text wraps to what is left.
    const QRect room = roomOnScreen(parent);
    sideBySide_ = room.width() >= kSideBySideWidth;
    // The room less the margins and a vertical scroll bar.
    comparison_->setMinimumWidth(std::min(kTextWidth, room.width() - 64));

    auto* entry = new QVBoxLayout;
    auto* caption = new QLabel(QStringLiteral("&Frais du véhicule de l'année (€) :"), this);
    caption->setBuddy(costs_);
    auto* hint = new QLabel(QStringLiteral("carburant, assurance, entretien, amortissement…"), this);
    hint->setWordWrap(true);
    entry->addWidget(caption);
    entry->addWidget(costs_);
    entry->addWidget(hint);
    entry->addStretch();
    body_ = new QWidget;
    auto* side = new QBoxLayout(
        sideBySide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, body_);
    side->setContentsMargins(0, 0, 0, 0);
    side->addLayout(entry);
    side->addSpacing(12);
    side->addWidget(comparison_, 1);
    // Scrolls only when the screen is too small for the whole text: "Fermer" stays in sight.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body_);

    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close_ = close;
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(costs_, &QLineEdit::textChanged, this, &CostsDialog::refresh);
    connect(costs_, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
    fitOnScreen(this, wantedSize());
    costs_->setFocus();
}

QSize CostsDialog::wantedSize() const {
    const QMargins margins = layout()->contentsMargins();
    const QSize body = body_->sizeHint();
    return {std::max(body.width(), sideBySide_ ? kSideBySideWidth : 0) + margins.left() +
                margins.right(),
            body.height() + layout()->spacing() + close_->sizeHint().height() + margins.top() +
                margins.bottom()};
}

QString CostsDialog::shownText() const {
    return comparison_->text();
}

// Each keystroke: the comparison for the amount typed, or what is wrong with it.
void CostsDialog::refresh() {
    const std::string typed = costs_->text().toStdString();
    QStringList lines;
    if (costs_->text().trimmed().isEmpty()) {
        lines << QStringLiteral("Tapez le total des frais du véhicule pour l'année.");
    } else {
        try {
            const std::int64_t cents = readEuros(typed);
            for (const std::string& line : compareCosts(form_, figures_, cents, electric_, kind_).lines)
                lines << QString::fromStdString(line);
        } catch (const Error& error) {
            lines << QString::fromStdString(errorBoxText(error.what()));
        }
    }
    comparison_->setText(lines.join(QLatin1Char('\n')));
    // Wrapped lines need more height than the layout gives a label by itself.
    comparison_->setMinimumHeight(comparison_->heightForWidth(comparison_->minimumWidth()));
    // A longer text: the dialog grows with it as far as the screen allows.
    if (close_) growOnScreen(this, wantedSize());
}

void CostsDialog::showOnly() {
    showOnly_ = true;
    costs_->setReadOnly(true);
}

void CostsDialog::done(int result) {
    if (showOnly_) return QDialog::done(result);
    std::optional<std::int64_t> cents;
    try {
        if (!costs_->text().trimmed().isEmpty()) cents = readEuros(costs_->text().toStdString());
    } catch (const Error&) {
        cents = readCosts(filesFolder_, figures_.year);  // a wrong amount does not replace the one kept
    }
    guarded([&] { writeCosts(filesFolder_, figures_.year, cents); });
    QDialog::done(result);
}

}  // namespace vardo::app
