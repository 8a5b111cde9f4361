#pragma once
// "Années": the years of the data folder side by side (the current one and each other year's
// last archive), their professional coefficients as a chart, and the table saved as a CSV.
#include <QDialog>
#include <functional>
#include <vector>

#include "tools/year_rows.h"

class QChartView;
class QTableWidget;

namespace vardo::app {

class YearsDialog : public QDialog {
    Q_OBJECT
public:
    YearsDialog(std::vector<YearRow> rows, QWidget* parent);

    QTableWidget* table() const { return table_; }
    QChartView* chart() const { return chart_; }

    // "Exporter en CSV…"; the file name comes from csvFileName when set (tests), else the dialog.
    void exportCsv();
    std::function<QString(QWidget*, const QString& suggested)> csvFileName;
    // Told once the file is written.
    std::function<void(const QString&)> notify;

private:
    std::vector<YearRow> rows_;
    QTableWidget* table_;
    QChartView* chart_;
};

}  // namespace vardo::app
