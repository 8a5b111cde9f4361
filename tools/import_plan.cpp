/*
 * Works out, before anything changes, which of an import file's readings would fill empty boxes,
 * which the year already holds, and which clash with it, and then writes them. planImport reads
 * the sheet and fingerprints the bytes. A Planner then sorts every day reading and month initial
 * reading into these groups. If the sheet had no errors, the year is derived once on a copy with
 * the inputs written. importPlanLines words the plan, and applyImport types the chosen inputs into
 * the ledger in date order.
 */
#include "tools/import_plan.h"

#include <algorithm>
#include <optional>

#include "ledger/calendar.h"
#include "ledger/error.h"
#include "ledger/numbers.h"
#include "ledger/year_derivation.h"
#include "persist/sha256.h"

namespace vardo {
namespace {

// A box the user has not filled yet.
bool unfilled(const std::string& text) {
    // A box holding "0" counts as empty, so the import fills it as an added input and not as a
    // conflict.
    return text.empty() || text == "0";
}

// A current text that cannot be read never matches, so place() files it as a conflict rather than
// as unchanged.
bool sameFigure(const std::string& text, std::int32_t value) {
    try {
        return readFigure(text) == value;
    } catch (const Error&) {
        return false;
    }
}

// The sort key puts a month's initial reading (m × 100) before its days, and each morning before
// its evening. With 0-based months, the morning of 3 March is 200 + 6 = 206 and its evening is
// 207; day 31's evening, 263, stays below the next month's 300.
int dayOrder(int month, int day, bool evening) {
    return month * 100 + 2 * day + (evening ? 1 : 0);
}

class Planner {
public:
    // A month counts as recorded when either the year or the file has an evening in it; planAll
    // then skips the initial reading of the following month.
    Planner(const FormModel& form, int year, const ImportSheet& sheet, ImportPlan& plan)
        : form_(form), year_(year), sheet_(sheet), plan_(plan) {
        for (int m = 0; m < kMonths; ++m)
            recorded_[static_cast<std::size_t>(m)] = lastRecordedDay(form, m, year) > 0;
        for (const SheetDay& day : sheet.days)
            if (day.evening) recorded_[static_cast<std::size_t>(day.month)] = true;
    }

    void planAll() {
        for (int m = 0; m < kMonths; ++m) {
            // A month after one with recorded days takes its initial reading from it.
            if (m > 0 && recorded_[static_cast<std::size_t>(m - 1)]) continue;
            const FieldId initial = balanceField(m, Balance::KMIn);
            // A "Km initial" table in the file takes precedence, with its zeros skipped; without
            // that table, an initial reading is derived from the readings, and only for a box that
            // is still empty.
            if (sheet_.initials) {
                const std::int32_t given = (*sheet_.initials)[static_cast<std::size_t>(m)];
                if (given != 0) place(initial, given, 0, m * 100);
            } else if (unfilled(form_.text(initial))) {
                if (const auto reading = initialFromReadings(m))
                    place(initial, *reading, 0, m * 100);
            }
        }
        for (const SheetDay& day : sheet_.days) {
            // The morning is dereferenced without a check, so every sheet day must hold one; the
            // evening is optional.
            place(morningField(day.month, day.day), *day.morning, day.line,
                  dayOrder(day.month, day.day, false));
            if (day.evening)
                place(eveningField(day.month, day.day), *day.evening, day.line,
                      dayOrder(day.month, day.day, true));
        }
    }

private:
    void place(FieldId field, std::int32_t value, int line, int order) {
        PlannedInput input{field, std::to_string(value), form_.text(field), line, order};
        // The current text decides where the input goes: an empty box means added, the same figure
        // means unchanged, and anything else is a conflict that keeps both texts for the dry run.
        if (unfilled(input.current))
            plan_.added.push_back(std::move(input));
        else if (sameFigure(input.current, value))
            ++plan_.unchanged;
        else
            plan_.conflicts.push_back(std::move(input));
    }

    // The last evening recorded before month m, in the year or in the file; else the file's
    // first morning of month m; none when the file has no day in it.
    std::optional<std::int32_t> initialFromReadings(int m) const {
        const auto first = std::find_if(sheet_.days.begin(), sheet_.days.end(),
                                        [m](const SheetDay& d) { return d.month == m; });
        if (first == sheet_.days.end()) return std::nullopt;
        // Walks back month by month. Within a month, a file evening later than the year's last
        // recorded day replaces it, and the first month that yields an evening gives the answer.
        for (int k = m - 1; k >= 0; --k) {
            int lastDay = lastRecordedDay(form_, k, year_);
            std::optional<std::int32_t> evening;
            if (lastDay > 0) evening = figureOr(form_.text(eveningField(k, lastDay)));
            for (const SheetDay& day : sheet_.days)
                if (day.month == k && day.evening && day.day > lastDay)
                    lastDay = day.day, evening = day.evening;
            if (evening) return evening;
        }
        // When no earlier month has an evening, the answer is month m's first morning in sheet
        // order.
        return first->morning;
    }

    static std::optional<std::int32_t> figureOr(const std::string& text) {
        try {
            return readFigure(text);
        } catch (const Error&) {
            return std::nullopt;
        }
    }

    const FormModel& form_;
    int year_;
    const ImportSheet& sheet_;
    ImportPlan& plan_;
    std::array<bool, kMonths> recorded_{};
};

// The year's figures with every input written, derived once on a copy of the year.
void checkFigures(const FormModel& form, int year, ImportPlan& plan) {
    FormModel copy;
    for (FieldId id = 0; id < kFieldCount; ++id)
        if (copy.text(id) != form.text(id)) copy.setText(id, form.text(id));
    for (const PlannedInput& input : plan.inputs(true)) copy.setText(input.field, input.text);
    try {
        (void)deriveYear(copy, year, ',');
    } catch (const Error& failure) {
        plan.errors.push_back({0, std::string("l'année ne se calcule pas : ") + failure.what()});
    }
}

}  // namespace

std::vector<PlannedInput> ImportPlan::inputs(bool replace) const {
    std::vector<PlannedInput> all = added;
    if (replace) all.insert(all.end(), conflicts.begin(), conflicts.end());
    // The sort is stable, so inputs with equal order keep their order of insertion: added first,
    // then conflicts.
    std::stable_sort(all.begin(), all.end(), [](const PlannedInput& a, const PlannedInput& b) {
        return a.order < b.order;
    });
    return all;
}

ImportPlan planImport(const FormModel& form, int calendarYear, std::string_view bytes) {
    const ImportSheet sheet = readImportSheet(bytes, calendarYear);
    ImportPlan plan;
    plan.fingerprint = sha256Hex(bytes);
    plan.ignored = sheet.ignored;
    plan.errors = sheet.errors;
    Planner(form, calendarYear, sheet, plan).planAll();
    // The check runs only when the sheet itself had no errors, so a derivation failure is reported
    // only for a sheet that read cleanly.
    if (plan.errors.empty()) checkFigures(form, calendarYear, plan);
    return plan;
}

std::string inputName(FieldId field, int calendarYear) {
    for (int m = 0; m < kMonths; ++m) {
        if (field == balanceField(m, Balance::KMIn))
            return "le km initial de " + std::string(monthInfo(m).caption);
        const FieldId first = morningField(m, 1);
        // A month's morning and evening fields alternate from its first morning: offset 4 is the
        // morning of day 3, and offset 5 is its evening.
        if (field >= first && field <= eveningField(m, monthInfo(m).dayRows)) {
            const int offset = field - first;
            return std::string(offset % 2 ? "le soir du " : "le matin du ") +
                   importDate(m, offset / 2 + 1, calendarYear);
        }
    }
    return "?";
}

std::vector<std::string> importPlanLines(const ImportPlan& plan, int calendarYear) {
    std::vector<std::string> lines;
    const auto where = [](int line) {
        return line > 0 ? "ligne " + std::to_string(line) + " : " : std::string("  ");
    };
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n > 1 ? many : one);
    };
    lines.push_back(count(plan.added.size(), "relevé à ajouter", "relevés à ajouter") +
                    (plan.added.empty() ? "" : " :"));
    for (const PlannedInput& input : plan.added)
        lines.push_back("  " + where(input.line) + inputName(input.field, calendarYear) + " : " +
                        input.text);
    if (!plan.conflicts.empty()) {
        lines.push_back(count(plan.conflicts.size(), "conflit", "conflits") +
                        " (l'année tient déjà un autre relevé) :");
        for (const PlannedInput& input : plan.conflicts)
            lines.push_back("  " + where(input.line) + inputName(input.field, calendarYear) +
                            " : " + input.text + " dans le fichier, " + input.current +
                            " dans l'année");
    }
    if (plan.unchanged > 0)
        lines.push_back(count(static_cast<std::size_t>(plan.unchanged), "relevé déjà dans l'année",
                              "relevés déjà dans l'année"));
    if (!plan.ignored.empty()) {
        lines.push_back(count(plan.ignored.size(), "ligne ignorée", "lignes ignorées") + " :");
        for (const LineNote& note : plan.ignored)
            lines.push_back("  " + where(note.line) + note.reason);
    }
    if (!plan.errors.empty()) {
        lines.push_back(count(plan.errors.size(), "erreur", "erreurs") + " :");
        for (const LineNote& note : plan.errors)
            lines.push_back("  " + where(note.line) + note.reason);
    }
    return lines;
}

void applyImport(const ImportPlan& plan, Ledger& ledger, bool replace) {
    FormModel& form = ledger.form();
    for (const PlannedInput& input : plan.inputs(replace)) {
        // An initial reading that a month before handed on meanwhile is typed no more.
        if (form.text(input.field) == input.text) continue;
        form.setText(input.field, input.text, Origin::Typing);
        ledger.leaveField(input.field);
    }
}

}  // namespace vardo
