/*
 * Turns a form and its derived figures into the accountant's document, as styled lines grouped in
 * blocks. accountantDocument puts the header block first, then either one month's block or every
 * month's block followed by the year's balance. It closes with the notes whenever they have a
 * line. The block helpers only build lines: the figures come ready from DerivedYear, and the day
 * rows come from eachCountedDay. pageFoot and accountantPdfName give the text at the foot of each
 * page and the default file name.
 */
#include "reports/accountant_document.h"

#include <cstdio>

#include "ledger/numbers.h"

namespace vardo {
namespace {

using Line = DocumentLine;

// The derivation's figures are written with a decimal comma: the coefficients are read so.
constexpr char kDecimalComma = ',';

std::string headerText(const FormModel& form, Header field) {
    return form.text(headerField(field));
}

// Only appends the unit: "12400" gives "12400 km".
std::string km(const std::string& figure) { return figure + " km"; }

std::string percent(const std::string& coefficient) {
    // The percentage is written through percentPanel with an empty first argument and the decimal
    // comma that the coefficients use.
    return percentPanel("", coefficient, kDecimalComma);
}

std::string dateText(int year, int month, int day) {
    char text[40];
    // month is 0-based, hence the +1: year 2026, month 2, day 5 gives "05/03/2026".
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month + 1, year);
    return text;
}

// A Figure line holds exactly two cells, the label then the value.
Line figure(std::string label, std::string value) {
    return {LineStyle::Figure, {std::move(label), std::move(value)}};
}

DocumentBlock headerBlock(const FormModel& form, const std::string& title) {
    // The fiscal horsepower is shown with its unit: "6" gives "6 CV".
    const std::string horsepower = headerText(form, Header::Chevaux);
    return {{
        {LineStyle::Title, {title}},
        figure("Véhicule", headerText(form, Header::Vehicule)),
        figure("Année du véhicule", headerText(form, Header::Annee)),
        figure("Puissance fiscale", horsepower + " CV"),
        figure("Année comptable", headerText(form, Header::Comptabilite)),
    }};
}

// The month's recorded days, as its figures count them, then its totals.
DocumentBlock monthBlock(const FormModel& form, const DerivedYear& figures, int m) {
    const MonthFigures& month = figures.months[static_cast<std::size_t>(m)];
    DocumentBlock block{{{LineStyle::Heading,
                          {std::string(monthInfo(m).caption) + " " + std::to_string(figures.year)}}}};
    // A month without recorded days keeps its heading but has no table and no totals.
    if (!month.recorded()) {
        block.lines.push_back({LineStyle::Text, {"Aucun jour relevé ce mois-ci."}});
        return block;
    }
    block.lines.push_back(
        {LineStyle::TableHead, {"Date", "Matin", "Soir", "Km professionnels", "Km personnels"}});
    // One row for each day that eachCountedDay reports from the month's initial reading up to its
    // last day. Each reading and each distance is written with writeFigure.
    eachCountedDay(form, m, month.initial, month.lastDay, [&](const CountedDay& day) {
        block.lines.push_back({LineStyle::Row,
                               {dateText(figures.year, m, day.day), writeFigure(day.morning),
                                writeFigure(day.evening), writeFigure(day.professional),
                                writeFigure(day.personal)}});
    });
    // The seven totals follow the table: the kilometres first, then both coefficients.
    block.lines.push_back(figure("Kilométrage initial", km(month.initial)));
    block.lines.push_back(figure("Kilométrage final", km(month.final)));
    block.lines.push_back(figure("Kilométrage total", km(month.total)));
    block.lines.push_back(figure("Kilométrage professionnel", km(month.professional)));
    block.lines.push_back(figure("Kilométrage personnel", km(month.personal)));
    block.lines.push_back(figure("Coefficient professionnel", percent(month.coPro)));
    block.lines.push_back(figure("Coefficient personnel", percent(month.coPerso)));
    return block;
}

DocumentBlock balanceBlock(const DerivedYear& figures) {
    // After the coefficients, the balance adds the kilometres carried over.
    return {{
        {LineStyle::Heading, {"Bilan annuel " + std::to_string(figures.year)}},
        figure("Kilométrage de début d'année", km(figures.start)),
        figure("Kilométrage de fin d'année", km(figures.end)),
        figure("Kilométrage total", km(figures.total)),
        figure("Kilométrage professionnel", km(figures.professional)),
        figure("Kilométrage personnel", km(figures.personal)),
        figure("Coefficient professionnel", percent(figures.coefPro)),
        figure("Coefficient personnel", percent(figures.coefPerso)),
        figure("Kilométrage à reporter", km(figures.carriedOver)),
    }};
}

// The allowance is the year's: a month's document leaves it out.
DocumentBlock notesBlock(const DocumentNotes& notes, bool wholeYear) {
    DocumentBlock block;
    // The allowance appears only in the whole year's document and only when it has lines; empty
    // lines within it are skipped.
    if (wholeYear && !notes.allowance.empty()) {
        block.lines.push_back({LineStyle::Heading, {"Indemnités kilométriques"}});
        for (const std::string& line : notes.allowance)
            if (!line.empty()) block.lines.push_back({LineStyle::Text, {line}});
    }
    // The journal line appears in a month's document as well as in the year's.
    if (!notes.journal.empty()) {
        block.lines.push_back({LineStyle::Heading, {"Journal des saisies"}});
        block.lines.push_back({LineStyle::Text, {notes.journal}});
    }
    return block;
}

}  // namespace

AccountantDocument accountantDocument(const FormModel& form, const DerivedYear& figures,
                                      const DocumentNotes& notes, std::optional<int> month) {
    AccountantDocument document;
    // A month's title names that month's caption before the year; the year's title is "Relevé
    // kilométrique 2026".
    document.title = "Relevé kilométrique " +
                     (month ? std::string(monthInfo(*month).caption) + " " : std::string()) +
                     std::to_string(figures.year);
    // The header block repeats the document's title as its Title line.
    document.blocks.push_back(headerBlock(form, document.title));
    if (month) {
        document.blocks.push_back(monthBlock(form, figures, *month));
    } else {
        // Every month gets a block, even one without days, and the balance follows them. A month's
        // document has no balance.
        for (int m = 0; m < kMonths; ++m) document.blocks.push_back(monthBlock(form, figures, m));
        document.blocks.push_back(balanceBlock(figures));
    }
    DocumentBlock closing = notesBlock(notes, !month);
    // An empty notes block is dropped, so no block without lines reaches the page layout.
    if (!closing.lines.empty()) document.blocks.push_back(std::move(closing));
    return document;
}

std::string pageFoot(int page, int pages) {
    // Page 2 of 5 gives "page 2 / 5".
    return "page " + std::to_string(page) + " / " + std::to_string(pages);
}

std::string accountantPdfName(const FormModel& form, std::optional<int> month) {
    char suffix[16] = "";
    // month is 0-based: 2 gives "_03", hence vardo_2026_03.pdf. The accounting year's text goes
    // into the name as it is.
    if (month) std::snprintf(suffix, sizeof suffix, "_%02d", *month + 1);
    return "vardo_" + form.text(headerField(Header::Comptabilite)) + suffix + ".pdf";
}

}  // namespace vardo
