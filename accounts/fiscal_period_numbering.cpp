#include "accounts/fiscal_period_numbering.h"

#include <optional>
#include <string>

#include "data/glfiscal.h"
#include "runtime/records/file_manager.h"
#include "runtime/values/checked_narrow.h"

namespace qrv {

namespace {
constexpr std::string_view kNumberingStep = "Autoincrementing GLFiscal";
}  // namespace

Result numberNewPeriod(FileManager& periods, int number) {
    auto& period = *static_cast<GLFISCALRecord*>(periods.buffer());
    if (const std::optional<uint16_t> fits = narrowed<uint16_t>(number)) {
        period.FiscalPeriod = *fits;
        return {};
    }
    // The calendar has reached the highest number: the file's own numbering tells why none is left.
    const uint16_t before = period.FiscalPeriod;
    period.FiscalPeriod = 0;
    Result numbered = periods.primed(kNumberingStep);
    period.FiscalPeriod = before;
    if (numbered.failed()) return numbered;
    return Result::failed("no number above " + std::to_string(number - 1) + " is left for FiscalPeriod",
                          std::string(kNumberingStep));
}

}  // namespace qrv
