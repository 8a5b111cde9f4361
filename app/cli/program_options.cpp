/*
 * Holds the program's option table and dispatches the command line. runCommandLine parses argv
 * against kOptions, prints the error and the usage on a wrong line, runs the chosen option's
 * command with the standard streams, and otherwise opens the window. Each table entry is either a
 * main option with a command, or a modifier naming in `modifies` the options it adds to. The
 * parser never makes a modifier the chosen option, so each entry with an empty `modifies` needs a
 * command. The table's order is the order of the usage text.
 */
#include "app/cli/program_options.h"

#include <array>
#include <iostream>
#include <vector>

#include "app/cli/application.h"
#include "app/cli/program_places.h"
#include "app/cli/import_command.h"
#include "app/cli/tool_commands.h"
#include "ledger/version.h"

namespace vardo::app {
namespace {

// A wrong command line exits with 2, the code the table gives for an error.
constexpr int kWrongCommandLine = 2;

// What the usage ends with: the files folder, or the reason there is none when finding the
// program's places failed.
std::string folderShown(const ProgramPlaces& places) {
    return places.failure.empty() ? places.files.path : places.failure;
}

// Writes to the Invocation's output, so a requested help goes to standard output and exits 0,
// unlike the usage printed after a wrong line.
int helpCommand(const Invocation& call) {
    call.out << usageText(programOptions(), folderShown(call.places));
    return 0;
}

// Prints kApplicationTitle and a newline; exit 0.
int versionCommand(const Invocation& call) {
    call.out << versionText() << '\n';
    return 0;
}

// The tools that read one year, and so take "--annee": one line each.
constexpr std::string_view kYearTools =
    "--controle "
    "--verifier "
    "--export-csv "
    "--bareme "
    "--graphique "
    "--pdf "
    "--importer ";

// A name must start with "--" for the parser to look it up, and a name given twice would only ever
// be found at its first entry. kYearTools ends with a space, which modifiedOptions skips.
// "--annees", which lists every year, is not in kYearTools, so the year modifier beside it is a
// wrong line.
constexpr std::array kOptions{
    CommandLineOption{.name = "--help",
                      .description = "affiche cette aide et quitte",
                      .exitCodes = "0",
                      .command = &helpCommand},
    CommandLineOption{.name = "--version",
                      .description = "affiche la version et quitte",
                      .exitCodes = "0",
                      .command = &versionCommand},
    CommandLineOption{.name = "--controle",
                      .argument = OptionArgument::Optional,
                      .argumentName = "DOSSIER",
                      .description = "contrôle les relevés de l'année enregistrée",
                      .exitCodes = "0 : aucune anomalie ; 1 : des anomalies ; 2 : une erreur",
                      .command = &checkReadingsCommand},
    CommandLineOption{.name = "--verifier",
                      .argument = OptionArgument::Optional,
                      .argumentName = "DOSSIER",
                      .description = "vérifie le journal des saisies et l'année enregistrée",
                      .exitCodes = "0 : tout concorde ; 1 : une anomalie ; 2 : une erreur",
                      .command = &verifyJournalCommand},
    CommandLineOption{.name = kFingerprintOption,
                      .argument = OptionArgument::Required,
                      .argumentName = "HEX",
                      .description = "avec --verifier : vérifie aussi que le journal passe "
                                     "toujours par cette empreinte",
                      .exitCodes = "0 : tout concorde ; 1 : l'empreinte ou autre chose ne "
                                   "concorde pas ; 2 : une erreur",
                      .modifies = "--verifier"},
    CommandLineOption{.name = "--export-csv",
                      .argument = OptionArgument::Required,
                      .argumentName = "FICHIER",
                      .description = "exporte l'année pour le comptable (CSV)",
                      .exitCodes = "0 : le fichier est écrit ; 2 : une erreur",
                      .command = &exportCsvCommand},
    CommandLineOption{.name = "--bareme",
                      .description = "calcule les indemnités kilométriques",
                      .exitCodes = "0 : le montant est calculé ; 1 : aucun montant ; 2 : une erreur",
                      .command = &allowanceCommand},
    CommandLineOption{.name = kCostsOption,
                      .argument = OptionArgument::Required,
                      .argumentName = "MONTANT",
                      .description = "avec --bareme : compare les indemnités aux frais réels "
                                     "de l'année, en euros",
                      .exitCodes = "0 : la comparaison est faite ; 1 : un des deux montants "
                                   "manque ; 2 : une erreur",
                      .modifies = "--bareme"},
    CommandLineOption{.name = kVehicleKindOption,
                      .argument = OptionArgument::Required,
                      .argumentName = "TYPE",
                      .description = "avec --bareme : le barème de ce type de véhicule (voiture, "
                                     "moto ou cyclomoteur) au lieu de celui de l'année",
                      .exitCodes = "0 : le montant est calculé ; 1 : aucun montant ; 2 : une "
                                   "erreur",
                      .modifies = "--bareme"},
    CommandLineOption{.name = "--graphique",
                      .argument = OptionArgument::Required,
                      .argumentName = "FICHIER",
                      .description = "enregistre le graphique de l'année (image PNG ou SVG)",
                      .exitCodes = "0 : l'image est écrite ; 2 : une erreur",
                      .command = &chartCommand},
    CommandLineOption{.name = "--pdf",
                      .argument = OptionArgument::Required,
                      .argumentName = "FICHIER",
                      .description = "enregistre le relevé de l'année pour le comptable (PDF)",
                      .exitCodes = "0 : le fichier est écrit ; 2 : une erreur",
                      .command = &pdfCommand},
    CommandLineOption{.name = kMonthOption,
                      .argument = OptionArgument::Required,
                      .argumentName = "N",
                      .description = "avec --pdf : le relevé du mois N seul (de 1 à 12)",
                      .exitCodes = "0 : le fichier est écrit ; 2 : une erreur",
                      .modifies = "--pdf"},
    CommandLineOption{.name = kImportOption,
                      .argument = OptionArgument::Required,
                      .argumentName = "FICHIER",
                      .description = "importe dans l'année les relevés d'un tableur (Date;Matin;Soir) "
                                     "ou du fichier CSV du comptable",
                      .exitCodes = "0 : les relevés sont importés, ou l'année les tient déjà ; 1 : "
                                   "des erreurs ou des conflits, rien n'est écrit ; 2 : une erreur",
                      .command = &importCommand},
    CommandLineOption{.name = kDryRunOption,
                      .description = "avec --importer : montre ce que l'import ferait, sans rien "
                                     "écrire",
                      .exitCodes = "0 : l'import peut se faire ; 1 : des erreurs ou des conflits ; "
                                   "2 : une erreur",
                      .modifies = kImportOption},
    CommandLineOption{.name = kReplaceOption,
                      .description = "avec --importer : remplace les relevés de l'année qui "
                                     "diffèrent du fichier",
                      .exitCodes = "0 : les relevés sont importés, ou l'année les tient déjà ; 1 : "
                                   "des erreurs, rien n'est écrit ; 2 : une erreur",
                      .modifies = kImportOption},
    CommandLineOption{.name = "--annees",
                      .argument = OptionArgument::Optional,
                      .argumentName = "FICHIER",
                      .description = "les années côte à côte, l'année en cours et les archives ; "
                                     "avec FICHIER, le tableau en CSV",
                      .exitCodes = "0 : le tableau est écrit ; 2 : une erreur",
                      .command = &yearsCommand},
    CommandLineOption{.name = kYearOption,
                      .argument = OptionArgument::Required,
                      .argumentName = "AAAA",
                      .description = "avec un outil : l'année AAAA, en cours ou archivée (d'une "
                                     "année archivée plusieurs fois, la dernière archive)",
                      .exitCodes = "ceux de l'outil ; 2 : aussi quand le dossier n'a pas "
                                   "d'année AAAA",
                      .modifies = kYearTools},
};

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const CommandLineOption> programOptions() {
    return kOptions;
}

std::string versionText() {
    return kApplicationTitle;
}

// argv[0] is left out of parsing. runProgram later gets argc and argv untouched, so a debug switch
// on a line that opens the window reaches the window's start-up as it was given.
int runCommandLine(int argc, char** argv) {
    // Answered before any toolkit object exists: no display is needed.
    const CommandLine line =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), programOptions());
    // Nothing runs on a wrong line, not even "--help" given beside the mistake: the message, a
    // blank line and the usage go to the error output.
    if (!line.error.empty()) {
        std::cerr << "vardo : " << line.error << "\n\n"
                  << usageText(programOptions(), folderShown(findProgramPlaces()));
        return kWrongCommandLine;
    }
    if (const CommandLineOption* option = chosenOption(line, programOptions()))
        return option->command({line, findProgramPlaces(), std::cout, std::cerr});
    // No main option, as with an empty line or one holding only a debug switch, opens the window.
    return runProgram(argc, argv);
}

}  // namespace vardo::app
