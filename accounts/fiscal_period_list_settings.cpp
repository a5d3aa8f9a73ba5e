/*
 * Turns the three show flags of the period list into a short text of digits and back, and keeps
 * that text in the program settings. Reading and saving use the same entry, and a digit's position
 * alone tells which flag it sets.
 */
#include "accounts/fiscal_period_list_settings.h"

#include "runtime/files/ini_file.h"
#include "runtime/values/text.h"
#include "suite/services/program_settings.h"

namespace qrv {

namespace {

constexpr std::string_view kPeriodListEntry = "GLPeriods";

// A position past the end counts as off, so "1" reads as 1, 0, 0.
uint8_t flagOf(std::string_view value, size_t i) {
    if (i >= value.size() || value[i] < '0' || value[i] > '9') return 0;
    return static_cast<uint8_t>(value[i] - '0');
}

// The first character of the flag's value, as the entry keeps it.
char flagChar(uint8_t flag) { return std::to_string(flag).front(); }

}  // namespace

PeriodListFlags parsePeriodListFlags(std::string_view value) {
    // Only a wholly blank value falls back to the member defaults.
    if (clipView(value).empty()) return {};
    return {flagOf(value, 0), flagOf(value, 1), flagOf(value, 2)};
}

std::string periodListFlagsText(const PeriodListFlags& flags) {
    return {flagChar(flags.showOpen), flagChar(flags.showClosed), flagChar(flags.showLocked)};
}

PeriodListFlags readPeriodListFlags() {
    return parsePeriodListFlags(programSettingsFile().read(kProgramSettingsSection, kPeriodListEntry));
}

void savePeriodListFlags(const PeriodListFlags& flags) {
    programSettingsFile().write(kProgramSettingsSection, kPeriodListEntry, periodListFlagsText(flags));
}

}  // namespace qrv
