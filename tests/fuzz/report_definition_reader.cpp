// Fuzz driver: the designer reports' definition reader. Any bytes must give a definition or a
// refusal naming its line, never a crash; a definition that is read writes back to text that reads
// to the same text and the same design again.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/designer/report_definition_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const qrv::DefinitionRead read = qrv::parseReportDefinition(input);
    if (!read.definition) {
        if (read.error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = qrv::reportDefinitionText(*read.definition);
    const qrv::DefinitionRead again = qrv::parseReportDefinition(written);
    if (!again.definition || qrv::reportDefinitionText(*again.definition) != written) std::abort();
    if (!(*again.definition == *read.definition)) std::abort();  // the same design, element by element
    return 0;
}
