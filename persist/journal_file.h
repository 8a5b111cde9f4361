#pragma once
// The journal's file is opened only as a regular file: never through a symbolic link (which
// could send the year's inputs anywhere) and never in a way that blocks (a FIFO at its name would
// hang every save and the close). Anything else at its name is a clear French error.
#include <string>

namespace vardo {

// Throws Error when something other than a regular file (or a folder, which the read refuses
// on its own) stands at the journal's name: a symbolic link, a FIFO, a socket or a device.
void requireJournalFile(const std::string& path);

// The journal's bytes; a missing file sets missing. Throws Error in French.
std::string readJournalBytes(const std::string& path, bool& missing);

// A descriptor open for appending to the journal, made when missing if it may be (created says
// so): only lines that begin a chain make a new file. Throws Error in French.
int openJournalForAppend(const std::string& path, bool mayCreate, bool& created);

}  // namespace vardo
