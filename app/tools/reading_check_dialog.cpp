/*
 * Lists the anomalies found in the readings, one wrapped line each, and lets the user pick one
 * with Return, a double-click or "Aller au champ". The pick is kept in chosen_ and the dialog
 * accepts, so the caller reads it after exec. With nothing found, the hint stays blank and the
 * button is disabled. Fermer rejects with nothing chosen.
 */
#include "app/tools/reading_check_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/screen_fit.h"

namespace vardo::app {

ReadingCheckDialog::ReadingCheckDialog(std::vector<Anomaly> found, QWidget* parent)
    : QDialog(parent), found_(std::move(found)), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("ReadingCheckDialog"));
    setWindowTitle(QStringLiteral("Contrôler les relevés"));
    setModal(true);

    list_->setObjectName(QStringLiteral("anomalies"));
    list_->setAccessibleName(QStringLiteral("Anomalies des relevés"));
    // The list asks for at least 620 by 240, passed through listMinimum with the room the parent's
    // screen leaves.
    list_->setMinimumSize(listMinimum(roomOnScreen(parent), QSize(620, 240)));
    // Long sentences wrap: no line hides behind a horizontal scroll bar.
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);
    for (const std::string& line : anomalyLines(found_))
        list_->addItem(QString::fromStdString(line));
    // Row 0 is made current so that Return and the button act on the first anomaly without a
    // click.
    list_->setCurrentRow(0);

    auto* hint = new QLabel(found_.empty() ? QString()
                                           : QStringLiteral("Entrée ou double-clic sur une ligne : "
                                                            "aller au champ concerné."),
                            this);
    // A screen reader hears the same hint as the label, which is empty when nothing was found.
    list_->setAccessibleDescription(hint->text());
    auto* go = new QPushButton(QStringLiteral("&Aller au champ"), this);
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    go->setEnabled(!found_.empty());
    // Return belongs to the list: no button takes it as the dialog's default.
    go->setAutoDefault(false);
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(go);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(list_->row(item)); });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { choose(list_->row(item)); });
    connect(go, &QPushButton::clicked, this, [this] { choose(list_->currentRow()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    fitOnScreen(this, sizeHint());
    list_->setFocus();
}

void ReadingCheckDialog::choose(int row) {
    // This rejects a row out of range, such as currentRow's -1 when there is no current item. It
    // also rejects any second pick, so a gesture that raises both itemActivated and
    // itemDoubleClicked accepts only once.
    if (row < 0 || row >= static_cast<int>(found_.size()) || chosen_) return;
    chosen_ = found_[static_cast<std::size_t>(row)];
    accept();
}

}  // namespace vardo::app
