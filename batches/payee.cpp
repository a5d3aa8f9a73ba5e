/*
 * Fills a check's payee lines and ids from the party chosen in the picker. takePayee() reads the
 * employee, vendor or customer by key, fill() writes name, address and ids, and closePayeeGaps()
 * then moves the address lines up over blank ones.
 */
#include "batches/payee.h"

#include <optional>
#include <string>
#include <vector>

#include "batches/record_reads.h"
#include "ledger/payroll_visibility.h"
#include "runtime/values/text.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

struct Address {
    std::string name, line1, line2, city, state, zip;
};

std::string cityLine(const Address& a) { return clip(a.city) + ", " + a.state + "  " + a.zip; }

// A vendor without a city shows only its state and ZIP.
std::string vendorCityLine(const Address& a) {
    // State "TX" and ZIP "75001" give "TX  75001", without the comma that cityLine() would put in
    // front.
    if (clip(a.city).empty()) return leftJustify(clip(a.state) + "  " + a.zip);
    return cityLine(a);
}

// Writes all three ids, zero for the two that do not apply, so that no id of an earlier payee
// stays on the check.
void fill(GLTRANSGROUPRecord& check, const Address& a, uint16_t employee, uint32_t customer, uint32_t vendor) {
    check.Payee1 = a.name;
    check.PAYEE2 = a.line1;
    check.PAYEE3 = a.line2;
    check.PAYEE4 = vendor ? vendorCityLine(a) : cityLine(a);
    check.Payee5 = "";
    check.EmployeeID = employee;
    check.CustomerID = customer;
    check.VendorID = vendor;
}

// A vendor's remit-to address stands in for its own when the vendor names one that exists.
Address vendorAddress(const APVENDORRecord& v) {
    Address a{v.VENDORNAME.str(), v.Address1.str(), v.Address2.str(), v.City.str(), v.State.str(), v.Zip.str()};
    const std::string remitTo = clip(v.RemitTo.str());
    // Only a number can name a ship-to record. Nine digits at most keep the value within 32 bits;
    // anything else leaves the vendor's own address.
    if (remitTo.empty() || remitTo.find_first_not_of("0123456789") != std::string::npos || remitTo.size() > 9) return a;
    auto shipTo = readRecord<ARSHIPTORecord>(
        "KEYRECORDID", [&](ARSHIPTORecord& s) { s.RecordID = static_cast<uint32_t>(std::stoul(remitTo)); });
    if (!shipTo) return a;
    // A blank ship-to name keeps the vendor's name, while the address below is replaced as a
    // whole, blank lines included, so the two addresses never mix.
    if (!shipTo->Name.empty()) a.name = shipTo->Name.str();
    a.line1 = shipTo->Address1.str();
    a.line2 = shipTo->Address2.str();
    a.city = shipTo->City.str();
    a.state = shipTo->State.str();
    a.zip = shipTo->Zip.str();
    return a;
}

}  // namespace

// Each failure returns before fill(), so on false the check is unchanged. The company, type 'O',
// has no case here and also returns false.
bool takePayee(GLTRANSGROUPRecord& check, const ChosenParty& party) {
    switch (party.type) {
        case 'E': {
            // Employee keys are 16 bits wide while a party's id has 32, so an id without a valid
            // key is turned down before the read.
            const std::optional<uint16_t> key = employeeKey(party.id);
            if (!key) return false;
            auto e = readRecord<PREMPRecord>("KEYEMPLOYEEID", [&](PREMPRecord& r) { r.EMPLOYEEID = *key; });
            if (!e) return false;
            fill(check,
                 {e->FULLNAME.str(), e->Address1.str(), e->Address2.str(), e->City.str(), e->State.str(), e->Zip.str()},
                 e->EMPLOYEEID, 0, 0);
            break;
        }
        case 'V':
        case 'S': {
            auto v = readRecord<APVENDORRecord>("KEYVENDORID", [&](APVENDORRecord& r) { r.VENDORID = party.id; });
            if (!v) return false;
            fill(check, vendorAddress(*v), 0, 0, v->VENDORID);
            break;
        }
        case 'C': {
            auto c = readRecord<ARCUSTRecord>("KEYCUSTOMERID", [&](ARCUSTRecord& r) { r.CUSTOMERID = party.id; });
            if (!c) return false;
            fill(check,
                 {c->CUSTOMERNAME.str(), c->Address1.str(), c->Address2.str(), c->City.str(), c->State.str(),
                  c->Zip.str()},
                 0, c->CUSTOMERID, 0);
            break;
        }
        default: return false;
    }
    closePayeeGaps(check);
    return true;
}

// The name in Payee1 stays put. With PAYEE3 blank and the city in PAYEE4, the city moves to PAYEE3
// and PAYEE4 becomes blank.
void closePayeeGaps(GLTRANSGROUPRecord& check) {
    Str<50>* lines[] = {&check.PAYEE2, &check.PAYEE3, &check.PAYEE4, &check.Payee5};
    // The texts are copied out first, since the lines they come from are overwritten below.
    std::vector<std::string> written;
    for (Str<50>* line : lines)
        if (!line->empty()) written.push_back(line->str());
    for (size_t i = 0; i < 4; ++i) *lines[i] = i < written.size() ? written[i] : std::string();
}

}  // namespace qrv
