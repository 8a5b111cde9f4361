/*
 * Shows the archived years as a read-only table with five columns and one row for each YearRow, in
 * the order given, then reports which row the user picked. A row whose failure text is set shows
 * that text across its last four columns and has its flags cleared, so it can be neither selected
 * nor opened. The last openable row starts selected. chosen() reads the selection, either after
 * exec() returns or during a double click.
 */
#include "app/window/archive_list_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "tools/french_format.h"

namespace vardo::app {
namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Every cell can be selected but never edited; figure columns align right so the kilometres line
// up on their last digit.
QTableWidgetItem* cell(const std::string& value, bool figure) {
    auto* item = new QTableWidgetItem(text(value));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (figure) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

ArchiveListDialog::ArchiveListDialog(const std::vector<YearRow>& rows, QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(static_cast<int>(rows.size()), 5, this)) {
    setObjectName(QStringLiteral("ArchiveListDialog"));
    setWindowTitle(QStringLiteral("Ouvrir une année archivée"));
    setModal(true);
    auto* caption = new QLabel(QStringLiteral("&Années archivées :"), this);
    caption->setBuddy(table_);
    table_->setObjectName(QStringLiteral("archives"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Année"), QStringLiteral("Véhicule"),
                                       QStringLiteral("Km total"),
                                       QStringLiteral("Km professionnels"),
                                       QStringLiteral("Coefficient professionnel")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row r of the table is rows[r], so the index chosen() returns is an index into the vector the
    // caller passed.
    for (int r = 0; r < table_->rowCount(); ++r) {
        const YearRow& row = rows[static_cast<std::size_t>(r)];
        table_->setItem(r, 0, cell(row.label, false));
        if (!row.failure.empty()) {  // told in its row; it cannot be opened
            QTableWidgetItem* reason = cell(row.failure, false);
            table_->setItem(r, 1, reason);
            // The reason spans columns 1 to 4 of its row. With both of its cells at NoItemFlags,
            // the row cannot be selected, so the dialog never lets it be chosen.
            table_->setSpan(r, 1, 1, 4);
            table_->item(r, 0)->setFlags(Qt::NoItemFlags);
            reason->setFlags(Qt::NoItemFlags);
            continue;
        }
        table_->setItem(r, 1, cell(row.vehicle, false));
        table_->setItem(r, 2, cell(groupedInteger(row.totalKm), true));
        table_->setItem(r, 3, cell(groupedInteger(row.professionalKm), true));
        table_->setItem(r, 4, cell(row.coefficientText, true));
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The latest year first in reach: the one a tax return needs.
    for (int r = table_->rowCount() - 1; r >= 0; --r) {
        // Failed rows are skipped. With three rows where the last one failed, row 1 is selected.
        // When every row failed, none is, and "Ouvrir" then yields no choice.
        if (table_->item(r, 0)->flags() & Qt::ItemIsEnabled) {
            table_->selectRow(r);
            break;
        }
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(QStringLiteral("&Ouvrir"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("open"));
    open->setDefault(true);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click with no row selected, such as one on a failed row, leaves the dialog open.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (chosen()) accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(620, 320);
    table_->setFocus();
}

std::optional<int> ArchiveListDialog::chosen() const {
    // While the dialog is open, result() is still Rejected by default, so the visibility test lets
    // a double click read the selection before accept() runs. Once the dialog is hidden after
    // "Annuler", nothing counts as chosen.
    if (result() == QDialog::Rejected && !isVisible()) return std::nullopt;
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    // Selection is by single row, so every selected item shares one row, and the first item's row
    // is the choice.
    return selected.front()->row();
}

}  // namespace vardo::app
