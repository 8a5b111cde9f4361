/*
 * Decides which file holds the year and cleans up beside it. actualFileName upper-cases and trims
 * the file-name part of a path and adds the INI extension when there is no dot. locateStore picks
 * between the bare and extended store names, so that the store is never the running program's own
 * file and an existing file under the other spelling is still found. yearFolder turns an argument
 * into an absolute, normalized folder ending in '/'. recoveryFileName builds dated names next to
 * the store. removeLeftoverTemporaries deletes temporary files whose writing process no longer
 * runs.
 */
#include "persist/store_location.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ledger/error.h"
#include "ledger/naming.h"
#include "persist/atomic_file.h"
#include "persist/files_folder.h"
#include "persist/messages.h"

namespace vardo {
namespace {

// Spaces and every control character are trimmed.
bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// A path that cannot be stat-ed is never the same file.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// lstat counts a dangling link as existing.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // An empty prefix never matches, so an empty program name cannot match every file.
    if (prefix.empty() || text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The process that wrote a leftover temporary file ("VARDO.INI.tmp4242-Ab12Cd"): its number,
// 0 for a name of older versions without one ("VARDO.INI.tmpAb12Cd"), nothing for any other name.
std::optional<long> leftoverWriter(std::string_view name, std::string_view programName) {
    if (name.size() <= kTemporaryRandomChars) return std::nullopt;
    for (const char c : name.substr(name.size() - kTemporaryRandomChars))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    std::string_view rest = name.substr(0, name.size() - kTemporaryRandomChars);
    long writer = 0;
    if (!rest.empty() && rest.back() == '-') {
        rest.remove_suffix(1);
        // When every character is a digit, find_last_not_of returns npos, and the unsigned
        // arithmetic wraps so that digits equals rest.size().
        const std::size_t digits = rest.size() - rest.find_last_not_of("0123456789") - 1;
        // Counts of 1 to 9 digits always fit std::stol, so it cannot throw here.
        if (digits == 0 || digits > 9) return std::nullopt;
        writer = std::stol(std::string(rest.substr(rest.size() - digits)));
        rest.remove_suffix(digits);
    }
    if (rest.size() < kTemporaryMark.size() ||
        rest.substr(rest.size() - kTemporaryMark.size()) != kTemporaryMark)
        return std::nullopt;
    const std::string_view target = rest.substr(0, rest.size() - kTemporaryMark.size());
    // The target must begin with "vardo" or the program's name, ignoring case.
    if (!startsWithIgnoringCase(target, "vardo") && !startsWithIgnoringCase(target, programName))
        return std::nullopt;
    return writer;
}

// Whether the process still runs (EPERM: it runs as another user).
bool running(long process) {
    // Signal 0 only probes. A writer number of 0, from an older name, counts as not running, so
    // its file is removed.
    return process > 0 && (::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

}  // namespace

std::string actualFileName(const std::string& iniFileName) {
    std::string name = iniFileName;
    // Only the file name is upper-cased: on Linux an upper-cased folder would be another folder.
    const auto slash = name.rfind('/');
    // Only ASCII letters after the last '/' are changed.
    for (std::size_t i = slash == std::string::npos ? 0 : slash + 1; i < name.size(); ++i) {
        if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
    }
    std::size_t begin = 0;
    std::size_t end = name.size();
    while (begin < end && isTrimmed(name[begin])) ++begin;
    while (end > begin && isTrimmed(name[end - 1])) --end;
    // Trimming comes after upper-casing and applies to the whole path.
    name = name.substr(begin, end - begin);
    if (name.find('.') == std::string::npos) name += kIniExtension;
    return name;
}

std::string storeFileName(const std::string& programFolder) {
    return actualFileName(programFolder + std::string(kStoreComponent));
}

std::string locateStore(const std::string& programFolder, const std::string& programPath) {
    const std::string usual = storeFileName(programFolder);
    const std::string bare = programFolder + std::string(kStoreBareName);
    const std::string withExtension = programFolder + std::string(kStoreIniName);
    // When the usual name is the bare one and that file is the program itself, the extended name
    // is used instead.
    if (usual == bare && sameFile(bare, programPath)) return withExtension;
    const std::string other = usual == bare ? withExtension : bare;
    // The other spelling is chosen only when the usual file is absent and the other exists and is
    // not the program.
    if (!exists(usual) && exists(other) && !sameFile(other, programPath)) return other;
    return usual;
}

std::string yearFolder(const std::string& argument) {
    if (argument.empty()) throw Error(std::string(kNoFolderGiven));
    std::filesystem::path folder(argument);
    if (folder.is_relative()) {
        std::error_code unknown;
        const std::filesystem::path working = std::filesystem::current_path(unknown);
        // The argument is reported as the file that could not be opened, along with the system's
        // reason.
        if (unknown) throw Error(cannotOpenFile(argument, unknown.value()));
        folder = working / folder;
    }
    // "/a/b/." and "/a/b/x/.." are "/a/b/": the store's name follows the folder, not the spelling.
    std::string normal = (folder.lexically_normal() / "").lexically_normal().string();
    return normal.back() == '/' ? normal : normal + '/';
}

std::string storeIn(const std::string& folder) {
    std::string program;
    try {
        // On failure the program path stays empty, and sameFile can then never match it.
        program = runningProgramPath();
    } catch (const Error&) {
        // Without the program's own path, the store cannot be mistaken for it anyway.
    }
    return locateStore(folder, program);
}

std::string recoveryFileName(const std::string& storeFile, const std::tm& when, int rank) {
    const auto slash = storeFile.rfind('/');
    std::string name = storeFile.substr(0, slash == std::string::npos ? 0 : slash + 1);
    name += std::string(kRecoveryPrefix) + std::to_string(when.tm_year + 1900) + twoDigits(when.tm_mon + 1) +
            twoDigits(when.tm_mday) + "-" + twoDigits(when.tm_hour) + twoDigits(when.tm_min) +
            twoDigits(when.tm_sec);
    // Rank 1 has no suffix, so the first name carries only the date and time.
    if (rank > 1) name += "-" + std::to_string(rank);
    return name + std::string(kIniExtension);
}

void removeLeftoverTemporaries(const std::string& programFolder, const std::string& programPath) {
    const auto slash = programPath.rfind('/');
    std::string programName = programPath.substr(slash == std::string::npos ? 0 : slash + 1);
    // The program's name is cut at its first dot.
    if (const auto dot = programName.find('.'); dot != std::string::npos) programName.resize(dot);
    DIR* folder = ::opendir(programFolder.c_str());
    // A folder that cannot be opened is left as it is.
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        const std::optional<long> writer = leftoverWriter(name, programName);
        // A name that is not a leftover, or whose writer still runs, is skipped.
        if (!writer || running(*writer)) continue;
        const std::string path = programFolder + name;
        struct stat info {};
        // Only regular files are unlinked; links and folders are left.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(folder);
}

}  // namespace vardo
