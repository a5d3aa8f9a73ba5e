/*
 * Builds both header lines by joining pieces of fixed width, so a piece of the wrong length shifts
 * every column after it. The file header adds up as 3+10+10+6+4+7+23+23+8 = 94 characters. The
 * preview's boxes rely on these same positions.
 */
#include "accounts/ach_header.h"

#include <cstdio>

#include "accounts/bank_information.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/values/digits.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr size_t kNameWidth = 23;

std::string twoDigits(int n) {
    // The remainder cuts a year to its last two digits: 2024 gives "24", and 2005 gives "05".
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

std::string yymmdd(Date d) {
    YMD p = splitDate(d);
    return twoDigits(p.year) + twoDigits(p.month) + twoDigits(p.day);
}

std::string hhmm(Time t) {
    HMS p = splitTime(t);
    return twoDigits(p.hours) + twoDigits(p.minutes);
}

// The descriptive date: yesterday's yymmdd text read as mmddyy.
std::string descriptiveDate(Date today) {
    // The subtraction works on the whole date, so it crosses month ends: for 1 March 2024 it gives
    // 29 February, "240229", which is rearranged to "022924".
    std::string y = yymmdd(Date(today - 1));
    return y.substr(2, 4) + y.substr(0, 2);
}

struct NamePair {
    std::string destination, origin;
};

NamePair fileHeaderNames(const AchHeaderSource& s) {
    switch (s.nameOrder) {
        case kAchCompanyThenBank: return {s.companyName, s.bankName};
        case kAchFreeNames: return {s.freeName1, s.freeName2};
        default: return {s.bankName, s.companyName};
    }
}

std::string fileHeaderLine(const AchHeaderSource& s, Date today, Time now) {
    NamePair names = fileHeaderNames(s);
    return "101" + rightJustify(s.routingNumber, 10) + rightJustify(s.companyIdFromBank, 10) + yymmdd(today) +
           hhmm(now) + "A094101" + leftJustify(names.destination, kNameWidth) + leftJustify(names.origin, kNameWidth) +
           padTo(s.referenceCode, 8);
}

std::string batchHeaderLine(const AchHeaderSource& s, Date today) {
    // The widths are 4+16+20+1+9+13+6+6+4+8+7 = 94; the designator therefore stands at position
    // 41.
    return "5200" + leftJustify(s.setupCompanyName, 16) + std::string(20, ' ') + icdToStored(s.icd) +
           rightJustify(digitsOf(s.setupCompanyNumber), 9) + "PPDPayroll   " + descriptiveDate(today) + yymmdd(today) +
           "   1" + leftJustify(s.companyIdFromBank, 8) + "0000001";
}

}  // namespace

AchHeaderLines buildAchHeaderLines(const AchHeaderSource& source, Date today, Time now) {
    AchHeaderLines lines{fileHeaderLine(source, today, now), batchHeaderLine(source, today)};
    // Capitals are applied to the finished lines, so fixed text changes too: "PPDPayroll" becomes
    // "PPDPAYROLL".
    if (source.allCaps) {
        lines.fileHeader = upper(lines.fileHeader);
        lines.batchHeader = upper(lines.batchHeader);
    }
    return lines;
}

AchHeaderLines buildAchHeaderLines(const AchHeaderSource& source) {
    return buildAchHeaderLines(source, today(), now());
}

}  // namespace qrv
