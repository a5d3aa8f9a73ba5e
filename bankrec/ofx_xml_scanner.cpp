/*
 * Feeds the whole text to expat in one call and turns its callbacks into the builder's open, value
 * and close calls. The start of an element does not tell whether it holds others, so it waits on a
 * stack, unreported, until a child begins (then it is opened as an aggregate) or it ends (then it
 * is a value). The callbacks share one Scan, and a fault held by the builder stops the parser.
 */
#include "bankrec/ofx_xml_scanner.h"

#include <expat.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "bankrec/ofx_statement_builder.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

struct Element {
    std::string tag;
    std::string text;
    int line = 0;
    bool announced = false;  // opened as an aggregate (it holds other elements)
};

struct Scan {
    XML_Parser parser;
    OfxStatementBuilder& builder;
    std::vector<Element> open;

    int line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser)); }
    void stopOnFault() {
        if (builder.failed()) XML_StopParser(parser, XML_FALSE);
    }
};

std::string trimmedText(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

void XMLCALL started(void* data, const XML_Char* name, const XML_Char**) {
    Scan& scan = *static_cast<Scan*>(data);
    // The parent is reported only now, with the line where it started. For B inside A the builder
    // sees open A, value B, close A.
    if (!scan.open.empty() && !scan.open.back().announced) {
        scan.open.back().announced = true;
        scan.builder.open(scan.open.back().tag, scan.open.back().line);
    }
    scan.open.push_back({upper(name), {}, scan.line(), false});
    scan.stopOnFault();
}

void XMLCALL ended(void* data, const XML_Char*) {
    Scan& scan = *static_cast<Scan*>(data);
    Element e = std::move(scan.open.back());
    scan.open.pop_back();
    if (e.announced) scan.builder.close(e.tag, scan.line());
    else scan.builder.value(e.tag, trimmedText(e.text), e.line);
    scan.stopOnFault();
}

// Expat may deliver one text in several pieces, hence the append. Once a first child has begun,
// text beside the children is not kept.
void XMLCALL characters(void* data, const XML_Char* s, int length) {
    Scan& scan = *static_cast<Scan*>(data);
    if (!scan.open.empty() && !scan.open.back().announced) scan.open.back().text.append(s, static_cast<size_t>(length));
}

// A document type declaration is refused: a statement needs none, and its entities are a way in.
void XMLCALL doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Scan& scan = *static_cast<Scan*>(data);
    scan.builder.fail(scan.line(), "the file declares a document type, which a bank statement never does.");
    XML_StopParser(scan.parser, XML_FALSE);
}

}  // namespace

void scanOfxXml(std::string_view text, OfxStatementBuilder& builder) {
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser) return builder.fail(0, "there is not enough memory to read the file.");
    // The callbacks get a pointer to this local, so it must last until XML_Parse returns.
    Scan scan{parser.get(), builder, {}};
    XML_SetUserData(parser.get(), &scan);
    XML_SetElementHandler(parser.get(), started, ended);
    XML_SetCharacterDataHandler(parser.get(), characters);
    XML_SetStartDoctypeDeclHandler(parser.get(), doctype);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    // XML_Parse takes the length as an int, so a longer text could not be passed whole.
    if (text.size() > static_cast<size_t>(INT_MAX)) return builder.fail(0, "the file is too large.");
    // A stop asked for by a callback also comes back as an error; the second test leaves the
    // builder's own reason in place.
    if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_ERROR &&
        !builder.failed()) {
        builder.fail(
            static_cast<int>(XML_GetCurrentLineNumber(parser.get())),
            std::string("the XML is not well formed (") + XML_ErrorString(XML_GetErrorCode(parser.get())) + ").");
    }
}

}  // namespace qrv
