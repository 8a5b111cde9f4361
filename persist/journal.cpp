#include "persist/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "ledger/error.h"
#include "persist/folder_flush.h"
#include "persist/journal_file.h"
#include "persist/messages.h"
#include "persist/regular_file.h"
#include "persist/sha256.h"
#include "persist/file_names.h"

namespace vardo {
namespace {

std::string writeFailure(const std::string& path, int error) {
    return formatMessage(std::string(kWriteFailure), path) + ". " + systemReason(error);
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw Error(writeFailure(path, errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Cuts the file back to its whole lines, flushed, unless it no longer has the length it had
// when read (lines appended since): then nothing is cut and false says to read it again.
bool cutTail(const std::string& path, std::size_t lengthRead, std::size_t wholeBytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw Error(writeFailure(path, errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Error(formatMessage(std::string(kJournalNotRegular), path));
    }
    if (static_cast<std::size_t>(info.st_size) != lengthRead) {
        ::close(fd);
        return false;
    }
    const bool done = ::ftruncate(fd, static_cast<off_t>(wholeBytes)) == 0 && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!done) throw Error(writeFailure(path, error));
    return true;
}

// The cut tail as the repair entry quotes it: enough to recognise it, never a line longer than
// the journal's own.
std::string quotedTail(const std::string& tail) {
    constexpr std::size_t kQuoted = 200;
    return tail.size() <= kQuoted ? tail : tail.substr(0, kQuoted) + "…";
}

constexpr std::string_view kFirstLineStart = R"({"n":1,)";

}  // namespace

bool Journal::stillOurs() {
    const std::optional<FileStamp> now = stampOf(path_);
    if (!now) {
        // Not there: about to be made by lines that begin a chain, or deleted under us.
        if (std::string_view(pending_).starts_with(kFirstLineStart)) return true;
        ours_.reset();
        startAgain({std::string(path_.substr(path_.rfind('/') + 1)), {}, {}});
        return true;
    }
    if (!ours_ && madeByUs()) ours_ = now;
    if (ours_ && now->device == ours_->device && now->inode == ours_->inode) return true;
    // Another file in its place: kept whole under a name of its own before a line is written.
    OutsideChange change{path_.substr(path_.rfind('/') + 1), {}, {}};
    try {
        bool missing = false;
        const std::string bytes = readWholeFile(path_, missing);
        const std::time_t moment = copyClock();
        std::tm when{};
        ::localtime_r(&moment, &when);
        const std::string folder = path_.substr(0, path_.rfind('/') + 1);
        change.copy = keepBeside(folder, kJournalConflictPrefix, kJournalExtension, when, bytes);
        change.fingerprint = sha256Hex(bytes);
        if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return false;
    } catch (const std::exception&) {
        return false;  // tried again at the next write
    }
    ours_.reset();
    startAgain(change);
    return true;
}

// A file this journal made itself ends with the last line it handed out (or is still empty).
bool Journal::madeByUs() const {
    bool missing = false;
    std::string bytes;
    try {
        bytes = readWholeFile(path_, missing);
    } catch (const std::exception&) {
        return false;
    }
    if (bytes.empty()) return true;
    if (bytes.back() != '\n' || handedOut_.empty()) return false;
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return sha256Hex(std::string_view(bytes).substr(from, bytes.size() - 1 - from)) == handedOut_;
}

// The waiting entries are chained again after a first entry that records the conflict and sets
// the inputs as they stood before them, so the new file holds a whole chain of its own.
void Journal::startAgain(const OutsideChange& change) {
    std::vector<JournalEntry> waiting;
    for (std::size_t start = 0; start < pending_.size();) {
        const std::size_t end = pending_.find('\n', start);
        waiting.push_back(parseJournalLine(std::string_view(pending_).substr(start, end - start)));
        start = end + 1;
    }
    JournalValues before = values_;
    for (auto entry = waiting.rbegin(); entry != waiting.rend(); ++entry)
        for (const JournalChange& c : entry->changes) before[c.key] = c.before;
    pending_.clear();
    sequence_ = 0;
    fingerprint_ = kNoPreviousLine;
    JournalEntry head;
    head.event = JournalEvent::Conflict;
    head.file = change.file;
    head.copy = change.copy;
    head.copyFingerprint = change.fingerprint;
    // Only what was entered: the design texts ("0" for a reading, nothing for a name) go without saying.
    for (const auto& [key, text] : before)
        if (!text.empty() && text != "0") head.changes.push_back({key, "", text});
    append(std::move(head));
    for (JournalEntry& entry : waiting) chain(std::move(entry));
    if (onOutsideChange) onOutsideChange(change);
}

std::string journalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    // %z gives +0100; ISO 8601 writes +01:00.
    std::string iso = text;
    if (iso.size() >= 5) iso.insert(iso.size() - 2, ":");
    return iso;
}

Journal::Journal(std::string path)
    : clock(journalTimeNow), path_(std::move(path)), fingerprint_(kNoPreviousLine) {}

void Journal::open() {
    constexpr int kReads = 3;
    for (int read = 1;; ++read) {
        bool missing = false;
        const std::string bytes = readJournalBytes(path_, missing);
        ours_ = missing ? std::nullopt : stampOf(path_);
        // The chain is the check's business: going on needs the inputs and the last line.
        found_ = readJournalOpening(bytes);
        if (!found_.truncatedTail || cutTail(path_, bytes.size(), found_.wholeBytes)) break;
        if (read == kReads)
            throw Error(formatMessage(std::string(kJournalUnreadable), path_) + ". " +
                        std::string(kJournalKeepsChanging));
    }
    values_ = std::move(found_.values);
    fingerprint_ = found_.fingerprint;
    sequence_ = found_.lastSequence;
    if (found_.truncatedTail) {
        JournalEntry repair;
        repair.event = JournalEvent::Loaded;
        repair.reason =
            formatMessage(std::string(kJournalTruncated), std::to_string(found_.lines + 1)) +
            " (« " + quotedTail(found_.tail) + " »)";
        append(std::move(repair));
    }
}

void Journal::append(JournalEntry entry) {
    entry.when = clock();
    chain(std::move(entry));
}

void Journal::chain(JournalEntry entry) {
    entry.sequence = ++sequence_;
    entry.previous = fingerprint_;
    const std::string line = journalLine(entry);
    fingerprint_ = sha256Hex(line);
    pending_ += line;
    pending_ += '\n';
    replayEntry(entry, values_);
}

void Journal::record(JournalEvent event, std::vector<JournalChange> changes) {
    JournalEntry entry;
    entry.event = event;
    entry.changes = std::move(changes);
    append(std::move(entry));
}

void Journal::archiveAs(const std::string& archivePath) {
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, archivePath.c_str(), RENAME_NOREPLACE) != 0 &&
        errno != ENOENT)
        throw Error(writeFailure(archivePath, errno));
    // The archive's name and the journal's absence are on disk only once the folder is.
    if (const int error = flushFolderOf(archivePath)) throw Error(writeFailure(archivePath, error));
    found_ = {};
    values_.clear();
    sequence_ = 0;
    ours_.reset();
}

std::string Journal::takePending() {
    if (!pending_.empty() && !stillOurs()) return {};
    if (!pending_.empty()) handedOut_ = fingerprint_;
    std::string lines;
    lines.swap(pending_);
    return lines;
}

void Journal::putBack(const std::string& lines) {
    pending_.insert(0, lines);
}

void Journal::appendToFile(const std::string& path, std::string_view lines) {
    if (lines.empty()) return;
    bool created = false;
    const int fd = openJournalForAppend(path, lines.starts_with(kFirstLineStart), created);
    // A new file's name is on disk only once its folder is flushed: done before any line goes in,
    // so that a failure leaves no line behind to be written twice. The empty file made goes.
    if (created) {
        if (const int error = flushFolderOf(path)) {
            ::unlink(path.c_str());
            ::close(fd);
            throw Error(writeFailure(path, error));
        }
    }
    // The lines are written again after a failure: what a failed write left (a part of a line,
    // or lines whose flush failed) is cut off first, so that the retry does not break the chain.
    const off_t sizeBefore = ::lseek(fd, 0, SEEK_END);
    try {
        writeAll(fd, lines, path);
        if (::fsync(fd) != 0) throw Error(writeFailure(path, errno));
    } catch (...) {
        if (sizeBefore >= 0 && ::ftruncate(fd, sizeBefore) == 0) ::fsync(fd);
        ::close(fd);
        throw;
    }
    // The lines are on disk once flushed: a failing close must not send them back to be written
    // a second time.
    ::close(fd);
}

}  // namespace vardo
