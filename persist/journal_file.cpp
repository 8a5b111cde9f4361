#include "persist/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ledger/error.h"
#include "persist/messages.h"
#include "persist/regular_file.h"

namespace vardo {
namespace {

// What stands at the name, as the error that refuses it; empty for a regular file, a folder or
// nothing.
std::string refusal(const std::string& path, mode_t mode) {
    if (S_ISLNK(mode)) return formatMessage(std::string(kJournalIsLink), path);
    if (S_ISREG(mode) || S_ISDIR(mode)) return {};
    return formatMessage(std::string(kJournalNotRegular), path);
}

void refuseUnlessRegular(const std::string& path, const struct stat& info) {
    if (const std::string why = refusal(path, info.st_mode); !why.empty()) throw Error(why);
}

}  // namespace

void requireJournalFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) refuseUnlessRegular(path, info);
}

std::string readJournalBytes(const std::string& path, bool& missing) {
    requireJournalFile(path);
    try {
        return readWholeFile(path, missing, /*followLinks=*/false);
    } catch (const FileReadError& failure) {
        if (failure.error() == ELOOP) throw Error(formatMessage(std::string(kJournalIsLink), path));
        throw Error(formatMessage(std::string(kJournalUnreadable), path) + ". " +
                    systemReason(failure.error()));
    }
}

int openJournalForAppend(const std::string& path, bool mayCreate, bool& created) {
    requireJournalFile(path);
    created = ::access(path.c_str(), F_OK) != 0;
    // O_NONBLOCK: a FIFO that took the name since the check fails (ENXIO) or opens at once,
    // and is refused below, instead of waiting for a reader.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_APPEND | (mayCreate ? O_CREAT : 0) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY |
            O_CLOEXEC,
        0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) throw Error(formatMessage(std::string(kJournalIsLink), path));
        if (error == ENXIO) throw Error(formatMessage(std::string(kJournalNotRegular), path));
        throw Error(formatMessage(std::string(kWriteFailure), path) + ". " + systemReason(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Error(formatMessage(std::string(kJournalNotRegular), path));
    }
    return fd;
}

}  // namespace vardo
