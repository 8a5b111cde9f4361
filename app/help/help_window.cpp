/*
 * A free-standing help window with a contents tree and a page browser. Each tree item keeps its
 * page URL in its UserRole data. A click or an activation goes through showTopic. The browser's
 * sourceChanged then selects the matching item, so links followed inside pages keep the tree in
 * step. The back and forward buttons follow the browser's own history.
 */
#include "app/help/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/screen_fit.h"

#include "app/help/help_topics.h"

namespace vardo {

namespace {

QToolButton* makeButton(QWidget* parent, const QString& text, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

QString helpStyleSheet() {
    QFile file(QStringLiteral(":/help/style.css"));
    // A style sheet that cannot be opened yields an empty string, and the pages show unstyled.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    // Comes before the style sheet and any qrc: page below are read.
    registerHelpPages();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Aide de Vardo"));
    // Deleted on close: a pointer held elsewhere must not be used after the window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even while the help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A readable size of its own, whatever the small font of the main window.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    setFont(font);

    auto* back = makeButton(this, QStringLiteral("◀ Précédent"), QStringLiteral("Page précédente"));
    auto* forward = makeButton(this, QStringLiteral("Suivant ▶"), QStringLiteral("Page suivante"));
    auto* home = makeButton(this, QStringLiteral("Accueil"), QStringLiteral("Page d'accueil"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(home);
    bar->addStretch();

    contents_ = new QTreeWidget(this);
    contents_->setObjectName(QStringLiteral("contents"));
    contents_->setAccessibleName(QStringLiteral("Sommaire de l'aide"));
    contents_->setHeaderLabel(QStringLiteral("Sommaire"));
    contents_->setRootIsDecorated(false);
    for (const HelpTopic& topic : helpContents()) {
        auto* item = new QTreeWidgetItem(contents_, QStringList{topic.title});
        item->setData(0, Qt::UserRole, helpPageUrl(topic.page));
    }

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    browser_->setAccessibleName(QStringLiteral("Page de l'aide"));
    // Links are not handed to the system; the browser follows them as its own sources.
    browser_->setOpenExternalLinks(false);
    browser_->document()->setDefaultStyleSheet(helpStyleSheet());

    auto* splitter = new QSplitter(this);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    // Only the page side takes the extra width; 240 and 660 are the starting widths.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 660});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    // A fresh browser has no history; the two connections below enable the buttons as it gains
    // some.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this] { showTopic(defaultHelpTopic()); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(contents_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showTopic(item->data(0, Qt::UserRole).toUrl()); });
    // Activation (Enter on an item) opens the topic too, so the keyboard reaches every page.
    connect(contents_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showTopic(item->data(0, Qt::UserRole).toUrl()); });
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::selectContentsEntry);
    // A readable size, whole on the screen, however small it is.
    fitOnScreen(this, QSize(900, 620));
}

void HelpWindow::showTopic(const QUrl& page) {
    // The same page again starts from its top, or from its anchor.
    if (browser_->source() == page) {
        // For example, releves.html#x shown again scrolls to anchor x; without an anchor, the view
        // goes back to the top.
        if (page.fragment().isEmpty()) {
            browser_->verticalScrollBar()->setValue(0);
        } else {
            browser_->scrollToAnchor(page.fragment());
        }
        return;
    }
    // A new page also fires sourceChanged, which selects its contents entry.
    browser_->setSource(page);
}

QUrl HelpWindow::currentTopic() const {
    return browser_->source();
}

void HelpWindow::selectContentsEntry(const QUrl& page) {
    // A page reached through an anchor still matches its entry, whose URL has no anchor.
    const QUrl withoutAnchor = page.adjusted(QUrl::RemoveFragment);
    for (int i = 0; i < contents_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = contents_->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toUrl() == withoutAnchor) {
            contents_->setCurrentItem(item);
            // The first match wins; a page with no entry leaves the selection as it was.
            return;
        }
    }
}

}  // namespace vardo
