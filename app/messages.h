#pragma once
// The French texts the window and the command line put before the user, in one place (the
// errors of the files, the ledger and the printing come from their own layers' headers).
#include <QString>
#include <string>

#include "ledger/error.h"

namespace vardo::app {

// The window asked for where there is no display at all.
inline constexpr const char* kNoDisplay =
    "aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY) : la fenêtre ne peut pas s'ouvrir. "
    "Les options --controle, --verifier, --export-csv, --bareme, --graphique, --pdf, --importer "
    "et --annees "
    "fonctionnent sans affichage.";

// A print command with no printer installed.
inline constexpr const char* kNoPrinterQuestion =
    "Aucune imprimante n'est installée.\n\nEnregistrer ce rapport dans un fichier PDF ?";

// "Commencer nouvelle année": the question, with the archive's name when the year is kept.
inline QString newYearQuestion(const std::string& archiveFile) {
    QString question = QString::fromUtf8("Commencer une nouvelle année ?\n\nToutes les cases seront "
                                         "remises à zéro.");
    if (!archiveFile.empty())
        question += QString::fromUtf8(" L'année en cours sera d'abord archivée dans le fichier \"") +
                    QString::fromStdString(archiveFile) + QStringLiteral("\".");
    return question;
}

// The export for the accountant, once written.
inline QString csvWrittenNotice(const QString& path) {
    return QString::fromUtf8("Export pour le comptable écrit dans %1").arg(path);
}

// "Sauvegarder sous..." onto a file that exists.
inline QString replaceFileQuestion(const QString& shownName) {
    return QString::fromUtf8("Le fichier \"%1\" existe déjà.\nVoulez-vous le remplacer ?")
        .arg(shownName);
}

// The close of a session whose stored year could not be read.
inline std::string unreadableStoreMessage(const std::string& store, const std::string& recovery) {
    return "Le fichier \"" + store +
           "\" n'a pas pu être lu : l'année de cette session est enregistrée dans \"" + recovery +
           "\".";
}

// The year that the last write could not put on disk: since when and why, short and the system's
// reason first, where the narrow status bar panel shows it (the file after it, when known).
inline QString unsavedYearNotice(const QString& since, const std::string& cause,
                                 const std::string& file, const std::string& message) {
    if (cause.empty())
        return QString::fromUtf8("Non enregistrée depuis %1 : %2 Nouvel essai chaque seconde.")
            .arg(since, QString::fromStdString(errorBoxText(message)));
    return QString::fromUtf8("Non enregistrée depuis %1 : %2 Nouvel essai chaque seconde (%3).")
        .arg(since, QString::fromStdString(cause), QString::fromStdString(file));
}
// The window's caption while the year is not on disk starts with this mark.
inline constexpr const char* kUnsavedCaptionMark = "* ";

// The close of a window whose year is not on disk.
inline QString unsavedYearQuestion(const std::string& reason) {
    return QString::fromUtf8("L'année n'est pas enregistrée : %1\n\nEnregistrez-la dans un autre "
                             "fichier pour ne rien perdre.")
        .arg(QString::fromStdString(errorBoxText(reason)));
}
inline constexpr const char* kSaveElsewhereButton = "&Enregistrer sous…";
inline constexpr const char* kQuitUnsavedButton = "&Quitter sans enregistrer";
inline constexpr const char* kGoBackButton = "&Revenir";

// Another program changed one of the year's files while the window had it open.
inline QString outsideChangeNotice(const std::string& file, const std::string& copy) {
    if (copy.empty())
        return QString::fromUtf8("%1 a été supprimé par un autre programme : un nouveau journal "
                                 "commence.").arg(QString::fromStdString(file));
    return QString::fromUtf8("%1 a été modifié par un autre programme : sa version est gardée "
                             "dans %2 ; la fenêtre garde votre année.")
        .arg(QString::fromStdString(file), QString::fromStdString(copy));
}

// The start found the stored year behind its journal, or changed outside.
inline QString storeBehindNotice(int restored) {
    return QString::fromUtf8(restored > 1 ? "L'année enregistrée était en retard sur le journal des "
                                            "saisies : %1 saisies en ont été reprises."
                                          : "L'année enregistrée était en retard sur le journal des "
                                            "saisies : %1 saisie en a été reprise.")
        .arg(restored);
}
inline QString storeChangedOutsideNotice(const std::string& copy) {
    return QString::fromUtf8("L'année enregistrée a été modifiée hors du programme : la version du "
                             "journal des saisies est gardée dans %1.")
        .arg(QString::fromStdString(copy));
}

}  // namespace vardo::app
