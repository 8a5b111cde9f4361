// The window's commands: page navigation, new year, annual text, printing, help, About, the
// correction buttons and the wiring of every menu item and button to them.
#include <QAction>
#include <QShortcut>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "app/messages.h"
#include "app/window/error_guard.h"
#include "app/fields/field_binder.h"
#include "app/window/main_window.h"
#include "app/window/page_control.h"
#include "app/window/save_dialog.h"
#include "app/window/status_bar.h"
#include "app/window/utf8.h"
#include "app/window/year_saver.h"
#include "app/about/about_box.h"
#include "controls/align_edit.h"
#include "app/help/help_access.h"
#include "controls/message_box.h"
#include "ledger/input_history.h"
#include "persist/annual_text_file.h"
#include "persist/year_archive.h"
#include "persist/year_text.h"
#include "reports/qt/print_commands.h"
#include "reports/report_text.h"

namespace vardo::app {

namespace {

void defaultInformation(QWidget* parent, const QString& text) {
    showMessageBox(QMessageBox::Information, QStringLiteral("Information"), text, parent);
}

// Opened empty every time. The dialog does not ask before replacing a file: the command does,
// whatever dialog the desktop provides.
QString defaultSaveFileName(QWidget* parent, const QString& suggested) {
    return askSaveFileName(parent, {QStringLiteral("Sauvegarder sous..."),
                                    QStringLiteral("SaveDialog1"), QStringLiteral("txt"),
                                    QStringLiteral("Fichier Texte (*.txt)"), suggested, false});
}

}  // namespace

void MainWindow::connectCommands() {
    // Every command runs through the one guard and leaves the menu marks as the model has them.
    auto wire = [this](QAction* action, std::function<void()> command) {
        connect(action, &QAction::triggered, this, [this, command] {
            guarded(command);
            syncMenuChecks();
        });
    };
    auto wireButton = [this](QPushButton* button, std::function<void()> command) {
        connect(button, &QPushButton::clicked, this, [command] { guarded(command); });
    };

    wire(menuItem(Menu::NewYear), [this] { newYear(); });
    wire(menuItem(Menu::SaveAnnualText), [this] { saveAnnualText(); });
    wire(menuItem(Menu::SaveAnnualTextAs), [this] { saveAnnualTextAs(); });
    wire(menuItem(Menu::PrintAnnual), [this] { printAnnual(); });
    wire(menuItem(Menu::Quit), [this] { quit(); });
    for (int page = 0; page < kPages; ++page)
        wire(menuItem(navigationItem(page)), [this, page] { showPageCommand(page); });
    wire(menuItem(Menu::HelpTopics), [this] { openHelpCommand(); });
    wire(menuItem(Menu::About), [this] { aboutCommand(); });

    for (int m = 0; m < kMonths; ++m) {
        wireButton(button(utf8(correctionButtonName(m))), [this, m] { correction(m); });
        wireButton(button(utf8(monthPrintButtonName(m))), [this, m] { printMonth(m); });
    }
    wireButton(button(utf8(kSaveButtonName)), [this] { saveAnnualText(); });
    wireButton(button(utf8(kAnnualPrintButtonName)), [this] { printAnnual(); });

    // Next and previous page from anywhere in the window; no menu item carries these keys.
    for (const auto& [keys, step] : {std::pair{Qt::CTRL | Qt::Key_PageDown, 1},
                                     std::pair{Qt::CTRL | Qt::Key_PageUp, -1}}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, [this, turn = step] { pages_->turn(turn); });
    }
}

void MainWindow::showPageCommand(int page) {
    pages_->setCurrentIndex(page);
    ledger_->checkNavigation(page);
}

void MainWindow::showField(int month, FieldId id) {
    showPageCommand(month);
    AlignedEdit* target = field(id);
    // A 29 February the calendar year does not have is hidden: the page is all there is to show.
    if (target->isVisible()) target->setFocus(Qt::OtherFocusReason);
}

void MainWindow::inform(const QString& text) {
    setup_.information ? setup_.information(this, text) : defaultInformation(this, text);
}

void MainWindow::notify(const QString& text) {
    status_->post(Notice::Information, text);
}

bool MainWindow::ask(const QString& text) {
    if (setup_.question) return setup_.question(this, text);
    return askYesNo(QString::fromUtf8(kApplicationTitle), text, this);
}

// The field that has the focus is left first, so a reading typed just before the command counts
// and is archived with its updates. Then the question, "Non" by default: the reset is one
// keystroke away in the menu. The year is kept in an archive unless it holds nothing; when the
// archive fails, the reset does not happen, since the year is saved as it goes and would be gone
// a second later. A year text that cannot name the archive stops the command before anything is
// asked, written or reset.
void MainWindow::newYear() {
    if (readOnly() || !leaveFocusedField()) return;
    yearForFileName(comptabilite());
    const bool keep = holdsAYear(form_);
    const NewYearAnswer answer = askNewYear(
        newYearQuestion(keep ? nextArchiveFileName(setup_.filesFolder, comptabilite()) : ""));
    if (answer == NewYearAnswer::Cancel) return;
    // Taken before anything is archived: a year whose figures cannot be counted stops here.
    const std::optional<Ledger::CarriedVehicle> carried =
        answer == NewYearAnswer::ContinueVehicle ? std::optional(ledger_->vehicleToCarry())
                                                 : std::nullopt;
    pages_->setCurrentIndex(kJanuary);
    const std::string archive = keep ? archiveYear(form_, setup_.filesFolder) : std::string{};
    // The journal's lines reach the disk before it is put aside with the year; the reset's own
    // writes, the carried texts included, are summed up in the new journal's first entry.
    saver_->flushJournal();
    {
        journal_->pause(true);
        struct Resume {
            JournalKeeper& keeper;
            ~Resume() { keeper.pause(false); }
        } resume{*journal_};
        if (carried) ledger_->continueYear(*carried);
        else ledger_->resetYear();
    }
    history_->clear();  // the year it undid is archived
    journal_->recordNewYear(keep ? journalArchiveName(archive) : std::string{});
    // January's initial reading while it is to be typed, else where the next reading goes.
    const FieldId kmIn = balanceField(kJanuary, Balance::KMIn);
    field(form_.isZero(kmIn) ? kmIn : ledger_->nextReading(kJanuary))
        ->setFocus(Qt::OtherFocusReason);
}

NewYearAnswer MainWindow::askNewYear(const QString& text) {
    if (setup_.newYearQuestion) return setup_.newYearQuestion(this, text);
    if (setup_.question)
        return setup_.question(this, text) ? NewYearAnswer::FullReset : NewYearAnswer::Cancel;
    return vardo::askNewYear(QString::fromUtf8(kApplicationTitle), text, this);
}

// Named after the program, in the folder of the program's files: vardo_<année>.txt.
std::string MainWindow::annualTextPath() const {
    const std::string programName = setup_.programPath.substr(setup_.programPath.rfind('/') + 1);
    return annualTextFileName(setup_.filesFolder + programName, comptabilite());
}

void MainWindow::saveAnnualText() {
    if (!leaveFocusedField()) return;
    const std::vector<std::string> lines =
        annualTextLines(form_, ledger_->calendarYear(), savedFileLabels(), true);
    const std::string fileName = annualTextPath();
    writeAnnualTextSave(lines, fileName);
    inform(QString::fromStdString(saveConfirmationText(fileName)));
}

void MainWindow::saveAnnualTextAs() {
    if (!leaveFocusedField()) return;
    const std::vector<std::string> lines =
        annualTextLines(form_, ledger_->calendarYear(), savedFileLabels(), false);
    // Proposed: the save command's own name and folder.
    const QString suggested = QString::fromStdString(annualTextPath());
    const QString name = setup_.saveFileName ? setup_.saveFileName(this, suggested)
                                             : defaultSaveFileName(this, suggested);
    if (name.isEmpty()) return;
    if (QFileInfo::exists(name) &&
        !ask(replaceFileQuestion(QDir::toNativeSeparators(name))))
        return;
    writeAnnualTextSaveAs(lines, name.toStdString());
}

PrintService& MainWindow::printService() {
    if (!printService_) {
        PrintService::Platform platform =
            setup_.printPlatform ? *setup_.printPlatform : PrintService::systemPlatform();
        // No printer installed: the same report as a PDF, where the user chooses.
        if (!platform.choosePdfFile)
            platform.choosePdfFile = [this](QWidget* parent, const QString& jobName) {
                return choosePdfInsteadOfPrinter(parent, jobName);
            };
        printService_ = std::make_unique<PrintService>(std::move(platform));
    }
    return *printService_;
}

QString MainWindow::choosePdfInsteadOfPrinter(QWidget* parent, const QString& jobName) {
    if (!ask(QString::fromUtf8(kNoPrinterQuestion))) return {};
    const QString suggested =
        QDir(QDir::homePath()).filePath((jobName.isEmpty() ? QStringLiteral("Vardo") : jobName) +
                                        QStringLiteral(".pdf"));
    const QString name =
        setup_.pdfFileName ? setup_.pdfFileName(parent, suggested)
                           : askSaveFileName(parent, {QStringLiteral("Enregistrer en PDF"),
                                                      QStringLiteral("PrintPdfDialog"),
                                                      QStringLiteral("pdf"),
                                                      QStringLiteral("Document PDF (*.pdf)"),
                                                      suggested, true});
    if (!name.isEmpty())
        status_->post(Notice::Information,
                      QString::fromUtf8("Rapport enregistré en PDF : ") +
                          QDir::toNativeSeparators(name));
    return name;
}

void MainWindow::printMonth(int month) {
    if (!leaveFocusedField()) return;
    printMonthReport(printService(), form_, ledger_->calendarYear(), month, this, font());
}
void MainWindow::printAnnual() {
    if (!leaveFocusedField()) return;
    printAnnualReport(printService(), form_, ledger_->calendarYear(), this, font());
}

void MainWindow::openHelpCommand() {
    openHelp();
}

// The About window is one of the program's own: coming back from it is an activation.
void MainWindow::aboutCommand() {
    aboutBox_->exec(this);
    rereadOptions();
}

void MainWindow::saveNow() {
    saver_->flush();
}

void MainWindow::correction(int month) {
    if (readOnly()) return;
    journal_->recordCorrection(month, !ledger_->inCorrection(month));
    ledger_->pressCorrection(month);
}

}  // namespace vardo::app
