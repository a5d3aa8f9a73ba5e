#pragma once
// The data dictionary a designer report hands its engine: a text of entries of five fields, each
// followed by "|": caption, node kind (1 a group, 2 a file, 3 or 4 a joined file, 5 a field), level,
// bound name and picture ("@s12"). The fields are what a report definition may show, group by and
// total; the bound names are the names its expressions may use.
//
//     "@ProcessedFiles|1|0|PrintGLTransSC||'GLTrans'|2|-1|GLTrans||Record ID|5|2|GLT:RecordID|@n13|..."

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

struct DictionaryEntry {
    std::string caption{};
    int kind = 0;
    int level = 0;
    std::string name{};
    std::string picture{};
};

struct DictionaryField {
    std::string file{};  // the caption of the file or group it belongs to ("GLTrans", "Data")
    std::string caption{};  // "Record ID"
    std::string name{};  // the bound name: "GLT:RecordID", "CompanyName"
    std::string picture{};  // "@n13"
};

class DesignerDictionary {
public:
    // Parses the text; none when it is not a list of whole five-field entries.
    static std::optional<DesignerDictionary> parse(std::string_view text);

    const std::vector<DictionaryEntry>& entries() const { return entries_; }
    // The report type the dictionary is for (the name of its "@ProcessedFiles" entry).
    const std::string& reportType() const { return type_; }
    const std::vector<DictionaryField>& fields() const { return fields_; }
    // The field of a bound name (letter case ignored); nullptr when the report offers none.
    const DictionaryField* field(std::string_view name) const;

private:
    std::vector<DictionaryEntry> entries_{};
    std::vector<DictionaryField> fields_{};
    std::string type_{};
};

}  // namespace qrv
