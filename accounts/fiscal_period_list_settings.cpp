#include "accounts/fiscal_period_list_settings.h"

#include "suite/globals.h"
#include "runtime/ini_file.h"
#include "runtime/text.h"

namespace qrv {

namespace {

constexpr std::string_view kSection = "Morvast Quorvel";
constexpr std::string_view kEntry = "GLPeriods";

IniFile settingsFile() { return IniFile(joinWindowsPath(clip(INIPATH.get().str()), "\\Quorvel.ini")); }

uint8_t flagOf(std::string_view value, size_t i) {
    if (i >= value.size() || value[i] < '0' || value[i] > '9') return 0;
    return static_cast<uint8_t>(value[i] - '0');
}

// The first character of the flag's value, as the entry keeps it.
char flagChar(uint8_t flag) { return std::to_string(flag).front(); }

}  // namespace

PeriodListFlags parsePeriodListFlags(std::string_view value) {
    if (clipView(value).empty()) return {};
    return {flagOf(value, 0), flagOf(value, 1), flagOf(value, 2)};
}

std::string periodListFlagsText(const PeriodListFlags& flags) {
    return {flagChar(flags.showOpen), flagChar(flags.showClosed), flagChar(flags.showLocked)};
}

PeriodListFlags readPeriodListFlags() { return parsePeriodListFlags(settingsFile().read(kSection, kEntry)); }

void savePeriodListFlags(const PeriodListFlags& flags) {
    settingsFile().write(kSection, kEntry, periodListFlagsText(flags));
}

}  // namespace qrv
