/*
 * Reads and writes the options of one year, kept in per-year sections of the options file.
 * readYearOption tries the year's section, then the plain tools section. writeYearOption and
 * adoptEarlierYearOptions load the file, change it and save it, and each also gives the year's
 * section a vehicle kind through addVehicleKind. Key names are compared with ProfileNameEqual
 * throughout, not as exact text.
 */
#include "persist/year_options.h"

#include <array>
#include <vector>

#include "ledger/error.h"
#include "persist/form_store.h"
#include "persist/ini_file.h"
#include "persist/options.h"

namespace vardo {
namespace {

// The keys that belong to a year; every other key of the tools section stays there.
constexpr std::array<std::string_view, 3> kYearKeys = {kElectricKey, kCostsKey, kVehicleKindKey};

bool isYearKey(std::string_view key) {
    for (std::string_view yearKey : kYearKeys)
        if (ProfileNameEqual{}(key, yearKey)) return true;
    return false;
}

bool hasKey(const IniFile& file, std::string_view section, std::string_view key) {
    for (const std::string& name : file.keyNames(section))
        if (ProfileNameEqual{}(name, key)) return true;
    return false;
}

// A year's section names its vehicle's kind: a car, until the kind can be chosen.
void addVehicleKind(IniFile& file, const std::string& section) {
    if (!hasKey(file, section, kVehicleKindKey))
        file.writeString(section, kVehicleKindKey, kCarKind);
}

// A file that cannot be read acts as an empty one, so a reader gets empty values instead of an
// error.
IniFile loadOptionsFile(const std::string& programFolder) {
    try {
        return IniFile::load(optionsFileName(programFolder));
    } catch (const FileReadError&) {
        return {};
    }
}

}  // namespace

std::string yearOptionsSection(int year) {
    // Year 2026 gives "Outils 2026".
    return std::string(kToolsSection) + " " + std::to_string(year);
}

std::string readYearOption(const std::string& programFolder, int year, std::string_view key) {
    const IniFile file = loadOptionsFile(programFolder);
    const std::string section = yearOptionsSection(year);
    // The year's own key wins even when its value is empty; only a key absent from the year's
    // section falls back to the plain section.
    if (hasKey(file, section, key)) return file.readString(section, key, "");
    return file.readString(kToolsSection, key, "");
}

void writeYearOption(const std::string& programFolder, int year, std::string_view key,
                     const std::string& value) {
    const std::string fileName = optionsFileName(programFolder);
    try {
        IniFile file = IniFile::load(fileName);
        const std::string section = yearOptionsSection(year);
        file.writeString(section, key, protectValue(value));
        addVehicleKind(file, section);
        // The file is saved only when something changed, so writing a value that is already there
        // leaves the file as it was.
        if (file.changed()) file.save(fileName);
    } catch (const std::system_error&) {
        throw Error(formatMessage(std::string(kWriteFailure), fileName));
    }
}

void adoptEarlierYearOptions(const std::string& programFolder, int year) {
    IniFile file = loadOptionsFile(programFolder);
    std::vector<std::pair<std::string, std::string>> kept;
    bool earlier = false;
    // Splits the tools section: the other keys are kept, and any year key marks the earlier
    // layout.
    for (const std::string& name : file.keyNames(kToolsSection)) {
        const std::string value = file.readString(kToolsSection, name, "");
        if (!isYearKey(name)) kept.emplace_back(name, value);
        else earlier = true;
    }
    // Without a year key in the tools section, nothing is written.
    if (!earlier) return;
    const std::string section = yearOptionsSection(year);
    // Example: the tools section holds FraisReels=1200 and the year's section has no FraisReels,
    // so the year gets FraisReels=1200. A year that already has FraisReels keeps its own value.
    for (std::string_view key : kYearKeys)
        if (hasKey(file, kToolsSection, key) && !hasKey(file, section, key))
            file.writeString(section, key, protectValue(file.readString(kToolsSection, key, "")));
    addVehicleKind(file, section);
    // The section keeps its other keys (the export folder), without the year's.
    file.eraseSection(kToolsSection);
    // The kept values were read back as plain text, so they are protected again before being
    // written.
    for (const auto& [name, value] : kept) file.writeString(kToolsSection, name, protectValue(value));
    const std::string fileName = optionsFileName(programFolder);
    try {
        file.save(fileName);
    } catch (const std::system_error&) {
        throw Error(formatMessage(std::string(kWriteFailure), fileName));
    }
}

}  // namespace vardo
