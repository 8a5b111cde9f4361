/*
 * Adds "Exporter en PDF…" to the file menu, just before the given action. When it is triggered,
 * and only once the host has left its focused field, it exports the year inside guarded. The
 * export suggests a name in the last export folder, saves the year, writes the accountant's PDF,
 * remembers the folder when the year can be written and reports the path through notify.
 */
#include "app/tools/pdf_export.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/tools/tools_host.h"
#include "app/window/error_guard.h"
#include "app/window/save_dialog.h"
#include "reports/accountant_document.h"
#include "reports/qt/accountant_pdf.h"
#include "tools/accountant_notes.h"
#include "tools/tool_options.h"

namespace vardo::app {
namespace {

QString askPdfFileName(QWidget* parent, const QString& suggested) {
    return askSaveFileName(parent, {QStringLiteral("Exporter en PDF"),
                                    QStringLiteral("PdfExportDialog"), QStringLiteral("pdf"),
                                    QStringLiteral("Document PDF (*.pdf)"), suggested, true});
}

}  // namespace

PdfExport::PdfExport(ToolsHost& host, QMenu* fileMenu, QAction* before,
                     std::function<void(const QString&)> notify, QObject* parent)
    : QObject(parent), host_(host), notify_(std::move(notify)) {
    setObjectName(QStringLiteral("PdfExport"));
    auto* action = new QAction(QString::fromUtf8("&Exporter en PDF…"), fileMenu);
    action->setObjectName(QStringLiteral("ExporterPDF"));
    fileMenu->insertAction(before, action);
    connect(action, &QAction::triggered, this, [this] {
        // No export starts if the host cannot leave the focused field; errors thrown by the export
        // are handled by guarded.
        if (host_.leaveFocusedField()) guarded([this] { exportYear(); });
    });
}

// Opens on the last export folder, as the CSV does: the accountant's files go together.
void PdfExport::exportYear() {
    const FormModel& form = host_.year();
    const std::string& folder = host_.filesFolder();
    QString lastFolder = QString::fromStdString(readExportFolder(folder));
    // An empty stored folder, or one that is no longer a directory, falls back to the home folder.
    if (lastFolder.isEmpty() || !QFileInfo(lastFolder).isDir()) lastFolder = QDir::homePath();
    const QString suggested =
        QDir(lastFolder).filePath(QString::fromStdString(accountantPdfName(form)));
    QWidget* parent = host_.dialogParent();
    // When the fileName callback is set, it takes the place of the save dialog.
    const QString name = fileName ? fileName(parent, suggested) : askPdfFileName(parent, suggested);
    // An empty name means the choice was cancelled, so nothing is written.
    if (name.isEmpty()) return;
    // Derived with a decimal comma, as the document writes its percentages.
    const DerivedYear figures = deriveYear(form, host_.calendarYear(), ',');
    host_.saveNow();  // the fingerprint stated is one the disk holds
    writeAccountantPdf(
        accountantDocument(form, figures, accountantNotes(form, figures, host_.yearFiles())),
        name.toStdString());
    // The folder is remembered only when the year is not read-only.
    if (!host_.readOnly())
        guarded([&] { writeExportFolder(folder, QFileInfo(name).absolutePath().toStdString()); });
    // The path is shown with the platform's own separators.
    if (notify_) notify_(QString::fromUtf8("Relevé PDF enregistré : ") + QDir::toNativeSeparators(name));
}

}  // namespace vardo::app
