#include "reports/qt/print_service.h"

#include <QCoreApplication>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "ledger/error.h"
#include "persist/messages.h"
#include "reports/print_messages.h"
#include "reports/qt/print_dialog.h"
#include "reports/qt/print_document.h"

namespace vardo {
namespace {

// The report starts at the top-left corner of its printable area: the margins chosen, but never
// less than the printer's unprintable edges nor than kLeastMarginMm, so that no printer cuts the
// first letters of a line (the printer's own edges are often reported as none at all).
constexpr qreal kLeastMarginMm = 15;

void keepInsidePrintableArea(QPrinter& printer) {
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF chosen = layout.margins(QPageLayout::Millimeter);
    const QMarginsF least = QPageLayout(layout.pageSize(), layout.orientation(),
                                        layout.minimumMargins(), layout.units())
                                .margins(QPageLayout::Millimeter);
    auto side = [](qreal a, qreal b) { return std::max({a, b, kLeastMarginMm}); };
    printer.setPageMargins(QMarginsF(side(chosen.left(), least.left()),
                                     side(chosen.top(), least.top()),
                                     side(chosen.right(), least.right()),
                                     side(chosen.bottom(), least.bottom())),
                           QPageLayout::Millimeter);
}

class PrintingFlag {
public:
    explicit PrintingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~PrintingFlag() { flag_ = false; }
    PrintingFlag(const PrintingFlag&) = delete;
    PrintingFlag& operator=(const PrintingFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

PrintService::Platform PrintService::systemPlatform() {
    return {
        [] { return !QPrinterInfo::defaultPrinter().isNull(); },
        [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); },
        runPrintDialog,
        [] { QCoreApplication::processEvents(); },
        {},  // the window offers its PDF in place of a missing printer
    };
}

PrintService::PrintService() : PrintService(systemPlatform()) {}

PrintService::PrintService(Platform platform) : platform_(std::move(platform)) {}

PrintService::~PrintService() = default;

void PrintService::print(QWidget* parent, const std::vector<std::string>& lines,
                         const QFont& windowFont, const std::string& jobName) {
    if (!printing_) documentLines_ = lines;
    run(parent, jobName, [&](QPrinter& printer) {
        // The service's own copy: the caller's lines may go while pages are handed over.
        printDocument(printer, documentLines_, windowFont, platform_.betweenPages);
    });
}

void PrintService::printDrawing(QWidget* parent, const PageDrawing& draw,
                                const std::string& jobName) {
    run(parent, jobName, [&](QPrinter& printer) { vardo::printDrawing(printer, draw); });
}

void PrintService::run(QWidget* parent, const std::string& jobName,
                       const std::function<void(QPrinter&)>& document) {
    const QString docName = QString::fromStdString(jobName);
    if (!printer_) {
        if (!platform_.hasDefaultPrinter()) {
            if (offerPdf(parent, docName, document)) return;
            throw Error(std::string(kNoDefaultPrinter));
        }
        printer_ = platform_.makePrinter();
        keepInsidePrintableArea(*printer_);
    }
    if (printing_) {
        // The running document keeps its printer and settings: this dialog works on a copy.
        QPrinter other(QPrinter::HighResolution);
        other.setPrinterName(printer_->printerName());
        other.setDocName(docName);
        if (platform_.confirm(other, parent)) throw Error(std::string(kPrintingInProgress));
        return;
    }
    printer_->setDocName(docName);
    if (!platform_.confirm(*printer_, parent)) return;
    keepInsidePrintableArea(*printer_);  // the printer chosen may have other edges
    PrintingFlag flag(printing_);
    document(*printer_);
}

bool PrintService::offerPdf(QWidget* parent, const QString& docName,
                            const std::function<void(QPrinter&)>& document) {
    if (!platform_.choosePdfFile || printing_) return false;
    const QString file = platform_.choosePdfFile(parent, docName);
    if (file.isEmpty()) return true;
    // Printed beside the file, then put in its place: a file replaced is never left half written.
    const QString draft = file + QStringLiteral(".vardo-tmp");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(draft);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setDocName(docName);
    keepInsidePrintableArea(pdf);
    PrintingFlag flag(printing_);
    bool written = false;
    try {
        document(pdf);
        written = std::rename(QFile::encodeName(draft).constData(),
                              QFile::encodeName(file).constData()) == 0;
    } catch (const Error&) {
    }
    if (!written) {
        QFile::remove(draft);
        throw Error(formatMessage(std::string(kWriteFailure), file.toStdString()));
    }
    return true;
}

}  // namespace vardo
