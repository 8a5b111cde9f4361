/*
 * Turns journal entries into one-line JSON objects and back, with the French event words mapped
 * through one fixed table that both directions use. journalLine writes only the fields each event
 * uses. The single change of Typed, Carried and Imported goes flat into the object, and the change
 * lists of Loaded, NewYear and Conflict go under "ecarts". parseJournalLine reads the same shape
 * back. Before parsing, a line is checked against the length and nesting bounds so that an
 * oversized one is refused cheaply, and every fault in its shape becomes a JournalLineError.
 */
#include "persist/journal_entry.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace vardo {
namespace {

using Json = nlohmann::ordered_json;

struct EventName {
    JournalEvent event;
    std::string_view name;
};
constexpr std::array<EventName, 10> kEventNames{{
    {JournalEvent::Typed, "saisie"},
    {JournalEvent::Carried, "report"},
    {JournalEvent::CorrectionOpened, "correction"},
    {JournalEvent::CorrectionClosed, "fin de correction"},
    {JournalEvent::NewYear, "nouvelle année"},
    {JournalEvent::Opened, "ouverture"},
    {JournalEvent::Closed, "fermeture"},
    {JournalEvent::Loaded, "chargement"},
    {JournalEvent::Conflict, "conflit"},
    {JournalEvent::Imported, "import"},
}};

// For these events the one change is written as top-level "cle", "avant" and "apres" rather than
// in a list, and parsing requires those three keys.
bool isSingleChange(JournalEvent event) {
    return event == JournalEvent::Typed || event == JournalEvent::Carried ||
           event == JournalEvent::Imported;
}

// These events always write an "ecarts" list, even an empty one, and parsing requires it.
bool carriesChanges(JournalEvent event) {
    return event == JournalEvent::Loaded || event == JournalEvent::NewYear ||
           event == JournalEvent::Conflict;
}

[[noreturn]] void malformed(const std::string& what) {
    throw JournalLineError("entrée du journal invalide : " + what);
}

const Json& member(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) malformed(std::string("« ") + key + " » manque");
    return *found;
}

std::string text(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_string()) malformed(std::string("« ") + key + " » n'est pas un texte");
    return value.get<std::string>();
}

std::string optionalText(const Json& object, const char* key) {
    return object.contains(key) ? text(object, key) : std::string{};
}

JournalChange change(const Json& object) {
    if (!object.is_object()) malformed("un écart n'est pas un objet");
    return {text(object, "cle"), text(object, "avant"), text(object, "apres")};
}

// The deepest nesting of brackets and braces outside strings, counted no further than one level
// beyond the limit.
int nestingDepth(std::string_view line) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    // Scanning stops once deepest passes the limit, so a line of thousands of opening brackets
    // costs only a few characters: with a limit of 3, "[[[[" stops after its fourth bracket and
    // returns 4.
    for (std::size_t i = 0; i < line.size() && deepest <= kMaxJournalNesting; ++i) {
        const char c = line[i];
        if (inString) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            // Closing brackets only lower the current depth; the result is the greatest depth
            // reached, not whether the brackets balance.
            --depth;
        }
    }
    return deepest;
}

void refuseBeyondBounds(std::string_view line) {
    if (line.size() > kMaxJournalLineBytes)
        malformed("ligne de " + std::to_string(line.size()) +
                  " octets, plus longue que toute entrée du journal");
    if (nestingDepth(line) > kMaxJournalNesting)
        malformed("imbrication plus profonde que celle de toute entrée du journal");
}

}  // namespace

std::string_view journalEventName(JournalEvent event) {
    for (const EventName& entry : kEventNames) {
        if (entry.event == event) return entry.name;
    }
    // None of the ten events in the table reach this line; a value outside the table is written as
    // "?", which parseJournalLine refuses as an unknown event.
    return "?";
}

std::string journalLine(const JournalEntry& entry) {
    Json line;
    line["n"] = entry.sequence;
    line["date"] = entry.when;
    line["evt"] = journalEventName(entry.event);
    // With no change, none of the three keys is written.
    if (isSingleChange(entry.event) && !entry.changes.empty()) {
        line["cle"] = entry.changes.front().key;
        line["avant"] = entry.changes.front().before;
        line["apres"] = entry.changes.front().after;
    }
    if (!entry.month.empty()) line["mois"] = entry.month;
    if (!entry.reason.empty()) line["motif"] = entry.reason;
    if (!entry.archive.empty()) line["archive"] = entry.archive;
    if (!entry.file.empty()) line["fichier"] = entry.file;
    if (!entry.copy.empty()) line["copie"] = entry.copy;
    if (!entry.copyFingerprint.empty()) line["empreinte"] = entry.copyFingerprint;
    if (carriesChanges(entry.event)) {
        Json changes = Json::array();
        for (const JournalChange& c : entry.changes)
            changes.push_back(Json{{"cle", c.key}, {"avant", c.before}, {"apres", c.after}});
        line["ecarts"] = std::move(changes);
    }
    line["prec"] = entry.previous;
    // The compact dump has no indentation, so the entry stays on one line; non-ASCII text is kept
    // as UTF-8, and invalid bytes are replaced rather than thrown on.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JournalEntry parseJournalLine(std::string_view line) {
    refuseBeyondBounds(line);
    Json object;
    try {
        object = Json::parse(line);
    } catch (const Json::exception&) {
        malformed("JSON illisible");
    }
    if (!object.is_object()) malformed("pas un objet JSON");
    JournalEntry entry;
    const Json& sequence = member(object, "n");
    if (!sequence.is_number_integer()) malformed("« n » n'est pas un entier");
    entry.sequence = sequence.get<std::int64_t>();
    entry.when = text(object, "date");
    const std::string event = text(object, "evt");
    bool known = false;
    for (const EventName& name : kEventNames) {
        // The whole table is searched; its names are distinct, so at most one matches.
        if (name.name == event) entry.event = name.event, known = true;
    }
    if (!known) malformed("événement inconnu « " + event + " »");
    if (isSingleChange(entry.event)) {
        entry.changes.push_back(change(object));
    }
    if (carriesChanges(entry.event)) {
        const Json& changes = member(object, "ecarts");
        if (!changes.is_array()) malformed("« ecarts » n'est pas une liste");
        for (const Json& c : changes) entry.changes.push_back(change(c));
    }
    // Optional fields missing from the line come back empty, which matches journalLine leaving out
    // empty ones.
    entry.month = optionalText(object, "mois");
    entry.reason = optionalText(object, "motif");
    entry.archive = optionalText(object, "archive");
    entry.file = optionalText(object, "fichier");
    entry.copy = optionalText(object, "copie");
    entry.copyFingerprint = optionalText(object, "empreinte");
    entry.previous = text(object, "prec");
    return entry;
}

}  // namespace vardo
