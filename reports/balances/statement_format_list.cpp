/*
 * Fills a drop list with the statement formats, and hides it and its prompt unless the setup
 * record keeps several.
 */
#include "reports/balances/statement_format_list.h"

#include <string>
#include <vector>

#include "data/systems.h"
#include "reports/balances/statement_format_choice.h"

namespace qrv {

bool showStatementFormats(Window& w, const char* equate, const char* prompt, bool singleCompanyOnly, bool oneByte) {
    const std::optional<SYSTEMSRecord> company = readSetupRecord();
    const bool several = company && company->MultipleStatements;
    // Parallel lists: the text at a position is shown, and the identifier at the same position is
    // stored.
    std::vector<std::string> texts, stored;
    for (const auto& [id, description] : choosableStatementFormats(singleCompanyOnly, oneByte)) {
        texts.push_back(description);
        stored.push_back(std::to_string(id));
    }
    w[equate].items(texts, stored);
    w[equate].hide(!several);
    if (prompt) w[prompt].hide(!several);
    return several;
}

}  // namespace qrv
