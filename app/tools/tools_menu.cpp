/*
 * Builds the "Outils" menu from a table of captions, object names and member commands, and runs
 * each tool through the ToolsHost alone. Every action first has the host leave the focused field,
 * then calls its command inside guarded. The commands read the year and its figures from the host,
 * open a modal dialog, then act on what it returns: showing a field, writing a file, or saving the
 * year before a tool reads the disk. A read-only year switches each tool that keeps options to
 * showOnly and leaves the export folder unwritten.
 */
#include "app/tools/tools_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/messages.h"
#include "app/tools/allowance_dialog.h"
#include "app/tools/costs_dialog.h"
#include "app/tools/journal_dialog.h"
#include "app/window/error_guard.h"
#include "app/tools/reading_check_dialog.h"
#include "app/tools/tools_host.h"
#include "app/tools/year_chart_dialog.h"
#include "app/tools/years_dialog.h"
#include "app/window/save_dialog.h"
#include "tools/accountant_csv.h"
#include "tools/journal_check.h"
#include "tools/journal_list.h"
#include "tools/tool_options.h"

namespace vardo::app {

namespace {

// Asks before replacing a file, in French like every dialog of the program.
QString askExportFileName(QWidget* parent, const QString& suggested) {
    return askSaveFileName(parent, {QStringLiteral("Exporter pour le comptable"),
                                    QStringLiteral("ExportDialog"), QStringLiteral("csv"),
                                    QStringLiteral("Fichier CSV (*.csv)"), suggested, true});
}

}  // namespace

ToolsMenu::ToolsMenu(ToolsHost& host, QObject* parent)
    : QObject(parent), host_(host), menu_(new QMenu(QStringLiteral("&Outils"), host.dialogParent())) {
    setObjectName(QStringLiteral("ToolsMenu"));
    menu_->setObjectName(QStringLiteral("Outils"));
    menu_->menuAction()->setObjectName(QStringLiteral("Outils"));

    // Each entry gives the visible caption with its & mnemonic, the action's object name and the
    // member that runs the tool; the menu shows them in the table's order.
    const struct {
        const char* caption;
        const char* name;
        void (ToolsMenu::*command)();
    } items[] = {
        {"&Contrôler les relevés...", "ControleReleves", &ToolsMenu::checkReadings},
        {"E&xporter pour le comptable...", "ExportComptable", &ToolsMenu::exportForAccountant},
        {"&Indemnités kilométriques...", "IndemnitesKm", &ToolsMenu::showAllowance},
        {"&Graphique de l'année...", "GraphiqueAnnee", &ToolsMenu::showYearChart},
        {"&Frais réels et barème...", "FraisReelsBareme", &ToolsMenu::compareCosts},
        {"&Journal des saisies...", "JournalSaisies", &ToolsMenu::showJournal},
        {"&Années...", "Annees", &ToolsMenu::showYears},
    };
    for (const auto& item : items) {
        QAction* action = menu_->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // The command pointer is captured by value, so each action keeps its own. When
        // leaveFocusedField returns false, the host has already shown the error and the tool does
        // not open.
        connect(action, &QAction::triggered, this, [this, command = item.command] {
            if (host_.leaveFocusedField()) guarded([&] { (this->*command)(); });
        });
    }
}

void ToolsMenu::checkReadings() {
    const FormModel& form = host_.year();
    // The checks read the year as the host holds it now, against the calendar year and today's
    // date.
    ReadingCheckDialog dialog(vardo::checkReadings(form, host_.calendarYear(), host_.today()),
                              host_.dialogParent());
    dialog.exec();
    if (!dialog.chosen()) return;
    const Anomaly& anomaly = *dialog.chosen();
    // Only the anomaly's first field is shown and focused, even when the anomaly names several
    // fields.
    host_.showField(anomaly.month, anomaly.fields.front());
    // A field the form makes read-only can be shown but not changed, so the user is told why with
    // the protected-field sentence. An editable field needs no box.
    if (!form.readOnly(anomaly.fields.front())) return;
    host_.inform(QString::fromStdString(protectedFieldSentence(anomaly)));
}

void ToolsMenu::exportForAccountant() {
    const FormModel& form = host_.year();
    const std::string folder = host_.filesFolder();
    QString lastFolder = QString::fromStdString(readExportFolder(folder));
    // A remembered export folder that is empty or no longer a directory falls back to the home
    // folder.
    if (lastFolder.isEmpty() || !QFileInfo(lastFolder).isDir()) lastFolder = QDir::homePath();
    const QString suggested =
        QDir(lastFolder).filePath(QString::fromStdString(accountantCsvName(form)));
    QWidget* parent = host_.dialogParent();
    const QString name = exportFileName ? exportFileName(parent, suggested)
                                        : askExportFileName(parent, suggested);
    // An empty name is a cancel: nothing is saved or written.
    if (name.isEmpty()) return;
    // The year goes to disk before the CSV is written, so the journal witness taken from yearFiles
    // matches files the disk holds.
    host_.saveNow();
    writeAccountantCsv(form, readElectric(folder, host_.calendarYear()), name.toStdString(),
                       journalWitness(host_.yearFiles()),
                       readYearVehicleKind(folder, host_.calendarYear()));
    host_.notify(csvWrittenNotice(QDir::toNativeSeparators(name)));
    // A read-only year leaves the options file alone. Otherwise the chosen file's folder is stored
    // as the next suggestion. This runs under its own guarded, so a failure there comes after the
    // file is written and its notice shown.
    if (!host_.readOnly())
        guarded([&] { writeExportFolder(folder, QFileInfo(name).absolutePath().toStdString()); });
}

void ToolsMenu::showAllowance() {
    AllowanceDialog dialog(host_.year(), host_.figures(), host_.filesFolder(),
                           host_.dialogParent());
    // In a read-only year the dialog is switched to showOnly before exec, as in the chart and
    // costs tools.
    if (host_.readOnly()) dialog.showOnly();
    dialog.exec();
}

void ToolsMenu::showYearChart() {
    YearChartDialog dialog(host_.year(), host_.figures(), host_.filesFolder(),
                           host_.printService(), host_.dialogParent());
    if (host_.readOnly()) dialog.showOnly();
    dialog.exec();
}

void ToolsMenu::compareCosts() {
    CostsDialog dialog(host_.year(), host_.figures(), host_.filesFolder(), host_.dialogParent());
    if (host_.readOnly()) dialog.showOnly();
    dialog.exec();
}

// The journal as the disk holds it, read once for its verdict and its list; the year saved
// first so that the verdict reads it as it is.
void ToolsMenu::showJournal() {
    host_.saveNow();
    const JournalVerdict verdict = checkJournal(host_.yearFiles());
    JournalDialog dialog(journalListRows(verdict.entries), verdict.lines,
                         verdict.holds, host_.dialogParent());
    dialog.exec();
    if (!dialog.chosen()) return;
    const JournalListRow& row = *dialog.chosen();
    // A row with a negative month points at no field, so choosing it only closes the dialog.
    if (row.month >= 0) host_.showField(row.month, row.id);
}

// Every year of the data folder, read from its file: the current one as last saved.
void ToolsMenu::showYears() {
    // A read-only year is not saved first; the dialog then reads every year, the current one
    // included, from the files as they stand.
    if (!host_.readOnly()) host_.saveNow();
    YearsDialog dialog(yearRows(host_.filesFolder()), host_.dialogParent());
    // The file-name hook is handed on to the dialog, and the dialog's notices go to the host's
    // status bar.
    dialog.csvFileName = yearsFileName;
    dialog.notify = [this](const QString& text) { host_.notify(text); };
    dialog.exec();
}

}  // namespace vardo::app
