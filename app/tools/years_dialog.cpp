/*
 * Shows the years' rows as a read-only table above a bar chart of their professional coefficients,
 * with a button that writes the same rows as CSV. Two free helpers build the table and the chart
 * from rows_, which the dialog keeps for the export. The export runs inside guarded. Its notice
 * goes through notify only when the caller has set it.
 */
#include "app/tools/years_dialog.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "app/window/error_guard.h"
#include "app/window/save_dialog.h"

namespace vardo::app {
namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QTableWidget* makeTable(const std::vector<YearRow>& rows, QWidget* parent) {
    // yearTable gives a heading row followed by one row per year. The table therefore has one row
    // fewer than cells, and table row r comes from cells[r + 1].
    const std::vector<std::vector<std::string>> cells = yearTable(rows);
    // The column count is taken from the heading row, and each data row is read up to that width.
    const auto columns = static_cast<int>(cells.front().size());
    auto* table = new QTableWidget(static_cast<int>(cells.size()) - 1, columns, parent);
    table->setObjectName(QStringLiteral("years"));
    for (int c = 0; c < columns; ++c)
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(text(cells.front()[static_cast<std::size_t>(c)])));
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(text(cells[static_cast<std::size_t>(r) + 1][static_cast<std::size_t>(c)]));
            // Items can be selected but not edited; edit triggers are also turned off below.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            // Columns 0 and 1 keep the default alignment; from column 2 on, the figures are
            // right-aligned.
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
        // For a year whose reading failed, the cell in column 1 spans every remaining column, so
        // its text gets the rest of the row.
        if (!rows[static_cast<std::size_t>(r)].failure.empty()) table->setSpan(r, 1, 1, columns - 1);
    }
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A bar a year, the professional coefficient in percent; a year that cannot be read has none.
QChartView* makeChart(const std::vector<YearRow>& rows, QWidget* parent) {
    auto* bars = new QBarSet(QStringLiteral("Coefficient professionnel (%)"));
    QStringList years;
    for (const YearRow& row : rows) {
        years << text(row.label);
        *bars << (row.failure.empty() ? static_cast<double>(row.coefficient) : 0.0);
    }
    auto* series = new QBarSeries;
    series->append(bars);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("Coefficient professionnel par année"));
    chart->legend()->hide();
    auto* axisX = new QBarCategoryAxis;
    axisX->append(years);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis;
    // The axis is fixed at 0 to 100 so that all years share one scale; the format gives labels
    // such as "40 %".
    axisY->setRange(0, 100);
    axisY->setLabelFormat(QStringLiteral("%d %%"));
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(QStringLiteral("chart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    view->setAccessibleName(QStringLiteral("Graphique des coefficients professionnels par année"));
    return view;
}

}  // namespace

YearsDialog::YearsDialog(std::vector<YearRow> rows, QWidget* parent)
    : QDialog(parent),
      rows_(std::move(rows)),
      table_(makeTable(rows_, this)),
      chart_(makeChart(rows_, this)) {
    setObjectName(QStringLiteral("YearsDialog"));
    setWindowTitle(QStringLiteral("Années"));
    setModal(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* csv = buttons->addButton(QString::fromUtf8("E&xporter en CSV…"),
                                          QDialogButtonBox::ActionRole);
    csv->setObjectName(QStringLiteral("exportCsv"));
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    // Fermer is the default button, so Return closes the dialog. Its RejectRole makes the box emit
    // rejected, which is wired to reject.
    close->setDefault(true);
    connect(csv, &QPushButton::clicked, this, [this] { guarded([this] { exportCsv(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(chart_, 1);
    layout->addWidget(buttons);
    resize(760, 520);
    table_->setFocus();
}

void YearsDialog::exportCsv() {
    // The suggestion always starts in the home folder, without the stored export folder the other
    // exports use.
    const QString suggested = QDir::home().filePath(QStringLiteral("vardo_annees.csv"));
    const QString name = csvFileName
                             ? csvFileName(this, suggested)
                             : askSaveFileName(this, {QStringLiteral("Exporter les années"),
                                                      QStringLiteral("YearsExportDialog"),
                                                      QStringLiteral("csv"),
                                                      QStringLiteral("Fichier CSV (*.csv)"),
                                                      suggested, true});
    if (name.isEmpty()) return;
    writeYearTableCsv(rows_, name.toStdString());
    // The notice names the file with the platform's separators and is skipped when no callback is
    // set.
    if (notify) notify(QString::fromUtf8("Tableau des années enregistré : ") + QDir::toNativeSeparators(name));
}

}  // namespace vardo::app
