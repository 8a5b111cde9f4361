#pragma once
// One writer per year: a window that writes the year holds an advisory lock (flock) on a file in
// the year's folder for as long as it is open. The kernel drops the lock when its process ends,
// however it ends, so a lock left by a dead process is simply taken over. The file names the
// holder (process, machine, time) for the second start's question; it is never deleted, so that
// two starts never lock two different files of the same name.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace vardo {

// The lock file, in the year's folder.
inline constexpr std::string_view kLockName = "Vardo.lock";

// Who holds the year, as the lock file says.
struct LockHolder {
    pid_t process = 0;
    std::string machine;
    std::time_t since = 0;
    bool operator==(const LockHolder&) const = default;
};

// The lock file's one line, and its reading (a line that does not read gives a holder of
// process 0: held all the same, by someone unknown).
std::string lockLine(const LockHolder& holder);
LockHolder parseLockLine(const std::string& line);

// Who holds the year, in words: "processus 4242 sur poste-compta depuis 09:05" (local time;
// "?" for a machine or a time unknown).
std::string lockHolderText(const LockHolder& holder);

// This process, on this machine, now.
LockHolder currentHolder();

class YearLock {
public:
    YearLock() = default;
    ~YearLock();
    YearLock(YearLock&& other) noexcept;
    YearLock& operator=(YearLock&& other) noexcept;

    // Takes the lock of the year kept in folder (ending with '/'), without waiting. Returns the
    // live holder when another process holds it (the lock is then not held). Throws Error when
    // the lock file cannot be made or read.
    std::optional<LockHolder> take(const std::string& folder);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

}  // namespace vardo
