#pragma once
// A rename or a link changes the folder, not the file: the new name outlives a power cut only
// once the folder itself is flushed to disk.
#include <string>

namespace vardo {

// Flushes the folder that holds `path` (the working folder for a bare name). Returns 0, or the
// system's error number when the flush failed; a folder that cannot be opened for it (no right
// to read it) or a file system that cannot flush folders is not a failure.
int flushFolderOf(const std::string& path);

}  // namespace vardo
