// The recorder behind SystemCallLog: the linker sends the program's calls to fsync, write and
// the others to the __wrap_ functions below (-Wl,--wrap=…), which pass them on to the C library
// and, while a log lives, note each one with the file it concerns.
#include "system_call_log.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>

extern "C" {
// The C library's own functions, reached under the names that the linker's --wrap option gives
// them; each __wrap_ function below calls its match to do the real work.
ssize_t __real_write(int fd, const void* bytes, size_t count);
int __real_ftruncate(int fd, off_t length);
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);
int __real_link(const char* from, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
int __real_posix_fallocate(int fd, off_t offset, off_t length);
int __real_fchmod(int fd, mode_t mode);
}

namespace vardo::testing {
namespace {

// Whether a SystemCallLog lives. It is atomic because the wrappers read it from any thread without
// taking a lock; the constructor sets it and the destructor clears it.
std::atomic<bool> recording{false};
std::mutex guard;
// The calls noted since the log was made, guarded by `guard`; calls() hands out a copy.
std::vector<SystemCall> record;

// The file a descriptor is open on, as the kernel names it.
std::string pathOfDescriptor(int fd) {
    // "/proc/self/fd/" followed by any int fits well within 64 bytes.
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the returned length builds the string, and one byte is
    // kept spare. On failure, such as a closed descriptor or no /proc, the result is empty and
    // matches no armed path.
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    return length < 0 ? std::string() : std::string(path, static_cast<std::size_t>(length));
}

// The write fault armed by failWritesTo, if any.
struct WriteFault {
    std::string path;
    // Bytes the file may still take; once they are spent, each further write to it fails with
    // `error`.
    std::size_t bytesLeft = 0;
    int error = 0;
    // failuresLeft is counted down at each failing write, and reaching zero disarms the fault. For
    // example, with 2, two writes fail and the third passes whole.
    int failuresLeft = 0;  // 0: the writes fail for good
};
std::optional<WriteFault> writeFault;

// The folder whose flushes hang, until the log goes.
std::mutex stallGuard;
std::condition_variable stallEnded;
std::string stalledFolder;

// Holds an fsync on a descriptor whose path starts with stalledFolder + "/" until the destructor
// clears the folder and notifies. The slash keeps "/a/b" from matching "/a/bc/x", and an fsync of
// the folder's own descriptor is not held.
void waitWhileStalled(int fd) {
    std::unique_lock<std::mutex> lock(stallGuard);
    if (stalledFolder.empty() || pathOfDescriptor(fd).rfind(stalledFolder + "/", 0) != 0) return;
    // The predicate covers spurious wakeups and a clear that happens before the wait starts.
    stallEnded.wait(lock, [] { return stalledFolder.empty(); });
}

// The faults armed by failNext: a call, the file it concerns and its error, each once.
struct CallFault {
    FileCall call;
    std::string path;
    int error;
};
std::vector<CallFault> callFaults;

// The error the call on a file at `path` is to return, or 0 (and the fault is spent).
int injectedError(FileCall call, const std::string& path) {
    const std::lock_guard<std::mutex> lock(guard);
    for (auto fault = callFaults.begin(); fault != callFaults.end(); ++fault) {
        if (fault->call != call || fault->path != path) continue;
        const int error = fault->error;
        callFaults.erase(fault);
        return error;
    }
    return 0;
}

// The steps counted and the one whose fault is armed (0: none).
std::atomic<long> stepCount{0};
std::atomic<long> faultyStep{0};
std::atomic<int> stepError{0};
// Each thread keeps the number its own call got, so afterStep checks that call even if other
// threads count steps in between.
thread_local long currentStep = 0;

// Before a step: counts it; the error it is to fail with, or 0.
int beforeStep() {
    // While no log lives, nothing is counted and nothing fails.
    if (!recording) return 0;
    currentStep = ++stepCount;
    return currentStep == faultyStep ? stepError.load() : 0;
}

// After a step that was carried out: the kill armed on it.
void afterStep() {
    // A step armed with error 0 means the call is carried out, and then the process ends at once
    // through _exit. Destructors and atexit handlers are skipped, which leaves the files as a kill
    // would.
    if (recording && currentStep == faultyStep && stepError == 0) ::_exit(0);
}

// How many of `count` bytes a write to `fd` may write; -1 (errno set) when it fails outright.
ssize_t allowedBytes(int fd, size_t count) {
    const std::lock_guard<std::mutex> lock(guard);
    if (!writeFault || pathOfDescriptor(fd) != writeFault->path) return static_cast<ssize_t>(count);
    // Once the budget is spent, the write fails. For example, failWritesTo(p, 10, ENOSPC, 1) with
    // two writes of 8 bytes gives 8, then a short write of 2; a third write fails with ENOSPC and
    // disarms the fault.
    if (writeFault->bytesLeft == 0) {
        errno = writeFault->error;
        if (writeFault->failuresLeft > 0 && --writeFault->failuresLeft == 0) writeFault.reset();
        return -1;
    }
    const std::size_t allowed = std::min(count, writeFault->bytesLeft);
    writeFault->bytesLeft -= allowed;
    return static_cast<ssize_t>(allowed);
}

// A name as the kernel would give it back: its folder resolved, the last part kept, so that a
// rename's names compare with the descriptors' paths.
std::string resolvedName(const char* name) {
    // Only the folder goes through canonical, because the source of a rename is gone afterwards
    // and its target may not exist before. If the folder cannot be resolved, the error is ignored
    // and the lexically normal absolute path is used.
    const std::filesystem::path path = std::filesystem::absolute(name);
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::canonical(path.parent_path(), ignored);
    return folder.empty() ? path.lexically_normal().string() : (folder / path.filename()).string();
}

void note(SystemCall call) {
    const std::lock_guard<std::mutex> lock(guard);
    record.push_back(std::move(call));
}

// The result is passed through, so a wrapper can note a real call and return its value in one
// expression.
int onDescriptor(FileCall kind, int fd, int result) {
    if (recording) note({kind, fd, pathOfDescriptor(fd), {}, result});
    return result;
}

const char* nameOf(FileCall call) {
    switch (call) {
    case FileCall::Write: return "write";
    case FileCall::Truncate: return "ftruncate";
    case FileCall::Fsync: return "fsync";
    case FileCall::Fdatasync: return "fdatasync";
    case FileCall::Close: return "close";
    case FileCall::Rename: return "rename";
    case FileCall::Link: return "link";
    case FileCall::Reserve:
        return "posix_fallocate";
    case FileCall::Chmod:
        return "fchmod";
    }
    // Reached only by a value outside the listed enumerators.
    return "?";
}

// Only a successful flush counts: a failed fsync leaves the file's bytes unflushed.
bool isFlush(const SystemCall& call) {
    return (call.call == FileCall::Fsync || call.call == FileCall::Fdatasync) && call.result == 0;
}
bool isChange(const SystemCall& call) {
    // Writes are noted as 0 or -1 rather than as a byte count, so `>= 0` means success.
    return (call.call == FileCall::Write || call.call == FileCall::Truncate) && call.result >= 0;
}
bool isPlacing(const SystemCall& call) {
    return (call.call == FileCall::Rename || call.call == FileCall::Link) && call.result == 0;
}

// Walks the calls, keeping which files hold bytes not yet flushed; a file that is renamed
// takes its state to its new name.
template <typename OnPlacing, typename OnClose>
std::set<std::string> followUnflushed(const std::vector<SystemCall>& calls, OnPlacing onPlacing,
                                      OnClose onClose) {
    // The checks run in order for each call. A link leaves the state with the source, and its new
    // name starts clean. A rename moves a dirty state to its target, while a clean rename adds
    // nothing.
    std::set<std::string> unflushed;
    for (const SystemCall& call : calls) {
        if (isChange(call)) unflushed.insert(call.path);
        if (isFlush(call)) unflushed.erase(call.path);
        if (call.call == FileCall::Close) onClose(call, unflushed.count(call.path) > 0);
        if (isPlacing(call)) {
            const bool dirty = unflushed.count(call.path) > 0;
            onPlacing(call, dirty);
            if (call.call == FileCall::Rename && dirty) {
                unflushed.erase(call.path);
                unflushed.insert(call.target);
            }
        }
    }
    return unflushed;
}

}  // namespace

// Counters and the record are reset under the lock before recording turns on. Armed faults are not
// touched here; the destructor clears them. stepError is left as it was, but faultyStep 0 keeps it
// unused.
SystemCallLog::SystemCallLog() {
    const std::lock_guard<std::mutex> lock(guard);
    stepCount = 0;
    faultyStep = 0;
    record.clear();
    recording = true;
}

// Stalled flushes are released first, so threads blocked in fsync can finish before recording
// stops and the faults are dropped.
SystemCallLog::~SystemCallLog() {
    {
        const std::lock_guard<std::mutex> lock(stallGuard);
        stalledFolder.clear();
    }
    stallEnded.notify_all();
    recording = false;
    const std::lock_guard<std::mutex> lock(guard);
    record.clear();
    writeFault.reset();
    callFaults.clear();
}

void SystemCallLog::failNext(FileCall call, const std::string& path, int error) {
    const std::lock_guard<std::mutex> lock(guard);
    callFaults.push_back({call, path, error});
}

void SystemCallLog::failWritesTo(const std::string& path, std::size_t bytes, int error,
                                 int failures) {
    const std::lock_guard<std::mutex> lock(guard);
    writeFault = WriteFault{path, bytes, error, failures};
}

// The error is stored before the step number, so a step that matches the new number never reads
// the previous error.
void SystemCallLog::faultAtStep(long number, int error) {
    stepError = error;
    faultyStep = number;
}

long SystemCallLog::steps() const {
    return stepCount;
}

void SystemCallLog::stallFlushesUnder(const std::string& folder) {
    const std::lock_guard<std::mutex> lock(stallGuard);
    stalledFolder = folder;
}

std::vector<SystemCall> SystemCallLog::calls() const {
    const std::lock_guard<std::mutex> lock(guard);
    return record;
}

// The targets of successful renames and links, in call order.
std::vector<std::string> SystemCallLog::placedFiles() const {
    std::vector<std::string> placed;
    for (const SystemCall& call : calls())
        if (isPlacing(call)) placed.push_back(call.target);
    return placed;
}

// One message for each successful rename or link whose source still held unflushed bytes at that
// moment.
std::vector<std::string> filesPlacedBeforeFlushed(const std::vector<SystemCall>& calls) {
    std::vector<std::string> faults;
    followUnflushed(
        calls,
        [&](const SystemCall& call, bool dirty) {
            if (dirty)
                faults.push_back(std::string(nameOf(call.call)) + " puts " + call.path + " in place as " +
                                 call.target + " before its bytes are flushed");
        },
        [](const SystemCall&, bool) {});
    return faults;
}

// Files closed while dirty are reported first. Then each file still dirty at the end is reported,
// unless it was already reported at its close. A close does not clear the state, so the same path
// would otherwise be reported twice.
std::vector<std::string> filesClosedUnflushed(const std::vector<SystemCall>& calls) {
    std::vector<std::string> faults;
    const std::set<std::string> left = followUnflushed(
        calls, [](const SystemCall&, bool) {},
        [&](const SystemCall& call, bool dirty) {
            if (dirty) faults.push_back(call.path + " is closed with bytes not flushed");
        });
    for (const std::string& path : left) {
        const std::string closed = path + " is closed with bytes not flushed";
        bool told = false;
        for (const std::string& fault : faults) told = told || fault == closed;
        if (!told) faults.push_back(path + " is left with bytes not flushed");
    }
    return faults;
}

// Each placement needs a later successful flush of the target's folder. For example, a rename to
// /s/p/VARDO.INI needs an fsync on a descriptor whose /proc path is /s/p. Both sides are resolved
// paths, so they compare.
std::vector<std::string> foldersUnflushedAfterPlacing(const std::vector<SystemCall>& calls) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!isPlacing(calls[i])) continue;
        const std::string folder = std::filesystem::path(calls[i].target).parent_path().string();
        bool flushed = false;
        for (std::size_t later = i + 1; later < calls.size() && !flushed; ++later)
            flushed = isFlush(calls[later]) && calls[later].path == folder;
        if (!flushed) faults.push_back(folder + " is not flushed after " + calls[i].target + " is put in place");
    }
    return faults;
}

// One line per call, for example "rename(/s/p/VARDO.INI.tmpAb12Cd -> /s/p/VARDO.INI) = 0" or
// "write(3 /s/p/x) = 0". The descriptor is left out when it is -1, as for renames and links.
std::string describe(const std::vector<SystemCall>& calls) {
    std::string text;
    for (const SystemCall& call : calls) {
        text += std::string(nameOf(call.call)) + "(" + (call.fd >= 0 ? std::to_string(call.fd) + " " : "") +
                call.path + (call.target.empty() ? "" : " -> " + call.target) + ") = " +
                std::to_string(call.result) + "\n";
    }
    return text;
}

}  // namespace vardo::testing

using vardo::testing::FileCall;

namespace {

// A step that is to fail: noted, errno set, -1.
int failedStep(FileCall kind, int fd, int error) {
    // errno is set after the note, because noting calls readlink and takes locks, and either could
    // overwrite it.
    vardo::testing::onDescriptor(kind, fd, -1);
    errno = error;
    return -1;
}

}  // namespace

extern "C" {

// The step is counted first, and an error armed on it fails the write with nothing written. The
// byte cap of failWritesTo then applies, but only while recording. Writes failed in either way
// skip afterStep, so a kill armed on them never fires.
ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
    if (const int error = vardo::testing::beforeStep())
        return failedStep(FileCall::Write, fd, error);
    const ssize_t allowed = vardo::testing::recording ? vardo::testing::allowedBytes(fd, count)
                                                      : static_cast<ssize_t>(count);
    if (allowed < 0) {
        // errno is saved across onDescriptor, which may change it.
        const int error = errno;
        vardo::testing::onDescriptor(FileCall::Write, fd, -1);
        errno = error;
        return -1;
    }
    const ssize_t written = __real_write(fd, bytes, static_cast<size_t>(allowed));
    vardo::testing::onDescriptor(FileCall::Write, fd, written < 0 ? -1 : 0);
    vardo::testing::afterStep();
    return written;
}

int __wrap_ftruncate(int fd, off_t length) {
    if (const int error = vardo::testing::beforeStep())
        return failedStep(FileCall::Truncate, fd, error);
    const int result =
        vardo::testing::onDescriptor(FileCall::Truncate, fd, __real_ftruncate(fd, length));
    vardo::testing::afterStep();
    return result;
}

int __wrap_fsync(int fd) {
    // The stall comes before the step is counted, so a held fsync takes its step number only after
    // it is released.
    if (vardo::testing::recording) vardo::testing::waitWhileStalled(fd);
    if (const int error = vardo::testing::beforeStep())
        return failedStep(FileCall::Fsync, fd, error);
    const int result = vardo::testing::onDescriptor(FileCall::Fsync, fd, __real_fsync(fd));
    vardo::testing::afterStep();
    return result;
}

int __wrap_fdatasync(int fd) {
    // Unlike fsync, fdatasync is never held by stallFlushesUnder.
    if (const int error = vardo::testing::beforeStep())
        return failedStep(FileCall::Fdatasync, fd, error);
    const int result = vardo::testing::onDescriptor(FileCall::Fdatasync, fd, __real_fdatasync(fd));
    vardo::testing::afterStep();
    return result;
}

// The path is read before the descriptor goes.
int __wrap_close(int fd) {
    // A close is not a step, so faultAtStep cannot reach it. Its path is read first because the
    // /proc entry goes with the descriptor. An injected error replaces the result after the real
    // close, so the descriptor is gone even when failure is reported.
    if (!vardo::testing::recording) return __real_close(fd);
    std::string path = vardo::testing::pathOfDescriptor(fd);
    int result = __real_close(fd);
    if (const int error = vardo::testing::injectedError(FileCall::Close, path)) {
        errno = error;
        result = -1;
    }
    vardo::testing::note({FileCall::Close, fd, std::move(path), {}, result});
    return result;
}

int __wrap_fchmod(int fd, mode_t mode) {
    if (!vardo::testing::recording) return __real_fchmod(fd, mode);
    std::string path = vardo::testing::pathOfDescriptor(fd);
    // The real fchmod runs and an injected error replaces its result. Because the fault is matched
    // by folder, failNext(Chmod, folder, e) hits the first fchmod of any file directly in that
    // folder. This is not a step.
    int result = __real_fchmod(fd, mode);
    // A temporary file's name is not known in advance: its folder stands for it.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (const int error = vardo::testing::injectedError(FileCall::Chmod, folder)) {
        errno = error;
        result = -1;
    }
    vardo::testing::note({FileCall::Chmod, fd, std::move(path), {}, result});
    return result;
}

int __wrap_rename(const char* from, const char* to) {
    // Both names are resolved before the rename. A step failure is noted with -1 and skips the
    // real rename.
    if (!vardo::testing::recording) return __real_rename(from, to);
    std::string path = vardo::testing::resolvedName(from);
    std::string target = vardo::testing::resolvedName(to);
    if (const int error = vardo::testing::beforeStep()) {
        vardo::testing::note({FileCall::Rename, -1, std::move(path), std::move(target), -1});
        errno = error;
        return -1;
    }
    const int result = __real_rename(from, to);
    vardo::testing::note({FileCall::Rename, -1, std::move(path), std::move(target), result});
    vardo::testing::afterStep();
    return result;
}

int __wrap_link(const char* from, const char* to) {
    // Same shape as rename: a counted step, noted with both resolved names.
    if (!vardo::testing::recording) return __real_link(from, to);
    std::string path = vardo::testing::resolvedName(from);
    std::string target = vardo::testing::resolvedName(to);
    if (const int error = vardo::testing::beforeStep()) {
        vardo::testing::note({FileCall::Link, -1, std::move(path), std::move(target), -1});
        errno = error;
        return -1;
    }
    const int result = __real_link(from, to);
    vardo::testing::note({FileCall::Link, -1, std::move(path), std::move(target), result});
    vardo::testing::afterStep();
    return result;
}

// Returns the error number, as posix_fallocate does, rather than setting errno.
int __wrap_posix_fallocate(int fd, off_t offset, off_t length) {
    // A step error comes before a failNext fault. Either one skips the real call and afterStep,
    // and the error number is returned while the note records -1.
    if (!vardo::testing::recording) return __real_posix_fallocate(fd, offset, length);
    int injected = vardo::testing::beforeStep();
    if (injected == 0)
        injected =
            vardo::testing::injectedError(FileCall::Reserve, vardo::testing::pathOfDescriptor(fd));
    const int result = injected != 0 ? injected : __real_posix_fallocate(fd, offset, length);
    vardo::testing::onDescriptor(FileCall::Reserve, fd, result == 0 ? 0 : -1);
    if (injected == 0) vardo::testing::afterStep();
    return result;
}

// Only names relative to the working folder or absolute ones, as the program passes them.
int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    // Only calls relative to the working folder are counted and noted, as a Rename, so
    // followUnflushed treats them like rename. The flags are passed through unchanged.
    if (!vardo::testing::recording || fromFolder != AT_FDCWD || toFolder != AT_FDCWD)
        return __real_renameat2(fromFolder, from, toFolder, to, flags);
    std::string path = vardo::testing::resolvedName(from);
    std::string target = vardo::testing::resolvedName(to);
    if (const int error = vardo::testing::beforeStep()) {
        vardo::testing::note({FileCall::Rename, -1, std::move(path), std::move(target), -1});
        errno = error;
        return -1;
    }
    const int result = __real_renameat2(fromFolder, from, toFolder, to, flags);
    vardo::testing::note({FileCall::Rename, -1, std::move(path), std::move(target), result});
    vardo::testing::afterStep();
    return result;
}

}  // extern "C"
