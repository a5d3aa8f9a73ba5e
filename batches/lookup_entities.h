#pragma once
// The payee picker "Select A Person": everyone a check can be written to — the company itself, the
// vendors and subcontractors, the customers and, for an instant check, the employees — with a
// search over the column of the chosen tab and the active and inactive records shown at will.
//
// The caller puts "InstantCheck" in REPORTFILTER to have the employees listed. The choice comes
// back there as the party's type letter ('O' the company, 'V' or 'S' a vendor, 'C' a customer,
// 'E' an employee) followed by its identifier in decimal digits ("V17", "O0"); closing without a
// choice leaves REPORTFILTER blank when it held "InstantCheck" and as it was otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

inline constexpr std::string_view kInstantCheckFilter = "InstantCheck";

struct ChosenParty {
    char type = 'O';
    uint32_t id = 0;
};

// The party a result names; none for a blank or malformed result.
std::optional<ChosenParty> chosenPartyOf(std::string_view result);

}  // namespace qrv
