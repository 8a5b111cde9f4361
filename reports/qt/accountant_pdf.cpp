#include "reports/qt/accountant_pdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <vector>

#include "ledger/error.h"
#include "ledger/version.h"
#include "persist/atomic_file.h"
#include "persist/messages.h"

namespace vardo {
namespace {

constexpr qreal kMarginMm = 20;
constexpr int kResolution = 300;  // dots per inch of the page's coordinates
// The day table's columns, as shares of the width: date, morning, evening, professional km,
// personal km.
constexpr std::array<qreal, 5> kColumnShares{0.18, 0.17, 0.17, 0.25, 0.23};

QString qt(const std::string& text) { return QString::fromStdString(text); }

QFont pageFont(qreal points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // A letter spacing turns the ligatures off: "fi" stays two letters that a search finds.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    return font;
}

QFont styleFont(LineStyle style) {
    switch (style) {
        case LineStyle::Title: return pageFont(15, true);
        case LineStyle::Heading: return pageFont(12, true);
        case LineStyle::TableHead: return pageFont(9, true);
        case LineStyle::Row: return pageFont(9);
        case LineStyle::Text:
        case LineStyle::Figure: break;
    }
    return pageFont(10);
}

// Where a line's cells go across the width: the day table in five columns (the date on the
// left, the figures on the right of theirs), a figure after its label.
struct Cell {
    QRectF box;
    Qt::Alignment align;
};

class PageLayout {
public:
    PageLayout(QPainter& painter, qreal width)
        : painter_(painter), width_(width), point_(kResolution / 72.0) {}

    qreal point() const { return point_; }

    std::vector<Cell> cells(const DocumentLine& line, qreal top) const {
        std::vector<Cell> out;
        if (line.style == LineStyle::Row || line.style == LineStyle::TableHead) {
            const qreal gap = 4 * point_;
            qreal left = 0;
            for (std::size_t i = 0; i < line.cells.size() && i < kColumnShares.size(); ++i) {
                const qreal column = width_ * kColumnShares[i];
                out.push_back({QRectF(left, top, column - gap, 0),
                               (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop});
                left += column;
            }
        } else if (line.style == LineStyle::Figure) {
            const qreal split = width_ * 0.45;
            out.push_back({QRectF(0, top, split - 6 * point_, 0), Qt::AlignLeft | Qt::AlignTop});
            out.push_back({QRectF(split, top, width_ - split, 0), Qt::AlignLeft | Qt::AlignTop});
        } else {
            out.push_back({QRectF(0, top, width_, 0), Qt::AlignLeft | Qt::AlignTop});
        }
        return out;
    }

    // The space above the line's text, then the text (wrapped within its cell), then a gap.
    qreal above(const DocumentLine& line) const {
        return line.style == LineStyle::Heading ? 10 * point_ : 0;
    }

    qreal height(const DocumentLine& line) const {
        const qreal below = line.style == LineStyle::Title ? 8 * point_ : 2 * point_;
        // A day's figures never wrap: one line of the row's font, measured once.
        if (line.style == LineStyle::Row) {
            if (rowHeight_ == 0)
                rowHeight_ = QFontMetricsF(styleFont(LineStyle::Row), painter_.device()).height();
            return rowHeight_ + below;
        }
        painter_.setFont(styleFont(line.style));
        const std::vector<Cell> boxes = cells(line, 0);
        qreal text = 0;
        for (std::size_t i = 0; i < boxes.size() && i < line.cells.size(); ++i) {
            QRectF box = boxes[i].box;
            box.setHeight(1e9);
            text = std::max(text, painter_.boundingRect(box, qt(line.cells[i]), option(boxes[i]))
                                      .height());
        }
        return above(line) + text + below;
    }

    void draw(const DocumentLine& line, qreal top) {
        if (current_ != line.style) {
            current_ = line.style;
            painter_.setFont(styleFont(line.style));
        }
        const std::vector<Cell> boxes = cells(line, top + above(line));
        for (std::size_t i = 0; i < boxes.size() && i < line.cells.size(); ++i) {
            QRectF box = boxes[i].box;
            box.setHeight(1e9);
            if (line.style == LineStyle::Row)
                painter_.drawText(box, static_cast<int>(boxes[i].align), qt(line.cells[i]));
            else
                painter_.drawText(box, qt(line.cells[i]), option(boxes[i]));
        }
    }

private:
    // Long texts (a vehicle's name) wrap between words, or anywhere when a word is too long.
    static QTextOption option(const Cell& cell) {
        QTextOption option(cell.align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    }

    QPainter& painter_;
    qreal width_;
    qreal point_;
    mutable qreal rowHeight_ = 0;
    std::optional<LineStyle> current_;  // the painter's font
};

struct Placed {
    const DocumentLine* line;
    qreal top;
};
using Page = std::vector<Placed>;

// Blocks in order: one that does not fit on what is left begins a new page when it fits on a
// page of its own; a longer one flows on line by line.
std::vector<Page> paginate(const AccountantDocument& document, const PageLayout& layout,
                           qreal bodyHeight) {
    std::vector<Page> pages(1);
    qreal y = 0;
    for (const DocumentBlock& block : document.blocks) {
        std::vector<qreal> heights;
        qreal blockHeight = 0;
        for (const DocumentLine& line : block.lines)
            blockHeight += heights.emplace_back(layout.height(line));
        if (y > 0 && y + blockHeight > bodyHeight && blockHeight <= bodyHeight) {
            pages.emplace_back();
            y = 0;
        }
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            if (y > 0 && y + heights[i] > bodyHeight) {
                pages.emplace_back();
                y = 0;
            }
            pages.back().push_back({&block.lines[i], y});
            y += heights[i];
        }
    }
    return pages;
}

void drawFoot(QPainter& painter, const QRectF& foot, const std::string& title, int page,
              int pages) {
    painter.setFont(pageFont(8));
    painter.drawLine(foot.topLeft(), foot.topRight());
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("Vardo - ") + qt(title));
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, qt(pageFoot(page, pages)));
}

}  // namespace

QByteArray accountantPdf(const AccountantDocument& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(qt(document.title));
    writer.setCreator(QString::fromUtf8(kApplicationTitle));
    QPainter painter(&writer);
    painter.setPen(Qt::black);
    // The painter's origin is the top-left corner inside the margins.
    const qreal width = writer.width(), height = writer.height();
    PageLayout layout(painter, width);
    const qreal footHeight = 18 * layout.point();
    const std::vector<Page> pages = paginate(document, layout, height - footHeight);
    const int count = static_cast<int>(pages.size());
    for (int p = 0; p < count; ++p) {
        if (p > 0) writer.newPage();
        for (const Placed& placed : pages[static_cast<std::size_t>(p)])
            layout.draw(*placed.line, placed.top);
        drawFoot(painter, QRectF(0, height - footHeight + 4 * layout.point(), width,
                                 footHeight - 4 * layout.point()),
                 document.title, p + 1, count);
    }
    painter.end();
    return bytes;
}

void writeAccountantPdf(const AccountantDocument& document, const std::string& path) {
    const QByteArray bytes = accountantPdf(document);
    try {
        writeFileAtomically(path, std::string_view(bytes.constData(),
                                                   static_cast<std::size_t>(bytes.size())));
    } catch (const std::system_error&) {
        throw Error(formatMessage(std::string(kWriteFailure), path));
    }
}

}  // namespace vardo
