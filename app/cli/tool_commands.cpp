/*
 * Runs the command-line tools on one stored year. Each tool finds the folder and the year, then
 * either loads the year into a FormModel through runOnStoredYear or, for the journal check and the
 * years table, reads the files directly. The tools write their lines to the Invocation's output
 * and return 0, kToolFound when there is something to report, or kToolFailed for any exception,
 * worded by errorBoxText. The PDF and the chart are drawn under withToolkit, which creates a
 * hidden QApplication only when none exists.
 */
#include "app/cli/tool_commands.h"

#include <QApplication>
#include <QFile>
#include <functional>

#include "app/cli/program_places.h"
#include "app/tools/year_chart_view.h"
#include "ledger/calendar.h"
#include "ledger/dates.h"
#include "ledger/error.h"
#include "ledger/ledger.h"
#include "persist/files_folder.h"
#include "persist/store_location.h"
#include "reports/qt/accountant_pdf.h"
#include "tools/accountant_csv.h"
#include "tools/accountant_notes.h"
#include "tools/costs_comparison.h"
#include "tools/journal_check.h"
#include "tools/mileage_scale.h"
#include "tools/reading_checks.h"
#include "tools/stored_year.h"
#include "tools/tool_options.h"
#include "tools/year_chart.h"
#include "tools/year_rows.h"

namespace vardo::app {
namespace {

// The year the command reads: with "--annee AAAA", that year of the folder, else its current
// year.
YearFiles yearOfCommand(const Invocation& call, const std::string& folder) {
    // The places' failure stops the tool only when no folder is given; a folder named on the
    // command line is used even then.
    if (!call.places.failure.empty() && folder.empty()) throw Error(call.places.failure);
    const auto year = call.line.modifiers.find(kYearOption);
    return year == call.line.modifiers.end() ? currentYearFiles(folder)
                                             : filesOfYear(folder, year->second);
}

// Loads the year the command names in the folder and runs the tool on it; an error is told on
// the error output, as the error box would word it.
int runOnStoredYear(const Invocation& call, const std::string& folder,
                    const std::function<int(const FormModel&, const YearFiles&)>& tool) {
    try {
        // The year lookup, the load and the tool itself all run inside the try, so an argument the
        // tool parses late, such as a bad month, fails with kToolFailed only after the year has
        // loaded.
        const YearFiles files = yearOfCommand(call, folder);
        FormModel form;
        loadStoredYear(form, files);
        return tool(form, files);
    } catch (const std::exception& error) {
        call.err << errorBoxText(error.what()) << '\n';
        return kToolFailed;
    }
}

// The folder given on the command line, by the window's rule, or the files folder.
std::string folderOfCommand(const Invocation& call) {
    // yearFolder can throw, which is why checkReadingsCommand calls this inside its own try.
    return call.line.argument ? yearFolder(*call.line.argument) : call.places.files.path;
}

// Qt Charts draws on the toolkit's offscreen platform: no display is needed. The toolkit's own
// diagnostics (a missing runtime folder) are not the command's output.
void withToolkit(const std::function<void()>& draw) {
    // An existing application is reused, and no offscreen platform is forced on it.
    if (QCoreApplication::instance() != nullptr) return draw();
    // The platform variable and the silent message handler stay set for the rest of the process.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Qt requires argc and argv to outlive the QApplication; both are locals declared before it,
    // so they are destroyed after it.
    int argc = 1;
    char name[] = "vardo";
    char* argv[] = {name, nullptr};
    QApplication toolkit(argc, argv);
    draw();
}

// "--mois N": 1 to 12, as a 0-based month.
int monthArgument(const std::string& text) {
    // One or two digits only, so std::stoi cannot fail or overflow: "07" gives 7 and returns 6,
    // while "0", "13", "+3" and "123" fall through to the error.
    if (text.size() <= 2 && !text.empty() &&
        text.find_first_not_of("0123456789") == std::string::npos) {
        const int month = std::stoi(text);
        if (month >= 1 && month <= kMonths) return month - 1;
    }
    throw Error("Le mois « " + text + " » n'existe pas : donnez son numéro, de 1 à 12");
}

// "--vehicule moto".
VehicleKind vehicleKindArgument(const std::string& text) {
    if (const std::optional<VehicleKind> kind = vehicleKindNamed(text)) return *kind;
    throw Error("Le type de véhicule « " + text +
                " » n'existe pas : donnez voiture, moto ou cyclomoteur");
}

}  // namespace

int checkReadingsCommand(const Invocation& call) {
    std::string folder;
    try {
        folder = folderOfCommand(call);
    } catch (const std::exception& error) {
        call.err << errorBoxText(error.what()) << '\n';
        return kToolFailed;
    }
    return runOnStoredYear(call, folder, [&](const FormModel& form, const YearFiles&) {
        // The calendar year comes from today's year through the loaded form, and today is passed
        // to the checks as well.
        const double today = systemToday();
        const std::vector<Anomaly> found =
            checkReadings(form, calendarYear(form, yearOf(today)), today);
        for (const std::string& line : anomalyLines(found)) call.out << line << '\n';
        return found.empty() ? 0 : kToolFound;
    });
}

int verifyJournalCommand(const Invocation& call) {
    // Looked up before the try; when the fingerprint modifier is absent, an empty fingerprint is
    // passed.
    const auto fingerprint = call.line.modifiers.find(kFingerprintOption);
    try {
        // The journal check takes the year's files directly, with no FormModel loaded.
        const JournalVerdict verdict =
            checkJournal(yearOfCommand(call, folderOfCommand(call)),
                         fingerprint == call.line.modifiers.end() ? "" : fingerprint->second);
        for (const std::string& line : verdict.lines) call.out << line << '\n';
        return verdict.holds ? 0 : kToolFound;
    } catch (const std::exception& error) {
        call.err << errorBoxText(error.what()) << '\n';
        return kToolFailed;
    }
}

int exportCsvCommand(const Invocation& call) {
    // Always the files folder: the argument here is the CSV file to write, not a folder.
    return runOnStoredYear(call, call.places.files.path, [&](const FormModel& form,
                                                             const YearFiles& files) {
        const int year = storedCalendarYear(form);
        writeAccountantCsv(form, readElectric(files.folder, year), *call.line.argument,
                           journalWitness(files), readYearVehicleKind(files.folder, year));
        return 0;
    });
}

int allowanceCommand(const Invocation& call) {
    const auto costs = call.line.modifiers.find(kCostsOption);
    const auto kindOption = call.line.modifiers.find(kVehicleKindOption);
    return runOnStoredYear(call, call.places.files.path, [&](const FormModel& form,
                                                             const YearFiles& files) {
        const std::string& folder = files.folder;
        const DerivedYear figures = deriveStoredYear(form);
        // Whether the vehicle is electric, and its kind, are read for the form's year from the
        // year's folder. A kind given on the line replaces the stored one, and a wrong kind name
        // fails only after the year has loaded.
        const bool electric = readElectric(folder, figures.year);
        const VehicleKind kind = kindOption == call.line.modifiers.end()
                                     ? readYearVehicleKind(folder, figures.year)
                                     : vehicleKindArgument(kindOption->second);
        if (costs != call.line.modifiers.end()) {
            // With the costs modifier, the comparison takes the place of the plain allowance, and
            // its complete() decides the exit code.
            const CostsComparison result =
                compareCosts(form, figures, readEuros(costs->second), electric, kind);
            for (const std::string& line : result.lines) call.out << line << '\n';
            return result.complete() ? 0 : kToolFound;
        }
        const Allowance result = mileageAllowance(form, figures, electric, kind);
        for (const std::string& line : result.lines) call.out << line << '\n';
        // Zero cents counts as no amount and exits with kToolFound.
        return result.cents ? 0 : kToolFound;
    });
}

int pdfCommand(const Invocation& call) {
    const auto month = call.line.modifiers.find(kMonthOption);
    return runOnStoredYear(call, call.places.files.path, [&](const FormModel& form,
                                                             const YearFiles& files) {
        std::optional<int> chosen;
        // With no month modifier, chosen stays empty and the whole year is written.
        if (month != call.line.modifiers.end()) chosen = monthArgument(month->second);
        const DerivedYear figures = deriveStoredYear(form);
        const AccountantDocument document =
            accountantDocument(form, figures, accountantNotes(form, figures, files), chosen);
        withToolkit([&] { writeAccountantPdf(document, *call.line.argument); });
        return 0;
    });
}

int chartCommand(const Invocation& call) {
    return runOnStoredYear(call, call.places.files.path, [&](const FormModel& form,
                                                             const YearFiles&) {
        const YearChart data = yearChart(form, deriveStoredYear(form));
        // QFile::decodeName turns the local 8-bit path into a QString. The image is written even
        // for an empty chart, which only adds its sentence afterwards and still exits 0.
        withToolkit([&] { writeYearChartImage(data, QFile::decodeName(call.line.argument->c_str())); });
        if (data.empty()) call.out << data.emptySentence << '\n';
        return 0;
    });
}

int yearsCommand(const Invocation& call) {
    try {
        if (!call.places.failure.empty()) throw Error(call.places.failure);
        const std::string& folder = call.places.files.path;
        const std::vector<YearRow> rows = yearRows(folder);
        // A folder with no year is an error ending in kToolFailed, not an empty table.
        if (rows.empty()) throw Error("Aucune année n'est enregistrée dans " + folder);
        for (const std::string& line : yearTableLines(rows)) call.out << line << '\n';
        // The table is printed first; the CSV is written only for a non-empty argument, so
        // "--annees" alone or "--annees=" writes none.
        if (call.line.argument && !call.line.argument->empty())
            writeYearTableCsv(rows, *call.line.argument);
        return 0;
    } catch (const std::exception& error) {
        call.err << errorBoxText(error.what()) << '\n';
        return kToolFailed;
    }
}

}  // namespace vardo::app
