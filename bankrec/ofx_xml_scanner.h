#pragma once
// A statement file in its XML form parsed with expat into the elements of an OfxStatementBuilder:
// an element that holds other elements is an aggregate, any other a value element with its text.
// The text is given to expat as UTF-8 whatever the file declares (the reader has converted it);
// expat's own limits guard against entity expansion, and no external entity or DTD is ever read.

#include <string_view>

namespace qrv {

class OfxStatementBuilder;

void scanOfxXml(std::string_view text, OfxStatementBuilder& builder);

}  // namespace qrv
