#include "bankrec/statement_file_reader.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "bankrec/ofx_sgml_scanner.h"
#include "bankrec/ofx_statement_builder.h"
#include "bankrec/ofx_xml_scanner.h"
#include "runtime/values/text.h"

namespace qrv {

std::string StatementFileError::text() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + reason : reason;
}

namespace {

constexpr int kHeaderLines = 11;  // the header stands within the first eleven non-empty lines

enum class Form { None, Sgml, Xml };

bool startsNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && sameTextNoCase(s.substr(0, prefix.size()), prefix);
}

size_t findNoCase(std::string_view s, std::string_view needle, size_t from = 0) {
    const std::string u = upper(s);
    return u.find(upper(needle), from);
}

// The line of a position: 1 plus the line ends before it (CR LF, LF or CR).
int lineAt(std::string_view s, size_t position) {
    int line = 1;
    for (size_t i = 0; i < position && i < s.size(); ++i) {
        if (s[i] == '\n') ++line;
        else if (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n')) ++line;
    }
    return line;
}

Form formOf(std::string_view text) {
    int nonEmpty = 0;
    size_t at = 0;
    while (at < text.size() && nonEmpty < kHeaderLines) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty()) {
            ++nonEmpty;
            if (startsNoCase(line, "OFXHEADER")) return Form::Sgml;
            if (startsNoCase(line, "<?xml") || startsNoCase(line, "<?OFX")) {
                // The XML form: its OFX instruction with the header version comes before the body.
                const size_t body = findNoCase(text, "<OFX>");
                const std::string_view prolog = text.substr(0, body);
                const size_t instruction = findNoCase(prolog, "<?OFX");
                if (instruction != std::string_view::npos &&
                    findNoCase(prolog, "OFXHEADER", instruction) != std::string_view::npos)
                    return Form::Xml;
            }
        }
        at = end;
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
    }
    return Form::None;
}

// An XML file written in the SGML manner, as some banks do: not one value element is closed. It is
// read as the SGML form is.
bool valuesLeftOpen(std::string_view text) {
    bool anyValue = false;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const size_t end = text.find('>', at);
        if (end == std::string_view::npos) break;
        std::string_view inside = text.substr(at + 1, end - at - 1);
        const bool closing = !inside.empty() && inside.front() == '/';
        if (closing) inside.remove_prefix(1);
        if (!isOfxValueTag(upper(inside.substr(0, inside.find_first_of(" \t\r\n/"))))) continue;
        if (closing) return false;
        anyValue = true;
    }
    return anyValue;
}

StatementReading tooLarge() {
    StatementReading reading;
    reading.error = {0, "The file is larger than " + std::to_string(kMaxStatementFileBytes / (1024 * 1024)) +
                            " MB, which no bank statement is."};
    return reading;
}

}  // namespace

StatementReading readStatementFile(std::string_view bytes) {
    if (bytes.size() > kMaxStatementFileBytes) return tooLarge();
    StatementReading reading;
    std::string text = outsideTextToUtf8(bytes);
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    Form form = formOf(text);
    if (form == Form::Xml && valuesLeftOpen(text)) form = Form::Sgml;
    if (form == Form::None) {
        reading.error = {0, std::string(kNotAStatementFile)};
        return reading;
    }
    OfxStatementBuilder builder;
    if (form == Form::Sgml) {
        const size_t body = findNoCase(text, "<OFX>");
        if (body == std::string::npos) {
            reading.error = {lineAt(text, text.size()), "the file has no <OFX> element."};
            return reading;
        }
        scanOfxSgml(std::string_view(text).substr(body), lineAt(text, body), builder);
    } else {
        scanOfxXml(text, builder);
    }
    if (std::optional<StatementFileError> error = builder.finish(lineAt(text, text.size()), reading.file)) {
        reading.error = *error;
        reading.file = {};
    }
    return reading;
}

StatementReading readStatementFileAt(const std::filesystem::path& path) {
    StatementReading reading;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxStatementFileBytes) return tooLarge();
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        reading.error = {0, "The file " + path.string() + " cannot be opened."};
        return reading;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxStatementFileBytes) break;
        if (!in) break;
    }
    if (in.bad()) {
        reading.error = {0, "The file " + path.string() + " cannot be read."};
        return reading;
    }
    return readStatementFile(bytes);
}

}  // namespace qrv
