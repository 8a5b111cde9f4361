/*
 * Reads and writes the tools' remembered options. Per-year values (electric, vehicle kind, costs)
 * go through readYearOption and writeYearOption under their own keys. The export folder is read
 * and written directly in the options file's tools section through IniFile. Reads fall back to a
 * default instead of failing, while writes report failure as Error.
 */
#include "tools/tool_options.h"

#include "ledger/error.h"
#include "persist/form_store.h"
#include "persist/ini_file.h"
#include "persist/options.h"
#include "tools/costs_comparison.h"

namespace vardo {

bool readElectric(const std::string& programFolder, int year) {
    // Only the exact text "1" counts as electric, so any other stored text reads as not electric.
    return readYearOption(programFolder, year, kElectricKey) == "1";
}

std::string readExportFolder(const std::string& programFolder) {
    try {
        return IniFile::load(optionsFileName(programFolder))
            .readString(kToolsSection, kExportFolderKey, "");
    } catch (const FileReadError&) {
        // An options file that cannot be read gives an empty folder.
        return {};
    }
}

std::string readVehicleKind(const std::string& programFolder, int year) {
    const std::string kind = readYearOption(programFolder, year, kVehicleKindKey);
    // An unknown non-empty word is returned as it is; only readYearVehicleKind turns it into a
    // car.
    return kind.empty() ? std::string(kCarKind) : kind;
}

VehicleKind readYearVehicleKind(const std::string& programFolder, int year) {
    return vehicleKindNamed(readVehicleKind(programFolder, year)).value_or(VehicleKind::Car);
}

std::optional<std::int64_t> readCosts(const std::string& programFolder, int year) {
    try {
        return readEuros(readYearOption(programFolder, year, kCostsKey));
    } catch (const Error&) {
        // Any Error from reading or converting the amount gives no costs.
        return std::nullopt;
    }
}

void writeElectric(const std::string& programFolder, int year, bool electric) {
    writeYearOption(programFolder, year, kElectricKey, electric ? "1" : "0");
}

void writeVehicleKind(const std::string& programFolder, int year, VehicleKind kind) {
    writeYearOption(programFolder, year, kVehicleKindKey, std::string(vehicleKindName(kind)));
}

void writeExportFolder(const std::string& programFolder, const std::string& folder) {
    const std::string fileName = optionsFileName(programFolder);
    try {
        IniFile file = IniFile::load(fileName);
        file.writeString(kToolsSection, kExportFolderKey, protectValue(folder));
        // Saving only when the value differs leaves the file untouched when the folder is
        // unchanged.
        if (file.changed()) file.save(fileName);
    } catch (const std::system_error&) {
        // A std::system_error from loading or saving becomes an Error naming the options file.
        throw Error(formatMessage(std::string(kWriteFailure), fileName));
    }
}

void writeCosts(const std::string& programFolder, int year, std::optional<std::int64_t> cents) {
    // No amount writes an empty string.
    writeYearOption(programFolder, year, kCostsKey, cents ? plainEuros(*cents) : std::string());
}

}  // namespace vardo
