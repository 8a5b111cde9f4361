/*
 * Checks the year's journal of inputs and reports in French. checkJournal reads the journal,
 * replays its entries into inputs and compares them with the year loaded from disk. It gathers
 * chain breaks, the link to the archived journal, differing inputs, conflicts, clock steps back,
 * an interrupted last line and an optional handed-over fingerprint into one JournalVerdict.
 * journalWitness gives the fingerprint, typed count and last date carried in the accountant's
 * copy. The folder overloads first resolve the current year's files.
 */
#include "tools/journal_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "ledger/error.h"
#include "persist/file_names.h"
#include "persist/journal_chain.h"
#include "persist/journal_file.h"
#include "persist/journal_inputs.h"
#include "persist/regular_file.h"
#include "persist/sha256.h"
#include "persist/system_reason.h"
#include "tools/french_format.h"
#include "tools/journal_clock.h"
#include "tools/stored_year.h"

namespace vardo {
namespace {

std::string lowerHex(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string readJournalFile(const std::string& path) {
    std::error_code error;
    // symlink_status is tested, so a link is judged by its own presence, not by its target's.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        throw Error("Aucun journal des saisies : le fichier \"" + path + "\" n'existe pas");
    }
    bool missing = false;
    return readJournalBytes(path, missing);
}

// "1 284 saisies du 02/01/2026 08:14 au 09/12/2026 18:02"
std::string typedSummary(const std::vector<JournalEntry>& entries) {
    // Only Typed entries are counted; first and last are taken in file order, not by date.
    std::int64_t count = 0;
    const JournalEntry* first = nullptr;
    const JournalEntry* last = nullptr;
    for (const JournalEntry& entry : entries) {
        if (entry.event != JournalEvent::Typed) continue;
        ++count;
        if (!first) first = &entry;
        last = &entry;
    }
    if (count == 0) return "aucune saisie";
    // One entry gives its single date; three entries give "3 saisies du <first> au <last>".
    if (count == 1) return "1 saisie le " + journalDateInWords(first->when);
    return typedCount(count) + " du " + journalDateInWords(first->when) + " au " +
           journalDateInWords(last->when);
}

// A version of another program kept beside the year: told as such, never as tampering.
std::string conflictLine(const JournalEntry& entry, const std::string& folder) {
    std::string line = "ligne " + std::to_string(entry.sequence) + " : conflit enregistré le " +
                       journalDateInWords(entry.when) + " : " + entry.file;
    // An empty copy name means the file was deleted rather than modified, and the journal starts
    // over at this entry.
    if (entry.copy.empty()) return line + " supprimé par un autre programme, le journal recommence ici";
    line += " modifié par un autre programme, sa version est gardée dans " + entry.copy +
            " (empreinte " + entry.copyFingerprint + ")";
    bool missing = false;
    std::string copy;
    // Reads the kept copy back and compares its SHA-256 with the recorded fingerprint. A copy that
    // cannot be read, is gone or has changed since is reported on the same line.
    try {
        copy = readWholeFile(folder + entry.copy, missing);
    } catch (const FileReadError&) {
        return line + " ; cette copie ne peut pas être lue";
    }
    if (missing) return line + " ; cette copie n'est plus dans le dossier";
    if (sha256Hex(copy) != entry.copyFingerprint) return line + " ; cette copie a été modifiée depuis";
    return line;
}

}  // namespace

JournalReading readJournalIn(const std::string& folder) {
    return readJournal(readJournalFile(folder + std::string(kJournalName)));
}

std::string typedCount(std::int64_t typed) {
    // Plural only above one: typedCount(0) gives "0 saisie".
    return groupedInteger(typed) + (typed > 1 ? " saisies" : " saisie");
}

std::optional<JournalWitness> journalWitness(const std::string& folder) {
    return journalWitness(currentYearFiles(folder));
}

std::optional<JournalWitness> journalWitness(const YearFiles& year) {
    const std::string& path = year.journal;
    std::error_code error;
    // The error_code overload returns false when existence cannot be determined, so that case
    // gives no witness instead of throwing.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    const JournalReading reading = readJournal(readJournalFile(path));
    JournalWitness witness;
    // typed counts Typed entries only, while when dates the last entry of any kind; when stays
    // empty for a journal without entries.
    witness.fingerprint = reading.fingerprint();
    for (const JournalEntry& entry : reading.entries)
        if (entry.event == JournalEvent::Typed) ++witness.typed;
    if (!reading.entries.empty()) witness.when = journalDateInWords(reading.entries.back().when);
    return witness;
}

JournalVerdict checkJournal(const std::string& folder, const std::string& fingerprint) {
    return checkJournal(currentYearFiles(folder), fingerprint);
}

JournalVerdict checkJournal(const YearFiles& year, const std::string& fingerprint) {
    const std::string& folder = year.folder;
    // The fingerprint's shape is checked before any file is read.
    if (!fingerprint.empty() && !isSha256Hex(fingerprint)) {
        throw Error("Empreinte invalide : « " + fingerprint +
                    " » n'est pas fait de 64 chiffres hexadécimaux");
    }
    JournalReading reading = readJournal(readJournalFile(year.journal));
    FormModel stored;
    loadStoredYear(stored, year);
    // Replays the journal's entries into inputs and compares them with the stored year. Each
    // difference becomes a finding and makes the verdict fail.
    const std::vector<JournalChange> differences =
        inputsDifferingFromJournal(replayJournal(reading.entries), stored);

    JournalVerdict verdict;
    const bool chainHolds = reading.breaks.empty();
    const std::string summary = typedSummary(reading.entries);
    // The summary line always comes first; on a broken chain each break's message follows it.
    if (chainHolds) {
        verdict.lines.push_back("Journal intègre : " + summary + " ; l'année enregistrée " +
                                (differences.empty() ? "est celle du journal."
                                                     : "n'est pas celle du journal :"));
    } else {
        verdict.lines.push_back("Journal altéré (" + summary + ") :");
        for (const ChainBreak& broken : reading.breaks) verdict.lines.push_back(broken.message);
    }
    // A new year's journal names the archived one it goes on from: the two must still meet.
    bool archiveHolds = true;
    // Runs only when the first entry opens a new year and names an archive: the archive's final
    // fingerprint must equal that entry's previous. An archive file that is not there is not held
    // against the journal.
    if (!reading.entries.empty() && reading.entries.front().event == JournalEvent::NewYear &&
        !reading.entries.front().archive.empty()) {
        const std::string archive = folder + reading.entries.front().archive;
        std::error_code error;
        if (std::filesystem::exists(archive, error) &&
            readJournal(readJournalFile(archive)).fingerprint() !=
                reading.entries.front().previous) {
            archiveHolds = false;
            verdict.lines.push_back("ligne 1 : l'empreinte n'est pas celle de la dernière ligne "
                                    "de " + reading.entries.front().archive +
                                    ", l'un des deux journaux a été modifié après coup");
        }
    }
    for (const JournalChange& difference : differences) {
        verdict.lines.push_back(difference.key + " : l'année enregistrée dit " +
                                difference.after + ", le journal " + difference.before);
    }
    // Conflicts are listed but do not change holds.
    for (const JournalEntry& entry : reading.entries)
        if (entry.event == JournalEvent::Conflict) verdict.lines.push_back(conflictLine(entry, folder));
    // Told, not held against the journal: a clock set back is no tampering by itself. Only on
    // an intact chain, where each entry's number is its line's and the order is the writer's.
    const std::vector<std::string> datesBack =
        chainHolds ? datesGoingBack(reading.entries) : std::vector<std::string>{};
    if (!datesBack.empty()) {
        verdict.lines.push_back("Dates qui reculent (l'horloge de l'ordinateur a pu être reculée) :");
        verdict.lines.insert(verdict.lines.end(), datesBack.begin(), datesBack.end());
    }
    // The interrupted line is numbered one past the complete lines, and it does not change holds
    // either.
    if (reading.truncatedTail) {
        verdict.lines.push_back("ligne " + std::to_string(reading.lines + 1) +
                                " : ligne incomplète (écriture interrompue), retirée au prochain "
                                "démarrage du programme");
    }
    if (!fingerprint.empty()) {
        const auto& prints = reading.fingerprints;
        const auto at = std::find(prints.begin(), prints.end(), lowerHex(fingerprint));
        if (at == prints.end()) {
            verdict.holds = false;
            verdict.lines.push_back("L'empreinte " + lowerHex(fingerprint) +
                                    " ne figure pas dans le journal : il a été tronqué ou "
                                    "réécrit depuis qu'elle a été remise");
        } else {
            const auto line = at - prints.begin() + 1;
            verdict.lines.push_back("L'empreinte remise est celle de la ligne " +
                                    std::to_string(line) +
                                    " : le journal passe toujours par elle.");
        }
    }
    // holds fails on a broken chain, an archive mismatch, any differing input or an unknown
    // fingerprint. Conflicts, dates going back and a truncated tail only add lines.
    verdict.holds = verdict.holds && chainHolds && archiveHolds && differences.empty();
    verdict.entries = std::move(reading.entries);
    return verdict;
}

}  // namespace vardo
