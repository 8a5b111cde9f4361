#pragma once
// The start's claim on the year: one window writes it. A second start on a year that a live window
// holds asks whether to open it read-only or to quit.
#include <QString>
#include <functional>
#include <string>

#include "persist/year_lock.h"

namespace vardo::app {

// "Cette année est déjà ouverte par Vardo (processus N sur MACHINE depuis HH:MM)."
QString heldYearText(const LockHolder& holder);

// The box: "Ouvrir en lecture seule" (true) or "Quitter" (false, and its Escape key).
bool askOpenReadOnly(const QString& text);

enum class YearClaim { Write, ReadOnly, Quit };

// Takes the year's lock in folder, or asks (ask returns true for read-only). A lock file that
// cannot be made (a folder that refuses new files) leaves the window writing, as before locks.
YearClaim claimYear(YearLock& lock, const std::string& folder,
                    const std::function<bool(const QString&)>& ask = askOpenReadOnly);

}  // namespace vardo::app
