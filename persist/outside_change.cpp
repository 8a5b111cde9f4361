/*
 * Writes dated copies under names that no file holds yet. It also watches the store through a
 * stamp of device, inode, size and change time. StoreWatch::remember records the stamp and bytes
 * after each read or write. look compares the stamp before rereading, and flags bytes that differ
 * from the remembered ones. note and take pass the copies made from one thread to the other, all
 * under one mutex.
 */
#include "persist/outside_change.h"

#include <sys/stat.h>

#include <utility>

#include "ledger/error.h"
#include "persist/atomic_file.h"
#include "persist/messages.h"
#include "persist/regular_file.h"

namespace vardo {
namespace {

// Names with ranks 1 to 99 are tried before keepBeside gives up.
constexpr int kMaxRank = 99;

// Meant for 0 to 99, so 7 gives "07".
std::string twoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

}  // namespace

std::string keepBeside(const std::string& folder, std::string_view prefix, std::string_view extension,
                       const std::tm& when, std::string_view bytes) {
    const std::string stem = std::string(prefix) + std::to_string(when.tm_year + 1900) +
                             twoDigits(when.tm_mon + 1) + twoDigits(when.tm_mday) + "-" +
                             twoDigits(when.tm_hour) + twoDigits(when.tm_min) + twoDigits(when.tm_sec);
    std::string name;
    for (int rank = 1; rank <= kMaxRank; ++rank) {
        // Rank 1 adds nothing; rank 3 adds "-3" before the extension.
        name = stem + (rank > 1 ? "-" + std::to_string(rank) : std::string{}) + std::string(extension);
        try {
            // A false result means the name is taken, so the next rank is tried; a write error
            // stops the search.
            if (writeNewFileAtomically(folder + name, bytes)) return name;
        } catch (const FileWriteError&) {
            break;
        }
    }
    // The message names the last name tried.
    throw Error(formatMessage(std::string(kWriteFailure), folder + name));
}

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    // The change time in nanoseconds, which is seconds times 1e9 plus the nanosecond part.
    return FileStamp{info.st_dev, info.st_ino, info.st_size,
                     std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void StoreWatch::remember(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    known_ = true;
    stamp_ = stampOf(path);
    // No bytes are kept for a missing file, so a file created later compares as changed.
    bytes_ = stamp_ ? std::move(bytes) : std::string{};
}

StoreWatch::Now StoreWatch::look(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const std::optional<FileStamp> stamp = stampOf(path);
    // With the stamp unchanged, the remembered bytes are returned without reading the file.
    if (known_ && stamp == stamp_) return {bytes_, false};
    bool missing = false;
    Now now{readWholeFile(path, missing), false};
    // Unknown before (no load): nothing to compare with.
    now.outside = known_ && !missing && now.bytes != bytes_;
    return now;
}

void StoreWatch::note(OutsideChange change) {
    std::lock_guard lock(mutex_);
    changes_.push_back(std::move(change));
}

std::vector<OutsideChange> StoreWatch::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(changes_, {});
}

}  // namespace vardo
