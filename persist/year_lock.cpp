/*
 * Takes and describes the lock on a year. take opens the lock file and tries flock without
 * waiting. It then either writes this process's line into the file, or reads the holder's line
 * back through readLine and parseLockLine. The descriptor in fd_ is the lock itself: release, the
 * destructor and move assignment close it, and moves hand it over, leaving -1 behind.
 */
#include "persist/year_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <sstream>

#include "ledger/error.h"
#include "persist/messages.h"

namespace vardo {
namespace {

constexpr std::size_t kMaxLockLine = 512;

// pread reads from offset 0, so the descriptor's position does not matter. Only the first 512
// bytes are seen, and the text stops at the first newline; an empty or unreadable file gives "".
std::string readLine(int fd) {
    char buffer[kMaxLockLine];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return {};
    std::string line(buffer, static_cast<std::size_t>(got));
    return line.substr(0, line.find('\n'));
}

}  // namespace

std::string lockLine(const LockHolder& holder) {
    return std::to_string(holder.process) + ' ' + holder.machine + ' ' +
           std::to_string(holder.since) + '\n';
}

LockHolder parseLockLine(const std::string& line) {
    std::istringstream in(line);
    LockHolder holder;
    long long process = 0;
    long long since = 0;
    // A missing part, or a process outside 1 to INT_MAX, gives the default holder with process 0.
    if (!(in >> process >> holder.machine >> since) || process <= 0 || process > INT_MAX)
        return {};
    holder.process = static_cast<pid_t>(process);
    holder.since = static_cast<std::time_t>(since);
    return holder;
}

std::string lockHolderText(const LockHolder& holder) {
    // Stays "?" when the time cannot be converted to local time.
    char since[16] = "?";
    std::tm when{};
    if (localtime_r(&holder.since, &when)) std::strftime(since, sizeof since, "%H:%M", &when);
    return "processus " + std::to_string(holder.process) + " sur " +
           (holder.machine.empty() ? std::string("?") : holder.machine) + " depuis " + since;
}

LockHolder currentHolder() {
    // gethostname is given one byte less than the buffer, so the zeroed last byte still ends the
    // name when it is truncated.
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, sizeof name - 1);
    return {::getpid(), name[0] ? name : "?", std::time(nullptr)};
}

YearLock::~YearLock() {
    release();
}

YearLock::YearLock(YearLock&& other) noexcept : fd_(other.fd_) {
    // The source is left without a descriptor, so its destructor closes nothing.
    other.fd_ = -1;
}

YearLock& YearLock::operator=(YearLock&& other) noexcept {
    if (this != &other) {
        // The lock this object held before is dropped first.
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

std::optional<LockHolder> YearLock::take(const std::string& folder) {
    // Taking the lock again first drops any lock this object already holds.
    release();
    const std::string path = folder + std::string(kLockName);
    // Never a link nor a FIFO: the lock names a regular file of the folder.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) throw Error(cannotCreateFile(path, errno));
    // With LOCK_NB, a lock held elsewhere fails with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // Only a lock held elsewhere has a holder to read, and the line is read before the
        // descriptor is closed.
        const std::string line = error == EWOULDBLOCK ? readLine(fd) : std::string{};
        ::close(fd);
        if (error != EWOULDBLOCK) throw Error(cannotCreateFile(path, error));
        // A line that cannot be parsed still reports the lock as held, by process 0.
        return parseLockLine(line);
    }
    // Ours now: the line names us, whoever held it before.
    const std::string line = lockLine(currentHolder());
    // The file is emptied before writing, so a longer line from a former holder leaves no tail.
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size())) {
        const int error = errno;
        ::close(fd);
        throw Error(cannotCreateFile(path, error));
    }
    // fd_ is set only once the line is written, so any failure before it leaves nothing held.
    fd_ = fd;
    return std::nullopt;
}

void YearLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // the lock goes with the last descriptor
    fd_ = -1;
}

}  // namespace vardo
