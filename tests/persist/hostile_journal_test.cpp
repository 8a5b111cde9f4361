// A journal line the program could not have written (megabytes long, or nested deeper than an
// entry) is refused before it is parsed and named by its line number; nothing crashes, the
// lines around it still read, and the start goes on from the journal.
#include <gtest/gtest.h>

#include <string>

#include "persist/journal.h"
#include "persist/journal_chain.h"
#include "test_support.h"

namespace vardo {
namespace {

std::string typedLine(std::int64_t number, const std::string& previous) {
    JournalEntry entry;
    entry.sequence = number;
    entry.when = "2026-01-02T08:14:03+01:00";
    entry.event = JournalEvent::Typed;
    entry.changes = {{"JanvM01", "0", "48730"}};
    entry.previous = previous;
    return journalLine(entry);
}

TEST(HostileJournal, ALineBeyondTheJournalsOwnShapeIsRefusedByItsNumber) {
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const std::string tooDeep = "{\"ecarts\":[{\"cle\":[\"x\"]}]}";
    const std::string bracketsInAText = "{\"n\":2,\"date\":\"" + std::string(1000, '[') + "\"}";
    struct Row {
        const char* name;
        std::string line;
        std::string message;  // what the check says of line 2
    } rows[] = {
        {"100 KB of nested brackets",
         "{\"n\":2,\"date\":\"2026-01-02T08:14:03+01:00\",\"evt\":\"chargement\",\"ecarts\":" +
             deep + ",\"prec\":\"x\"}",
         "ligne 2 : entrée du journal invalide : imbrication plus profonde que celle de toute "
         "entrée du journal, le journal a été modifié après coup"},
        {"one level deeper than an entry", tooDeep,
         "ligne 2 : entrée du journal invalide : imbrication plus profonde que celle de toute "
         "entrée du journal, le journal a été modifié après coup"},
        {"a line of 5 MB", "{\"motif\":\"" + std::string(5 * 1024 * 1024, 'x') + "\"}",
         "ligne 2 : entrée du journal invalide : ligne de 5242892 octets, plus longue que toute "
         "entrée du journal, le journal a été modifié après coup"},
        {"brackets inside a text are no nesting", bracketsInAText,
         "ligne 2 : entrée du journal invalide : « evt » manque, le journal a été modifié après "
         "coup"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string first = typedLine(1, kNoPreviousLine);
        const std::string bytes = first + "\n" + row.line + "\n" + typedLine(3, "x") + "\n";
        const JournalReading reading = readJournal(bytes);
        ASSERT_FALSE(reading.breaks.empty());
        EXPECT_EQ(reading.breaks.front().message, row.message);
        EXPECT_EQ(reading.entries.size(), 2u);
        EXPECT_EQ(readJournalOpening(bytes).values.at("JanvM01"), "48730");

        // The start reads it as a whole and goes on from its last line.
        testing::ScratchFolder scratch;
        testing::writeBytes(scratch / "Vardo.journal", bytes);
        Journal journal(scratch / "Vardo.journal");
        journal.open();
        EXPECT_EQ(journal.entries(), 3);
    }
}

}  // namespace
}  // namespace vardo
