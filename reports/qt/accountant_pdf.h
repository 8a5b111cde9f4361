#pragma once
// The accountant's document laid out as a PDF: A4, margins of 20 mm, the title and "page 1 / 3"
// at the foot of every page, text that can be selected and searched. A block (a month) that does
// not fit on what is left of a page begins the next one when it fits on a page of its own.
// Needs no display and no printer (the toolkit's PDF writer); a QGuiApplication must exist.
#include <QByteArray>
#include <string>

#include "reports/accountant_document.h"

namespace vardo {

QByteArray accountantPdf(const AccountantDocument& document);

// Writes the file whole or not at all; throws Error("Impossible d'écrire dans <path>").
void writeAccountantPdf(const AccountantDocument& document, const std::string& path);

}  // namespace vardo
