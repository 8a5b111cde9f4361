// The command line read before any window: the options, their arguments and the debug switches
// (what the program prints is in tests/cli/cases).
#include "app/cli/command_line.h"
#include "app/cli/program_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace vardo::app {
namespace {

// Runs each command line through the program's own option table.
TEST(CommandLine, ReadsEachShape) {
    // An empty `option` means that no option was chosen, and an empty `error` means that the line
    // was accepted. A debug switch sets `debug` and never counts as an option.
    struct Row {
        const char* name;
        std::vector<std::string> parameters;
        const char* option;
        bool debug;
        const char* error;
    } rows[] = {
        {"nothing: the window", {}, "", false, ""},
        {"version", {"--version"}, "--version", false, ""},
        {"help", {"--help"}, "--help", false, ""},
        {"debug switch, any case", {"-DEBUG"}, "", true, ""},
        {"debug switch, slash form", {"/Debug"}, "", true, ""},
        {"debug with an option", {"/debug", "--help"}, "--help", true, ""},
        {"unknown option", {"--aide"}, "", false, "option inconnue « --aide »"},
        {"single dash", {"-h"}, "", false, "option inconnue « -h »"},
        {"stray parameter", {"fichier.ini"}, "", false, "paramètre inattendu « fichier.ini »"},
        {"two options", {"--help", "--version"}, "--help", false,
         "une seule option à la fois : « --help » et « --version »"},
        {"argument given to a bare option", {"--version=2"}, "--version", false,
         "l'option « --version » ne prend pas d'argument"},
        {"debug before a tool", {"-debug", "--controle"}, "--controle", true, ""},
        {"a tool's argument joined", {"--export-csv=x.csv"}, "--export-csv", false, ""},
    };
    for (const Row& row : rows) {
        // Each row is parsed on its own, so no state carries over between rows.
        const CommandLine line = parseCommandLine(row.parameters, programOptions());
        EXPECT_EQ(line.option, row.option) << row.name;
        EXPECT_EQ(line.debug, row.debug) << row.name;
        EXPECT_EQ(line.error, row.error) << row.name;
    }
}

// A table of its own, with one optional and one required argument, independent of the program's
// options.
TEST(CommandLine, ReadsOptionArguments) {
    const CommandLineOption options[] = {
        {.name = "--dossier", .argument = OptionArgument::Optional, .argumentName = "DOSSIER"},
        {.name = "--fichier", .argument = OptionArgument::Required, .argumentName = "FICHIER"},
    };
    // `argument` stays nullopt when none was taken, which differs from an empty argument given as
    // "--fichier=".
    struct Row {
        const char* name;
        std::vector<std::string> parameters;
        std::optional<std::string> argument;
        const char* error;
    } rows[] = {
        {"optional, given", {"--dossier", "/srv/vardo"}, "/srv/vardo", ""},
        {"optional, joined", {"--dossier=/srv/vardo"}, "/srv/vardo", ""},
        {"optional, left out", {"--dossier"}, std::nullopt, ""},
        {"optional, a debug switch follows", {"--dossier", "-debug"}, std::nullopt, ""},
        {"required, given", {"--fichier", "annee.csv"}, "annee.csv", ""},
        {"required, may look like an option", {"--fichier", "-x.csv"}, "-x.csv", ""},
        {"required, joined and empty", {"--fichier="}, "", ""},
        {"required, missing", {"--fichier"}, std::nullopt,
         "l'option « --fichier » demande un argument FICHIER"},
    };
    for (const Row& row : rows) {
        const CommandLine line = parseCommandLine(row.parameters, options);
        EXPECT_EQ(line.argument, row.argument) << row.name;
        EXPECT_EQ(line.error, row.error) << row.name;
    }
}

// An option that only adds to another ("--bareme --frais MONTANT"): it goes with that one alone.
TEST(CommandLine, ReadsOptionsThatAddToAnother) {
    // `modifies` lists, separated by spaces, the options a modifier may go with. The trailing
    // space after "--controle" must not add an empty name.
    const CommandLineOption options[] = {
        {.name = "--bareme"},
        {.name = "--controle"},
        {.name = "--frais",
         .argument = OptionArgument::Required,
         .argumentName = "MONTANT",
         .modifies = "--bareme"},
        {.name = "--pdf"},
        {.name = "--annee",
         .argument = OptionArgument::Required,
         .argumentName = "AAAA",
         .modifies = "--bareme --controle "},
    };
    using Modifiers = std::map<std::string, std::string, std::less<>>;
    // `modifiers` maps each modifier given to its argument. It is filled even when the line is
    // refused.
    struct Row {
        const char* name;
        std::vector<std::string> parameters;
        const char* option;
        Modifiers modifiers;
        const char* error;
    } rows[] = {
        {"after its option", {"--bareme", "--frais", "12,5"}, "--bareme", {{"--frais", "12,5"}}, ""},
        {"before its option, joined", {"--frais=3", "--bareme"}, "--bareme", {{"--frais", "3"}}, ""},
        {"its option left out", {"--frais", "3"}, "", {{"--frais", "3"}},
         "l'option « --frais » ne va qu'avec « --bareme »"},
        {"beside another option", {"--controle", "--frais", "3"}, "--controle", {{"--frais", "3"}},
         "l'option « --frais » ne va qu'avec « --bareme »"},
        {"given twice", {"--bareme", "--frais", "3", "--frais", "4"}, "--bareme",
         {{"--frais", "3"}}, "l'option « --frais » est donnée deux fois"},
        {"one of several", {"--controle", "--annee", "2025"}, "--controle", {{"--annee", "2025"}}, ""},
        {"beside another", {"--annee", "2025", "--bareme", "--frais", "3"}, "--bareme",
         {{"--annee", "2025"}, {"--frais", "3"}}, ""},
        {"none of several", {"--pdf", "--annee", "2025"}, "--pdf", {{"--annee", "2025"}},
         "l'option « --annee » ne va qu'avec « --bareme » ou « --controle »"},
        {"its argument missing", {"--bareme", "--frais"}, "--bareme", {{"--frais", ""}},
         "l'option « --frais » demande un argument MONTANT"},
    };
    for (const Row& row : rows) {
        const CommandLine line = parseCommandLine(row.parameters, options);
        EXPECT_EQ(line.option, row.option) << row.name;
        EXPECT_EQ(line.modifiers, row.modifiers) << row.name;
        EXPECT_EQ(line.error, row.error) << row.name;
    }
}

// Checks the program's real table. An option either runs a command or modifies others, never both,
// and each one declares its exit codes.
TEST(CommandLine, EveryOptionOfTheProgramRunsACommand) {
    for (const CommandLineOption& option : programOptions()) {
        EXPECT_EQ(option.command == nullptr, !option.modifies.empty()) << option.name;
        EXPECT_FALSE(option.exitCodes.empty()) << option.name;
        // Options taking an argument, optional or required, are given "=x", so that the modifier's
        // recorded value can be checked below.
        const std::string given =
            std::string(option.name) + (option.argument == OptionArgument::None ? "" : "=x");
        // It runs the command of each option it adds to.
        for (const std::string_view name : modifiedOptions(option)) {
            const auto modified =
                std::find_if(programOptions().begin(), programOptions().end(),
                             [&](const CommandLineOption& o) { return o.name == name; });
            ASSERT_NE(modified, programOptions().end()) << option.name << " " << name;
            // Only a required argument needs a value; an optional one is left out.
            const std::string modifiedGiven =
                std::string(name) + (modified->argument == OptionArgument::Required ? "=y" : "");
            // The modified option comes first and the modifier after it. The modified option must
            // be the one chosen, with the modifier recorded beside it.
            const CommandLine line = parseCommandLine({modifiedGiven, given}, programOptions());
            ASSERT_NE(chosenOption(line, programOptions()), nullptr) << option.name << " " << name;
            EXPECT_EQ(chosenOption(line, programOptions())->name, name) << option.name;
            EXPECT_EQ(line.modifiers.at(std::string(option.name)),
                      option.argument == OptionArgument::None ? "" : "x")
                << option.name;
        }
        // A modifier on its own is refused ("ne va qu'avec"), so only options that run a command
        // are tried alone.
        if (!option.modifies.empty()) continue;
        // Compares addresses, so this holds only because programOptions() returns the same storage
        // on each call.
        EXPECT_EQ(chosenOption(parseCommandLine({given}, programOptions()), programOptions()),
                  &option)
            << option.name;
    }
}

}  // namespace
}  // namespace vardo::app
