/*
 * Holds the help's table of contents and turns page names into URLs inside the compiled-in help
 * resource. Each topic pairs the title shown in the contents with an HTML page name. The first
 * topic is the home page. registerHelpPages loads the resource and must run before any page URL is
 * opened.
 */
#include "app/help/help_topics.h"

#include <QtGlobal>

// Outside any namespace, as the resource registration requires.
static void registerHelpResource() {
    Q_INIT_RESOURCE(help);
}

namespace vardo {

const QList<HelpTopic>& helpContents() {
    // Built on the first call only. Its order is the order of the contents tree, and its first
    // entry is the home page.
    static const QList<HelpTopic> kContents{
        {QStringLiteral("Bienvenue dans Vardo"), QStringLiteral("index.html")},
        {QStringLiteral("Premiers pas"), QStringLiteral("premiers_pas.html")},
        {QStringLiteral("L'en-tête : comptabilité et véhicule"), QStringLiteral("entete.html")},
        {QStringLiteral("Saisir les relevés d'une journée"), QStringLiteral("releves.html")},
        {QStringLiteral("Le bilan du mois"), QStringLiteral("bilan_mensuel.html")},
        {QStringLiteral("Corriger un mois"), QStringLiteral("correction.html")},
        {QStringLiteral("La page « Bilan » et les coefficients"), QStringLiteral("bilan.html")},
        {QStringLiteral("Sauvegarder le bilan annuel"), QStringLiteral("sauvegarde.html")},
        {QStringLiteral("Imprimer"), QStringLiteral("impression.html")},
        {QStringLiteral("Le relevé PDF pour le comptable"), QStringLiteral("releve_pdf.html")},
        {QStringLiteral("Commencer une nouvelle année"), QStringLiteral("nouvelle_annee.html")},
        {QStringLiteral("Les années passées"), QStringLiteral("annees.html")},
        {QStringLiteral("Contrôler les relevés"), QStringLiteral("controle.html")},
        {QStringLiteral("Exporter pour le comptable"), QStringLiteral("export_comptable.html")},
        {QStringLiteral("Importer des relevés"), QStringLiteral("importer.html")},
        {QStringLiteral("Le journal des saisies"), QStringLiteral("journal.html")},
        {QStringLiteral("Indemnités kilométriques"), QStringLiteral("indemnites.html")},
        {QStringLiteral("Graphique de l'année"), QStringLiteral("graphique.html")},
        {QStringLiteral("Frais réels et barème"), QStringLiteral("frais_reels.html")},
        {QStringLiteral("Les menus et la barre d'état"), QStringLiteral("menus.html")},
        {QStringLiteral("Les fichiers du programme"), QStringLiteral("fichiers.html")},
        {QStringLiteral("Les messages d'erreur"), QStringLiteral("erreurs.html")},
    };
    return kContents;
}

QUrl helpPageUrl(const QString& page) {
    // For example, "releves.html" gives qrc:/help/releves.html.
    return QUrl(QStringLiteral("qrc:/help/") + page);
}

QUrl defaultHelpTopic() {
    // front() needs a non-empty list, which the fixed table above always gives.
    return helpPageUrl(helpContents().front().page);
}

void registerHelpPages() {
    // A function-local static is initialized once, so the resource is registered on the first call
    // only, however many windows call this.
    static const bool registered = (registerHelpResource(), true);
    Q_UNUSED(registered);
}

}  // namespace vardo
