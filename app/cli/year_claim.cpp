/*
 * Takes the year's lock at start and turns the outcome into one of three claims. Writing wins when
 * the lock is taken or cannot be made at all. When another holder is returned, its text goes into
 * the question, and the answer chooses read-only or quit.
 */
#include "app/cli/year_claim.h"

#include <iostream>

#include "controls/message_box.h"
#include "ledger/error.h"
#include "ledger/version.h"

namespace vardo::app {

QString heldYearText(const LockHolder& holder) {
    return QString::fromStdString("Cette année est déjà ouverte par Vardo (" +
                                  lockHolderText(holder) + ").");
}

bool askOpenReadOnly(const QString& text) {
    return askAmong(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle), text,
                    {{QString::fromUtf8("Ouvrir en lecture seule"), QMessageBox::AcceptRole},
                     {QStringLiteral("Quitter"), QMessageBox::RejectRole}},
                    0, 1, nullptr) == 0;
}

YearClaim claimYear(YearLock& lock, const std::string& folder,
                    const std::function<bool(const QString&)>& ask) {
    std::optional<LockHolder> holder;
    try {
        holder = lock.take(folder);
    } catch (const Error& failure) {
        std::cerr << "vardo : " << failure.what() << '\n';
        return YearClaim::Write;
    }
    // An empty result means no other holder stands in the way, so this start writes.
    if (!holder) return YearClaim::Write;
    return ask(heldYearText(*holder)) ? YearClaim::ReadOnly : YearClaim::Quit;
}

}  // namespace vardo::app
