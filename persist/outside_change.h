#pragma once
// Changes made to the program's files by another program while the year is open (a sync client
// that renames its copy over the store, an editor, a second copy of the program): before each
// write, the file is checked against what the program last read or wrote there, and a version
// that is not the program's is kept whole beside it before anything is written over it.
#include <sys/types.h>

#include <cstdint>

#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardo {

// The copies beside the year: VARDO-conflit-<date>-<time>.INI (another program's store), its
// journal's as Vardo-conflit-<date>-<time>.journal, and the journal's year beside a store that
// matches none of its states, VARDO-journal-<date>-<time>.INI.
inline constexpr std::string_view kStoreConflictPrefix = "VARDO-conflit-";
inline constexpr std::string_view kJournalConflictPrefix = "Vardo-conflit-";
inline constexpr std::string_view kJournalYearPrefix = "VARDO-journal-";

// A version kept beside the year.
struct OutsideChange {
    std::string file;         // the file's name that another program changed ("VARDO.INI")
    std::string copy;         // the copy's name in the same folder; empty: the file was deleted
    std::string fingerprint;  // SHA-256 of the copy
    bool operator==(const OutsideChange&) const = default;
};

// Writes bytes to a new file of the folder (ending with '/') named prefix + date-time +
// extension ("-2", "-3"... added when taken), never replacing one; returns its name (without
// the folder). Throws Error("Impossible d'écrire dans %s").
std::string keepBeside(const std::string& folder, std::string_view prefix, std::string_view extension,
                       const std::tm& when, std::string_view bytes);

// Which file a path names, and its size and time of change: a file replaced by a rename or
// edited changes at least one of these.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> stampOf(const std::string& path);  // none: no such file

// The store as the program last read or wrote it. Used on the window's thread and the saver's,
// never both at once; guarded all the same.
class StoreWatch {
public:
    // After a read or a write of the file: its bytes and its stamp now (absent: none).
    void remember(const std::string& path, std::string bytes);
    // Before a write: the file's bytes now, and whether they are another program's (a file that
    // was not there before counts; a deleted one does not: there is nothing to keep). The stamp
    // comes first; the file is read only when it changed.
    struct Now {
        std::string bytes;
        bool outside = false;
    };
    Now look(const std::string& path) const;

    // The copies made, until the window's thread takes them.
    void note(OutsideChange change);
    std::vector<OutsideChange> take();

private:
    mutable std::mutex mutex_;
    bool known_ = false;
    std::optional<FileStamp> stamp_;
    std::string bytes_;
    std::vector<OutsideChange> changes_;
};

}  // namespace vardo
