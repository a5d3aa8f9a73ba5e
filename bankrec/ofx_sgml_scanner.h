#pragma once
// The body of a statement file in its SGML form, from "<OFX>" on, scanned into the elements of an
// OfxStatementBuilder. A tag followed by text is a value element (its closing tag may follow or
// not); a tag followed by another tag opens an aggregate, unless no closing tag of its name stands
// anywhere in the body (an empty value element, then) — an aggregate of a statement opens even
// then, as it does in a file cut short. Values lose their surrounding blanks and
// have their character references (&amp;, &lt;, &#233;, ...) decoded.

#include <string_view>

namespace qrv {

class OfxStatementBuilder;

// `firstLine` is the line number the body begins on.
void scanOfxSgml(std::string_view body, int firstLine, OfxStatementBuilder& builder);

}  // namespace qrv
