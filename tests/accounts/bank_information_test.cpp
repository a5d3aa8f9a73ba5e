/*
 * Checks the conversion and validation functions behind the bank information: trace number,
 * identification code, offset line, ACH folder and window caption. The first three tests walk an
 * array of cases and add the input to the failure text, so a broken row names itself. They open no
 * window, write no record and share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "accounts/bank_information.h"

using namespace qrv;

// Trailing blanks do not count toward the eight characters but leading ones do: "12345678  "
// passes, and " 1234567" passes because its blank is the eighth character. Letters are accepted
// too.
TEST(BankInformation, TraceNumberIsBlankOrEightCharacters) {
    struct Case {
        const char* trace;
        bool valid;
    };
    const Case cases[] = {
        {"", true},           {"        ", true}, {"12345678", true},   {"1234567A", true},
        {"12345678  ", true}, {"1234567", false}, {"123456789", false}, {" 1234567", true},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidTraceNumber(c.trace), c.valid) << '"' << c.trace << '"';
    EXPECT_EQ(kTraceNumberMessage, "The Trace Number field must either be eight|characters long or be left blank.");
    EXPECT_EQ(kTraceNumberTitle, "Invalid Entry");
}

TEST(BankInformation, IdentificationCodeDesignator) {
    struct Case {
        const char* stored;
        int icd;
    };
    // Blanks around the digit are ignored, and whatever is not a single digit from 1 to 9 reads as
    // 2, so "0", "12" and "X" all open as 2.
    const Case cases[] = {{"", 2},   {"   ", 2}, {"1", 1},  {"9", 9}, {"5  ", 5},
                          {" 7", 7}, {"0", 2},   {"12", 2}, {"X", 2}};
    for (const Case& c : cases) EXPECT_EQ(icdFromStored(c.stored), c.icd) << '"' << c.stored << '"';
    EXPECT_EQ(icdToStored(2), "2");
    EXPECT_EQ(icdToStored(9), "9");
    EXPECT_EQ(icdToStored(0), "2");
    EXPECT_EQ(icdFromStored(icdToStored(icdFromStored(""))), 2);  // blank opens as 2 and is saved as "2"
}

TEST(BankInformation, OffsetLineRoundTrips) {
    struct Case {
        int stored;
        bool include;
        OffsetRouting routing;
        int savedBack;
    };
    // The stored 7 is no known option: it opens as no offset line and is saved back as 0, so such
    // a value does not survive a round trip.
    const Case cases[] = {
        {0, false, OffsetRouting::AbaRoutingNumber, 0},
        {1, true, OffsetRouting::AbaRoutingNumber, 1},
        {2, true, OffsetRouting::CompanyIdFromBank, 2},
        {7, false, OffsetRouting::AbaRoutingNumber, 0},
    };
    for (const Case& c : cases) {
        OffsetLineChoice choice = offsetLineFromStored(c.stored);
        EXPECT_EQ(choice.includeOffset, c.include) << c.stored;
        EXPECT_EQ(choice.routing, c.routing) << c.stored;
        EXPECT_EQ(offsetLineToStored(choice), c.savedBack) << c.stored;
    }
    // Clearing the box keeps the option but stores 0.
    EXPECT_EQ(offsetLineToStored({false, OffsetRouting::CompanyIdFromBank}), 0);
}

TEST(BankInformation, FolderCaptionAndLayouts) {
    EXPECT_EQ(achFolderAsStored("C:\\ACH\\"), "C:\\ACH");
    EXPECT_EQ(achFolderAsStored("C:\\ACH"), "C:\\ACH");
    EXPECT_EQ(achFolderAsStored("C:\\ACH\\\\"), "C:\\ACH\\");  // one backslash only
    EXPECT_EQ(achFolderAsStored(""), "");
    EXPECT_EQ(bankInformationCaption("1000100   "), "Bank Information for Account: 1000100");
    EXPECT_TRUE(isReportFileLayout("Sheetcraft"));
    EXPECT_FALSE(isReportFileLayout("Custom"));
    EXPECT_FALSE(isReportFileLayout("sheetcraft"));
}
