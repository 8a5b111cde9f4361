/*
 * Keeps the anomaly flags on the form's boxes in step with the reading checks. refresh reruns
 * checkReadings, records each anomaly's fields with its sentence in found_, and sets the flag text
 * of each affected box through boxOf. lineFor and stands then answer from the last refresh.
 */
#include "app/window/anomaly_marks.h"

#include <algorithm>

#include "controls/align_edit.h"
#include "tools/reading_checks.h"

namespace vardo::app {

AnomalyMarks::AnomalyMarks(const FormModel& form, BoxOf boxOf)
    : form_(form), boxOf_(std::move(boxOf)) {}

void AnomalyMarks::refresh(int calendarYear, double today) {
    std::map<FieldId, QString> wanted;
    found_.clear();
    for (const Anomaly& anomaly : checkReadings(form_, calendarYear, today)) {
        const QString line = QString::fromStdString(anomalyLine(anomaly));
        found_.emplace_back(anomaly.fields, line);
        for (FieldId id : anomaly.fields) {
            QString& reasons = wanted[id];
            // A box named by several anomalies gets their sentences joined by new lines, each only
            // once: lines A, B, A give "A\nB".
            if (!reasons.contains(line)) reasons += (reasons.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        }
    }
    // Boxes flagged last time but not now are cleared before the new flags are set.
    for (const auto& [id, reasons] : shown_)
        if (!wanted.count(id)) boxOf_(id)->setFlag(QString());
    for (const auto& [id, reasons] : wanted) boxOf_(id)->setFlag(reasons);
    shown_ = std::move(wanted);
}

QString AnomalyMarks::lineFor(FieldId id) const {
    for (const auto& [fields, line] : found_)
        if (std::find(fields.begin(), fields.end(), id) != fields.end()) return line;
    return {};
}

bool AnomalyMarks::stands(const QString& line) const {
    return std::any_of(found_.begin(), found_.end(), [&](const auto& f) { return f.second == line; });
}

}  // namespace vardo::app
