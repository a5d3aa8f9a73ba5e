#pragma once
// Splits one line of an import file into the texts of its columns, one per layout cell, by the
// source's format. Trailing blanks of the line do not count.
//
//   comma  A column runs to the next comma. One that begins with a double quote is quoted: it runs
//          to the next double quote that is not doubled, commas inside it included, and its text
//          is what lies between its quotes, a doubled quote inside read as one followed by a
//          blank; the next column begins one character after the closing quote (where the comma
//          stands). A quote left open runs to the end of the line, all of it the column's text.
//   tab    A column runs to the next tab; quotes protect nothing, but a column that begins with a
//          double quote loses its first and its last character.
//   fixed  A column is the cell's width in characters from where the previous one ended.
// Columns past the end of the line are empty. Every scan stops at the end of the line.

#include <string>
#include <string_view>
#include <vector>

#include "importexport/import_layout.h"

namespace qrv {

std::vector<std::string> splitImportLine(std::string_view line, ImportFormat format,
                                         const std::vector<LayoutCell>& cells);

}  // namespace qrv
