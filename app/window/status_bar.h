#pragma once
// The status bar: four sunken panels 105, 140 and 155 pixels wide, the last taking the rest. A
// screen reader finds it as the window's status bar, and hears the coefficients when they change.
// The last panel carries the window's notices: what the user should know now without a box that
// takes the keyboard (a save that failed, a slip in a reading, a locked box, a copy kept).
#include <QWidget>
#include <array>

#include "ledger/naming.h"

class QLabel;

namespace vardo::app {

// The kinds of notice, the first winning when several stand at once. Every kind but the last is
// shown in red.
enum class Notice { SaveFailure, Anomaly, LockedField, Information, Count };

class StatusPanels : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanels(QWidget* parent = nullptr);
    void setPanelText(int index, const QString& text);
    QString panelText(int index) const;
    QLabel* panel(int index) const { return panels_[static_cast<std::size_t>(index)]; }

    // Posts a notice of a kind, replacing that kind's last one; an empty text withdraws it.
    void post(Notice kind, const QString& text);
    QString notice(Notice kind) const { return notices_[static_cast<std::size_t>(kind)]; }

    static constexpr const char* kAccessibleName = "Barre d'état";

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showNotice();

    std::array<QLabel*, kStatusPanels> panels_{};
    std::array<QString, static_cast<std::size_t>(Notice::Count)> notices_{};
};

}  // namespace vardo::app
