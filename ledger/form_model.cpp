/*
 * Builds one Field per id, with its name, its design text and its design read-only state, and
 * indexes the fields by name. Each setter returns early when the new value equals the current one,
 * and otherwise notifies the observers in the order they were added. setText then runs the field's
 * change handler. While an undo log is set, text and panel writes append the value they replace.
 * undo replays that log in reverse, assigning directly, so it never records into a log and never
 * runs handlers.
 */
#include "ledger/form_model.h"

#include <algorithm>

namespace vardo {

bool designReadOnly(FieldId id) {
    // Any id from grid column KMIni onward is read-only only below the Comptabilite header, so ids
    // at or past that header are writable and never reach the month loop.
    if (id >= gridField(0, GridColumn::KMIni)) return id < headerField(Header::Comptabilite);
    for (int m = 0; m < kMonths; ++m) {
        // The range is inclusive at both ends, KMFin through CoPerso, for each month.
        if (id >= balanceField(m, Balance::KMFin) && id <= balanceField(m, Balance::CoPerso))
            return true;
    }
    return false;
}

FormModel::FormModel() {
    fields_.reserve(kFieldCount);
    for (FieldId id = 0; id < kFieldCount; ++id) {
        Field field;
        field.name = fieldName(id);
        // These three headers start with empty text; every other field starts at "0".
        const bool emptyHeader = id == headerField(Header::Vehicule) ||
                                 id == headerField(Header::Annee) ||
                                 id == headerField(Header::Chevaux);
        if (!emptyHeader) field.text.push_back('0');
        field.readOnly = designReadOnly(id);
        // emplace keeps the first id when two fields share a name, so findField returns the
        // earlier one.
        byName_.emplace(field.name, id);
        fields_.push_back(std::move(field));
    }
    // At start-up only the January navigation item is checked.
    checked_[navigationItem(kJanuary)] = true;
    panels_ = {std::string{kDatePanelDesign}, std::string{kProfessionalPanelDesign},
               std::string{kPersonalPanelDesign}, ""};
    captions_.fill(std::string{kCaptionCorriger});
}

FieldId FormModel::findField(std::string_view name) const {
    // The key is copied into a std::string because the map's lookup takes the key type.
    auto it = byName_.find(std::string{name});
    return it == byName_.end() ? -1 : it->second;
}

void FormModel::setText(FieldId id, std::string_view text, Origin origin) {
    Field& field = fields_[id];
    // An equal text returns here, so no undo entry is written, no observer is told and no handler
    // runs.
    if (field.text == text) return;
    // A field's entry sets panel to 0, which undo ignores for fields.
    if (undo_) undo_->push_back({id, 0, field.text});
    field.text.assign(text);
    // Observers see the new text before the handler runs, so writes made by the handler reach them
    // after this one.
    for (FormObserver* o : observers_) o->textChanged(id, origin);
    if (field.onChange) field.onChange();
}

void FormModel::changeReadOnly(FieldId id, bool readOnly) {
    Field& field = fields_[id];
    // No equality check here, since setReadOnly makes it before calling.
    field.readOnly = readOnly;
    for (FormObserver* o : observers_) o->readOnlyChanged(id);
}

void FormModel::setChangeHandler(FieldId id, std::function<void()> handler) {
    fields_[id].onChange = std::move(handler);
}

MenuId FormModel::findMenuItem(std::string_view name) const {
    // Linear search of the menu table; the position of the match is its MenuId.
    auto it = std::find_if(kMenuTable.begin(), kMenuTable.end(),
                           [name](const MenuEntry& entry) { return entry.name == name; });
    return it == kMenuTable.end() ? -1 : static_cast<MenuId>(it - kMenuTable.begin());
}

void FormModel::commitText(FieldId id) {
    // Observers are told even when the text did not change.
    for (FormObserver* o : observers_) o->textCommitted(id);
}

void FormModel::setChecked(MenuId id, bool checked) {
    if (checked_[id] == checked) return;
    checked_[id] = checked;
    for (FormObserver* o : observers_) o->checkedChanged(id);
}

void FormModel::setPanel(int index, std::string_view text) {
    if (panels_[index] == text) return;
    // Field -1 marks the entry as a panel write, read back by undo.
    if (undo_) undo_->push_back({-1, index, panels_[index]});
    panels_[index].assign(text);
    for (FormObserver* o : observers_) o->panelChanged(index);
}

void FormModel::setCorrectionCaption(int month, std::string_view caption) {
    if (captions_[month] == caption) return;
    captions_[month].assign(caption);
    for (FormObserver* o : observers_) o->correctionCaptionChanged(month);
}

void FormModel::undo(const UndoLog& log) {
    // Reverse order puts a value written twice back to its oldest value: "0" set to "5", then to
    // "7", logs "0" then "5", and undo restores "5" and then "0".
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
        if (entry->field < 0) {
            panels_[entry->panel] = entry->previous;
            for (FormObserver* o : observers_) o->panelChanged(entry->panel);
        } else {
            fields_[entry->field].text = entry->previous;
            for (FormObserver* o : observers_) o->textChanged(entry->field, Origin::Program);
        }
    }
}

void FormModel::addObserver(FormObserver* observer) { observers_.push_back(observer); }

void FormModel::removeObserver(FormObserver* observer) {
    // Erase-remove drops every registration of this observer, duplicates included.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

}  // namespace vardo
