// The help: its window, the command that opens or brings it forward, the closing of every help
// window, and pages whose links all lead somewhere.
#include "app/help/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTreeWidget>

#include "app/help/help_access.h"
#include "app/help/help_topics.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"

namespace {

using vardo::HelpWindow;

// Null when no help window is current or when the current one is not a HelpWindow.
HelpWindow* openWindow() {
    return qobject_cast<HelpWindow*>(vardo::currentHelpWindow());
}

class HelpCommandTest : public testing::Test {
protected:
    // Closing every help window after each test means the next test's openHelp builds a new one
    // and does not reuse a window left from before.
    void TearDown() override { vardo::closeAllHelp(); }
};

TEST_F(HelpCommandTest, OpensOnTheDefaultTopic) {
    vardo::openHelp();
    HelpWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr) << "no window of the program owns it";
    EXPECT_FALSE(window->isModal());
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose))
        << "an open help window must not keep the program alive after the main window";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Aide de Vardo"));
    // The whole frame, borders included, must lie inside the screen's available area.
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    EXPECT_EQ(window->currentTopic(), vardo::defaultHelpTopic());
    EXPECT_TRUE(window->browser()->toPlainText().contains(QStringLiteral("Bienvenue dans Vardo")));
    ASSERT_NE(window->contents()->currentItem(), nullptr);
    EXPECT_EQ(window->contents()->currentItem()->text(0), QStringLiteral("Bienvenue dans Vardo"));
}

TEST_F(HelpCommandTest, ASecondCommandBringsTheSameWindowBackToTheDefaultTopic) {
    vardo::openHelp();
    QPointer<HelpWindow> first = openWindow();
    ASSERT_TRUE(first);
    // The topic is changed and the window hidden so the second command is seen both to show it
    // again and to go back to the default topic.
    first->showTopic(vardo::helpPageUrl(QStringLiteral("erreurs.html")));
    first->hide();
    vardo::openHelp();
    EXPECT_EQ(openWindow(), first.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->currentTopic(), vardo::defaultHelpTopic());
    // The window appears exactly once among the top-level widgets, so no second window was made.
    EXPECT_EQ(QApplication::topLevelWidgets().count(first.data()), 1);
}

TEST_F(HelpCommandTest, AWindowTheUserClosedIsOpenedAfresh) {
    vardo::openHelp();
    QPointer<HelpWindow> window = openWindow();
    window->close();
    // Closing leaves a deferred delete pending; sending it destroys the window, and openHelp must
    // then build a new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    vardo::openHelp();
    EXPECT_NE(openWindow(), nullptr);
}

TEST_F(HelpCommandTest, ClickingAContentsEntryShowsItsPage) {
    vardo::openHelp();
    HelpWindow* window = openWindow();
    QTreeWidgetItem* item = window->contents()->topLevelItem(5);
    // Emitting the signal stands for a click; each entry keeps its page URL in its UserRole data.
    emit window->contents()->itemClicked(item, 0);
    EXPECT_EQ(window->currentTopic(), item->data(0, Qt::UserRole).toUrl());
    EXPECT_TRUE(window->browser()->toPlainText().contains(QStringLiteral("Corriger")));
}

TEST(HelpViewerTest, DetachingClosesEveryHelpWindow) {
    // The viewer is attached again at the end, so the tests that follow run with it attached.
    vardo::attachHelpViewer();
    EXPECT_TRUE(vardo::helpViewerAttached());
    vardo::openHelp();
    QPointer<QWidget> window = vardo::currentHelpWindow();
    vardo::detachHelpViewer();
    EXPECT_FALSE(vardo::helpViewerAttached());
    EXPECT_TRUE(window.isNull()) << "no help window outlives the viewer";
    EXPECT_EQ(vardo::currentHelpWindow(), nullptr);
    vardo::closeAllHelp();  // nothing left to close is no failure
    vardo::attachHelpViewer();
}

// Every page of the compiled-in help, by file name.
QStringList helpPages() {
    // Called first so the compiled-in pages can be listed; the sort gives a fixed order.
    vardo::registerHelpPages();
    QStringList pages;
    QDirIterator it(QStringLiteral(":/help"), {QStringLiteral("*.html")}, QDir::Files);
    while (it.hasNext()) pages << QFileInfo(it.next()).fileName();
    pages.sort();
    return pages;
}

QString pageText(const QString& page) {
    QFile file(QStringLiteral(":/help/") + page);
    // An empty string when the page cannot be opened, so a missing target fails the anchor check
    // below.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpPagesTest, EveryPageIsInTheContentsAndEveryEntryExists) {
    const QStringList pages = helpPages();
    // At least 10 pages are required, so an empty resource listing cannot pass the two-way check
    // that follows.
    ASSERT_GE(pages.size(), 10);
    QStringList listed;
    for (const vardo::HelpTopic& topic : vardo::helpContents()) {
        EXPECT_TRUE(pages.contains(topic.page)) << topic.page.toStdString();
        listed << topic.page;
    }
    for (const QString& page : pages) EXPECT_TRUE(listed.contains(page)) << page.toStdString();
    EXPECT_EQ(vardo::defaultHelpTopic(), QUrl(QStringLiteral("qrc:/help/index.html")));
}

TEST(HelpPagesTest, EveryLinkAndPictureOfEveryPageResolves) {
    // Captures the double-quoted value of every href or src attribute.
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    int checked = 0;
    for (const QString& page : helpPages()) {
        const QString text = pageText(page);
        const QUrl base = vardo::helpPageUrl(page);
        for (auto match = reference.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            // Relative targets resolve against the page's qrc URL: "erreurs.html#x" from
            // "qrc:/help/index.html" gives "qrc:/help/erreurs.html" with fragment "x".
            const QUrl url = base.resolved(QUrl(target));
            SCOPED_TRACE(page.toStdString() + " -> " + target.toStdString());
            ASSERT_EQ(url.scheme(), QStringLiteral("qrc")) << "no link leaves the help";
            // A qrc path such as "/help/x.html" becomes the resource path ":/help/x.html".
            const QString file = QLatin1Char(':') + url.path();
            ASSERT_TRUE(QFile::exists(file));
            if (url.hasFragment()) {
                const QString anchor = url.fragment();
                // The target page is read by file name alone, from the help folder.
                const QString targetText = pageText(QFileInfo(file).fileName());
                EXPECT_TRUE(targetText.contains(QStringLiteral("name=\"") + anchor + u'"') ||
                            targetText.contains(QStringLiteral("id=\"") + anchor + u'"'));
            }
            ++checked;
        }
    }
    // More than 50 references shows that the pattern still finds the links.
    EXPECT_GT(checked, 50);
}

TEST(HelpPagesTest, EveryPageHasATitleAndLoadsInTheBrowser) {
    QTextBrowser browser;
    for (const QString& page : helpPages()) {
        SCOPED_TRACE(page.toStdString());
        browser.setSource(vardo::helpPageUrl(page));
        EXPECT_FALSE(browser.documentTitle().isEmpty());
        EXPECT_GT(browser.toPlainText().size(), 200);
        // U+FFFD is the replacement character left by bytes that are not valid UTF-8.
        EXPECT_FALSE(browser.toPlainText().contains(QChar(0xFFFD))) << "text read as UTF-8";
    }
}

TEST(HelpPagesTest, TheErrorPageExplainsEveryMessageOfTheProgram) {
    const QStringList messages{
        QStringLiteral("'%s' n'est pas une valeur entière correcte"),
        QStringLiteral("'%s' n'est pas une valeur en virgule flottante correcte"),
        QStringLiteral("Débordement d'entier"),
        QStringLiteral("Impossible d'ouvrir le fichier \"%s\". %s"),
        QStringLiteral("Impossible de créer le fichier \"%s\". %s"),
        QStringLiteral("Impossible d'écrire dans %s"),
        QStringLiteral("Fichier introuvable"),
        QStringLiteral("Nom de fichier incorrect"),
        QStringLiteral("Trop de fichiers ouverts"),
        QStringLiteral("Accès au fichier refusé"),
        QStringLiteral("Disque plein"),
        QStringLiteral("Erreur E/S %d"),
        QStringLiteral("Erreur d'écriture dans le flux"),
        QStringLiteral("Aucune imprimante par défaut sélectionnée"),
        QStringLiteral("Impression en cours"),
    };
    // Shown in the page as the messages read: the markup holds no line break inside a message.
    QTextBrowser browser;
    browser.setSource(vardo::helpPageUrl(QStringLiteral("erreurs.html")));
    // simplified() turns every run of whitespace into one space, so each message must read as
    // written, with its placeholders, inside the page text.
    const QString shown = browser.toPlainText().simplified();
    for (const QString& message : messages) {
        EXPECT_TRUE(shown.contains(message)) << message.toStdString();
    }
}

TEST(HelpPagesTest, TheFilesPageNamesEveryFileOfTheProgramFolder) {
    QTextBrowser browser;
    browser.setSource(vardo::helpPageUrl(QStringLiteral("fichiers.html")));
    const QString shown = browser.toPlainText();
    for (const char* name : {"VARDO.INI", "VardoM.ini", "Vardo.vrd", "vardo_<année>.txt",
                             "VARDO_<année>.INI", "HHDebug.txt", "debug.debug",
                             // the two places, and how to know which one is in use
                             "dossier du programme", "~/.local/share/vardo",
                             "$XDG_DATA_HOME/vardo", "vardo --help"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(name))) << name;
    }
}

// "Premiers pas" starts the log at the month it starts: its October example, typed into the
// ledger, gives the figures the page states, and so does the January reading it warns against.
TEST(HelpPagesTest, TheFirstStepsExampleGivesTheFiguresItStates) {
    QTextBrowser browser;
    browser.setSource(vardo::helpPageUrl(QStringLiteral("premiers_pas.html")));
    const QString shown = browser.toPlainText();
    EXPECT_FALSE(shown.contains(QString::fromUtf8("même si vous commencez")));
    for (const char* january : {"0", "40000"}) {
        vardo::FormModel form;
        // The date is fixed at 9 December 2026, so the October days lie in the past.
        vardo::Ledger ledger(form, vardo::Regional{','}, [] { return vardo::toDateTime(2026, 12, 9); });
        form.setText(vardo::balanceField(vardo::kJanuary, vardo::Balance::KMIn), january);
        ledger.leaveInitialReading(vardo::kJanuary);
        form.setText(vardo::balanceField(vardo::kOctober, vardo::Balance::KMIn), "48250");
        ledger.leaveInitialReading(vardo::kOctober);
        // Worked figures: the two days run 140 and 110 km from morning to evening, with gaps of 10
        // and 20 km from the October reading and the first evening.
        const char* days[][2] = {{"48260", "48400"}, {"48420", "48530"}};
        for (int d = 1; d <= 2; ++d) {
            form.setText(vardo::morningField(vardo::kOctober, d), days[d - 1][0]);
            form.setText(vardo::eveningField(vardo::kOctober, d), days[d - 1][1]);
            ledger.leaveEvening(vardo::kOctober, d);
        }
        // "Coefficient pro : " is 18 characters long, so substr(18) leaves only the percentage.
        const std::string percent = form.panel(vardo::kProfessionalPanel).substr(18);
        // The page must state the percentage that each of the two January readings gives.
        EXPECT_TRUE(shown.contains(QString::fromStdString(percent))) << january << ": " << percent;
    }
}

}  // namespace
