#include "data/glrec.h"

namespace qrv {

const qrv::RecordDesc& GLRECRecord::descriptor() {
    static const qrv::RecordDesc d("GLREC", "GLR", qrv::Store::Company,
        {QRV_FIELD(GLRECRecord, RecordID, 1, 0),
         QRV_FIELD(GLRECRecord, AccountNumber, 2, 4),
         QRV_FIELD(GLRECRecord, MARKEDCHECKS, 3, 16),
         QRV_FIELD(GLRECRecord, MARKEDDEPOSITS, 4, 24),
         QRV_FIELD(GLRECRecord, ENDINGBALANCE, 5, 32),
         QRV_FIELD(GLRECRecord, OPENCHECKS, 6, 40),
         QRV_FIELD(GLRECRecord, CLEAREDCHECKS, 7, 48),
         QRV_FIELD(GLRECRecord, OPENDEPOSITS, 8, 56),
         QRV_FIELD(GLRECRecord, CLEAREDDEPOSITS, 9, 64),
         QRV_FIELD(GLRECRecord, CutoffDate, 10, 72),
         QRV_FIELD(GLRECRecord, CutoffFP, 11, 76),
         QRV_FIELD(GLRECRecord, STATEMENTENDDATE, 12, 78),
         QRV_FIELD(GLRECRecord, STATEMENTBEGINNINGBALANCE, 13, 82),
         QRV_FIELD(GLRECRecord, STATEMENTENDINGBALANCE, 14, 90),
         QRV_FIELD(GLRECRecord, STATEMENTTOTALCHECKS, 15, 98),
         QRV_FIELD(GLRECRecord, STATEMENTTOTALDEPOSITS, 16, 106),
         QRV_FIELD(GLRECRecord, STATEMENTTOTALOTHER, 17, 114),
         QRV_FIELD(GLRECRecord, AutoStartDate, 21, 385),
         QRV_FIELD(GLRECRecord, AutoEndDate, 22, 389),
         QRV_FIELD(GLRECRecord, StatementLedgerBalance, 23, 393),
         QRV_FIELD(GLRECRecord, BankAccountID, 24, 401),
         QRV_FIELD(GLRECRecord, COMPUTERBEGINNINGBALANCE, 25, 431),
         QRV_FIELD(GLRECRecord, CompletionDate, 26, 439)},
        {{"KEYACCOUNTNUMBER", {"AccountNumber"}},
         {"KEYRECORDID", {"RecordID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& GLRECTRNRecord::descriptor() {
    static const qrv::RecordDesc d("GLRECTRN", "GLRT", qrv::Store::Company,
        {QRV_FIELD(GLRECTRNRecord, RECORDID, 1, 0),
         QRV_FIELD(GLRECTRNRecord, GLTransID, 2, 4),
         QRV_FIELD(GLRECTRNRecord, GLRECID, 3, 8)},
        {{"KEYGLRECID", {"GLRECID"}},
         {"KEYGLTRANSID", {"GLTransID"}, qrv::Key::Unique},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& GLRECDETRecord::descriptor() {
    static const qrv::RecordDesc d("GLRECDET", "GLRD", qrv::Store::Company,
        {QRV_FIELD(GLRECDETRecord, RECORDID, 1, 0),
         QRV_FIELD(GLRECDETRecord, GLACCOUNT, 2, 4),
         QRV_FIELD(GLRECDETRecord, FitID, 3, 16),
         QRV_FIELD(GLRECDETRecord, CHECKNO, 4, 76),
         QRV_FIELD(GLRECDETRecord, TranType, 5, 91),
         QRV_FIELD(GLRECDETRecord, Date, 6, 101),
         QRV_FIELD(GLRECDETRecord, Time, 7, 105),
         QRV_FIELD(GLRECDETRecord, AMOUNT, 8, 109),
         QRV_FIELD(GLRECDETRecord, DESCRIPTION, 9, 117),
         QRV_FIELD(GLRECDETRecord, Memo, 10, 167),
         QRV_FIELD(GLRECDETRecord, Marked, 11, 217),
         QRV_FIELD(GLRECDETRecord, BatchLineID, 12, 218),
         QRV_FIELD(GLRECDETRecord, GLTransID, 13, 222)},
        {{"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYACCOUNT", {"GLACCOUNT"}},
         {"KEYACCDATE", {"GLACCOUNT", {"Date", true}}},
         {"KEYACCFITDATE", {"GLACCOUNT", "FitID", "Date"}}});
    return d;
}

}  // namespace qrv
