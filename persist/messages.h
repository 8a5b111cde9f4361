/*
 * Collects the user-facing French failure texts of the file layer. The string_view constants carry
 * a %s that formatMessage fills with a path. The functions append systemReason(error) after the
 * path. The last four journal texts are the reasons start() writes into its Loaded entry.
 */
#pragma once
// The French texts with which the file layer's failures reach the user, in one place. Each ends
// with the system's reason where there is one; the error box adds the final full stop.
#include <string>
#include <string_view>

#include "persist/system_reason.h"

namespace vardo {

// Filled with the file's name. Used when saving options fails and when keepBeside runs out of
// names.
inline constexpr std::string_view kWriteFailure = "Impossible d'écrire dans %s";
inline constexpr std::string_view kStreamWriteFailure = "Erreur d'écriture dans le flux";
inline constexpr std::string_view kHomeUnknown =
    "Impossible de trouver le dossier personnel de l'utilisateur (HOME)";

// The system's reason for the error number follows the fixed text.
inline std::string programFolderUnknown(int error) {
    return "Impossible de trouver le dossier du programme. " + systemReason(error);
}
inline std::string cannotOpenFile(const std::string& path, int error) {
    return "Impossible d'ouvrir le fichier \"" + path + "\". " + systemReason(error);
}
inline std::string cannotCreateFile(const std::string& path, int error) {
    return "Impossible de créer le fichier \"" + path + "\". " + systemReason(error);
}
inline std::string cannotCreateFolder(const std::string& path, int error) {
    return "Impossible de créer le dossier \"" + path + "\". " + systemReason(error);
}

// The journal of the year's inputs.
inline constexpr std::string_view kJournalUnreadable =
    "Impossible de lire le journal des saisies \"%s\"";
inline constexpr std::string_view kJournalIsLink =
    "Le journal des saisies \"%s\" est un lien symbolique : le programme n'écrit son journal "
    "que dans un fichier ordinaire, jamais à travers un lien";
inline constexpr std::string_view kJournalNotRegular =
    "Le journal des saisies \"%s\" n'est pas un fichier ordinaire (tube, socket ou "
    "périphérique) : le programme n'y lit ni n'y écrit rien";
inline constexpr std::string_view kJournalKeepsChanging =
    "Le fichier change sans cesse pendant sa lecture.";
// The %s stands for the line that was removed.
inline constexpr std::string_view kJournalTruncated =
    "ligne %s incomplète retirée : l'écriture a été interrompue au milieu de la ligne";
// Reason given when the journal had no lines and the loaded year differed from it.
inline constexpr std::string_view kJournalBegins =
    "début du journal : ce que l'année enregistrée contenait avant n'est pas prouvé";
// Reason given when the store matches no state of the journal and a copy of the journal's year is
// kept.
inline constexpr std::string_view kJournalStoreDiffers =
    "l'année enregistrée diffère du journal : elle a été modifiée hors du programme";
// Reason given when the journal's later inputs were written back into the form.
inline constexpr std::string_view kJournalStoreBehind =
    "l'année enregistrée était en retard sur le journal : ses dernières saisies en sont reprises";
// Reason given when the store agrees with the journal or has gone past it.
inline constexpr std::string_view kJournalMissedLines =
    "l'année enregistrée contient des saisies que le journal n'a pas pu recevoir";

}  // namespace vardo
