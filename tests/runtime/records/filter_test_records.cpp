/*
 * Describes three small records at run time, tying struct members to numbered fields and listing
 * the keys over them. Each description is a function-local static: the first call builds it, and
 * later calls return a reference to that same object.
 */
#include "tests/runtime/records/filter_test_records.h"

namespace qrv::test {

const RecordDesc& TransRec::descriptor() {
    // RecordID closes KEYACCOUNTFP so that several rows of one account and period still have
    // distinct keys. KEYFISCALPERIOD ends without it and is not unique, so rows there may share a
    // key.
    static const RecordDesc d(
        "GLTRANS", "GLT", Store::Company,
        {QRV_FIELD(TransRec, AccountNumber, 1, -1), QRV_FIELD(TransRec, FiscalPeriod, 2, -1),
         QRV_FIELD(TransRec, TransDate, 3, -1), QRV_FIELD(TransRec, Amount, 4, -1),
         QRV_FIELD(TransRec, JournalID, 5, -1), QRV_FIELD(TransRec, JournalNo, 6, -1),
         QRV_FIELD(TransRec, Description, 7, -1), QRV_FIELD(TransRec, ClearedStatus, 8, -1),
         QRV_FIELD(TransRec, CheckNo, 9, -1), QRV_FIELD(TransRec, RecordID, 10, -1), QRV_FIELD(TransRec, Rate, 11, -1)},
        {{"KEYRECORDID", {"RecordID"}, Key::Unique | Key::AutoNumber},
         {"KEYACCOUNTFP", {"AccountNumber", "FiscalPeriod", "RecordID"}, Key::Unique | Key::NoCase},
         {"KEYFISCALPERIOD", {"FiscalPeriod", "AccountNumber"}, Key::NoCase},
         {"KEYTRANSDATE", {KeyPart("TransDate", true), "RecordID"}, Key::None}});
    return d;
}

const RecordDesc& AccountRec::descriptor() {
    // With NoCase on a unique key, account numbers differing only in case, such as "a1" and "A1",
    // collide.
    static const RecordDesc d("GLMASTER", "GLM", Store::Company,
                              {QRV_FIELD(AccountRec, AccountNumber, 1, -1), QRV_FIELD(AccountRec, Description, 2, -1),
                               QRV_FIELD(AccountRec, Active, 3, -1), QRV_FIELD(AccountRec, RecordID, 4, -1)},
                              {{"KEYACCOUNT", {"AccountNumber"}, Key::Unique | Key::NoCase},
                               {"KEYRECORDID", {"RecordID"}, Key::Unique | Key::AutoNumber}});
    return d;
}

const RecordDesc& RecRec::descriptor() {
    // The account number is the sole key here, without NoCase, unlike in GLMASTER.
    static const RecordDesc d("GLREC", "GLR", Store::Company,
                              {QRV_FIELD(RecRec, AccountNumber, 1, -1), QRV_FIELD(RecRec, CutoffDate, 2, -1),
                               QRV_FIELD(RecRec, CutoffFP, 3, -1)},
                              {{"KEYACCOUNTNUMBER", {"AccountNumber"}, Key::Unique}});
    return d;
}

}  // namespace qrv::test
