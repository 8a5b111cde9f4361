/*
 * Reads the parameters after the program's name against a table of options into a CommandLine: at
 * most one main option with its argument, any modifiers with theirs, and a debug flag.
 * parseCommandLine stops at the first mistake and words it in French in `error`. Once every
 * parameter is read, each modifier given is checked against the options its `modifies` names, as
 * modifiedOptions splits them. The errors share one guillemet quoting, and usageText lays the
 * table out in aligned columns.
 */
#include "app/cli/command_line.h"

#include <algorithm>
#include <cctype>

namespace vardo::app {
namespace {

// Compares the whole parameter after lowering each byte, so "/Debug" counts but "-debug=1" does
// not.
bool isDebugSwitch(std::string_view parameter) {
    std::string lower(parameter);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "-debug" || lower == "/debug";
}

// Exact, case-sensitive name match; nullptr when the table has no such name.
const CommandLineOption* findOption(std::span<const CommandLineOption> options,
                                    std::string_view name) {
    for (const CommandLineOption& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

std::string quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

// "« --bareme »", or "« --controle », « --verifier » ou « --pdf »".
std::string quotedList(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " ou " : ", ";
        text += quoted(names[i]);
    }
    return text;
}

std::string usageLine(std::string_view name, std::string_view argument,
                      std::string_view description) {
    std::string left = "  " + std::string(name);
    if (!argument.empty()) left += " " + std::string(argument);
    // Pads to column 24 so the descriptions line up, keeping at least two spaces after a longer
    // left part: "  --help" (8 characters) grows to 24, and a 30-character left part grows to 32.
    left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
    return left + std::string(description) + "\n";
}

}  // namespace

std::vector<std::string_view> modifiedOptions(const CommandLineOption& option) {
    std::vector<std::string_view> names;
    std::string_view rest = option.modifies;
    // A space at the start or two in a row give space == 0 and add no empty name; a trailing
    // space, as in a list ending "--importer ", empties rest and ends the loop.
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        if (space != 0) names.push_back(rest.substr(0, space));
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return names;
}

CommandLine parseCommandLine(const std::vector<std::string>& parameters,
                             std::span<const CommandLineOption> options) {
    CommandLine line;
    std::vector<const CommandLineOption*> modifiers;
    for (std::size_t i = 0; i < parameters.size() && line.error.empty(); ++i) {
        const std::string& parameter = parameters[i];
        // Taken wherever it stands; only a required argument can take a switch that directly
        // follows its option as its value.
        if (isDebugSwitch(parameter)) {
            line.debug = true;
            continue;
        }
        const auto equals = parameter.find('=');
        const std::string name = parameter.substr(0, equals);
        // Only a "--" parameter is looked up, by its part before any "=": "--annee=2023" is looked
        // up as "--annee".
        const CommandLineOption* option = parameter.rfind("--", 0) == 0 ? findOption(options, name) : nullptr;
        if (option == nullptr) {
            line.error = (parameter.rfind('-', 0) == 0 ? "option inconnue "
                                                       : "paramètre inattendu ") +
                         quoted(parameter);
            break;
        }
        const bool modifier = !option->modifies.empty();
        // Each modifier may be given only once.
        if (modifier && line.modifiers.contains(option->name)) {
            line.error = "l'option " + quoted(option->name) + " est donnée deux fois";
            break;
        }
        // A second main option is refused, even when it repeats the first.
        if (!modifier && !line.option.empty()) {
            line.error = "une seule option à la fois : " + quoted(line.option) + " et " +
                         quoted(option->name);
            break;
        }
        std::optional<std::string> argument;
        if (equals != std::string::npos) {
            if (option->argument == OptionArgument::None) {
                // No break here: the option is still recorded below, and the loop condition then
                // ends the parse on this error.
                line.error = "l'option " + quoted(option->name) + " ne prend pas d'argument";
            } else {
                argument = parameter.substr(equals + 1);
            }
        } else {
            // An optional argument takes the next parameter only if it has no leading dash and is
            // no debug switch, so "/debug" stays a switch; a required one takes the next parameter
            // whatever it is.
            const bool nextIsValue = i + 1 < parameters.size() &&
                                     parameters[i + 1].rfind('-', 0) != 0 &&
                                     !isDebugSwitch(parameters[i + 1]);
            if (option->argument == OptionArgument::Required) {
                if (i + 1 >= parameters.size()) {
                    line.error = "l'option " + quoted(option->name) + " demande un argument " +
                                 std::string(option->argumentName);
                } else {
                    argument = parameters[++i];
                }
            } else if (option->argument == OptionArgument::Optional && nextIsValue) {
                argument = parameters[++i];
            }
        }
        if (modifier) {
            modifiers.push_back(option);
            // A modifier without an argument is stored with "", so only its presence counts;
            // "--name=" gives an empty argument rather than none.
            line.modifiers.emplace(option->name, argument.value_or(""));
        } else {
            line.option = option->name;
            line.argument = argument;
        }
    }
    // Checked after all parameters so that a modifier may come before its main option; with no
    // main option, the empty line.option is in no list and the modifier fails. Only the first
    // failure is reported.
    for (const CommandLineOption* modifier : modifiers) {
        if (!line.error.empty()) break;
        const std::vector<std::string_view> modified = modifiedOptions(*modifier);
        if (std::find(modified.begin(), modified.end(), line.option) == modified.end())
            line.error = "l'option " + quoted(modifier->name) + " ne va qu'avec " +
                         quotedList(modified);
    }
    return line;
}

const CommandLineOption* chosenOption(const CommandLine& line,
                                      std::span<const CommandLineOption> options) {
    return line.option.empty() ? nullptr : findOption(options, line.option);
}

std::string usageText(std::span<const CommandLineOption> options, std::string_view filesFolder) {
    std::string text =
        "Utilisation : vardo [OPTION]\n"
        "Carnet kilométrique d'un véhicule et coefficient d'utilisation professionnelle.\n"
        "Sans option, ouvre la fenêtre du programme.\n"
        "\n"
        "Options :\n";
    for (const CommandLineOption& option : options) {
        std::string shown(option.argumentName);
        // An optional argument shows in brackets, as "[DOSSIER]"; an empty argumentName leaves the
        // name alone on its line.
        if (option.argument == OptionArgument::Optional) shown = "[" + shown + "]";
        text += usageLine(option.name, shown, option.description);
    }
    text += usageLine(kDebugSwitch, "", kDebugSwitchDescription);
    text += "\nDossier des fichiers : " + std::string(filesFolder) + "\n";
    return text;
}

}  // namespace vardo::app
