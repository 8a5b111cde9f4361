#pragma once
// The check of the readings shown as the user types: after each exit, every box an anomaly
// names shows its text in red, with the anomaly's line as its tool tip. Nothing is blocked and
// nothing moves: the boxes keep their size and take typing as before.
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "ledger/form_model.h"

namespace vardo {
class AlignedEdit;
}  // namespace vardo

namespace vardo::app {

class AnomalyMarks {
public:
    using BoxOf = std::function<AlignedEdit*(FieldId)>;
    AnomalyMarks(const FormModel& form, BoxOf boxOf);

    // Checks the year in the ledger's calendar year (today a date-time value) and moves the
    // marks where the anomalies are.
    void refresh(int calendarYear, double today);
    // The line of the first anomaly that names the box, empty when none does.
    QString lineFor(FieldId id) const;
    // Whether an anomaly with that line still stands.
    bool stands(const QString& line) const;

private:
    const FormModel& form_;
    BoxOf boxOf_;
    std::map<FieldId, QString> shown_;  // the flagged boxes and their tool tips
    std::vector<std::pair<std::vector<FieldId>, QString>> found_;  // each anomaly's boxes, line
};

}  // namespace vardo::app
