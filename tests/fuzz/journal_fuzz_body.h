#pragma once
// Fuzz inputs as journal files. fuzzJournalOnce reads the bytes both ways the program does (the
// full reading of the check and the journal's dialog, the quick one of the start) and aborts
// when they disagree; every entry read is written back and must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persist/journal_chain.h"
#include "persist/journal_entry.h"

namespace vardo {

inline void fuzzJournalOnce(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JournalReading reading = readJournal(bytes);
    const JournalOpening opening = readJournalOpening(bytes);
    if (opening.values != replayJournal(reading.entries) ||
        opening.fingerprint != reading.fingerprint() || opening.lines != reading.lines ||
        opening.wholeBytes != reading.wholeBytes || opening.truncatedTail != reading.truncatedTail)
        std::abort();
    for (const JournalEntry& entry : reading.entries) {
        const std::string line = journalLine(entry);
        if (line.find("\xef\xbf\xbd") != std::string::npos) continue;  // not UTF-8: replaced
        if (!(parseJournalLine(line) == entry)) std::abort();
    }
}

}  // namespace vardo
