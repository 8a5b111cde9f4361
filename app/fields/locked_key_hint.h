#pragma once
// A locked box says why it refuses typing: the first key it refuses (a character, Backspace,
// Delete, a paste or a cut) posts the hint, which goes when the focus leaves the box. Keys that
// type nothing (arrows, Tab, a copy) say nothing.
#include <QObject>
#include <functional>

class QLineEdit;

namespace vardo::app {

inline constexpr const char* kLockedFieldHint = "Relevé verrouillé : « Corriger » pour le modifier";

class LockedKeyHint : public QObject {
    Q_OBJECT
public:
    // show(text) posts the hint, show({}) withdraws it.
    explicit LockedKeyHint(std::function<void(const QString&)> show, QObject* parent = nullptr)
        : QObject(parent), show_(std::move(show)) {}

    void attach(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> show_;
    QObject* shownFor_ = nullptr;  // the box whose refusal is shown
};

}  // namespace vardo::app
