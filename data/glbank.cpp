#include "data/glbank.h"

namespace qrv {

const qrv::RecordDesc& GLBANKRecord::descriptor() {
    static const qrv::RecordDesc d("GLBANK", "GLBK", qrv::Store::Company,
        {QRV_FIELD(GLBANKRecord, Kind, 2, 4),
         QRV_FIELD(GLBANKRecord, Owner, 3, 5),
         QRV_FIELD(GLBANKRecord, Reserved1, 4, 17),
         QRV_FIELD(GLBANKRecord, Reserved2, 5, 19),
         QRV_FIELD(GLBANKRecord, BankName, 6, 21),
         QRV_FIELD(GLBANKRecord, Address1, 7, 61),
         QRV_FIELD(GLBANKRecord, Address2, 8, 101),
         QRV_FIELD(GLBANKRecord, City, 9, 141),
         QRV_FIELD(GLBANKRecord, State, 10, 181),
         QRV_FIELD(GLBANKRecord, Zip, 11, 183),
         QRV_FIELD(GLBANKRecord, ICD, 12, 193),
         QRV_FIELD(GLBANKRecord, BankAccountNumber, 18, 353),
         QRV_FIELD(GLBANKRecord, ABARoutingNumber, 19, 373),
         QRV_FIELD(GLBANKRecord, ACHField1, 22, 433),
         QRV_FIELD(GLBANKRecord, ACHField2, 23, 456),
         QRV_FIELD(GLBANKRecord, DDepGID, 24, 479),
         QRV_FIELD(GLBANKRecord, ACHORDER, 25, 489),
         QRV_FIELD(GLBANKRecord, ACHALLCAPS, 26, 490),
         QRV_FIELD(GLBANKRecord, OffsetLine, 27, 491),
         QRV_FIELD(GLBANKRecord, ACHFolder, 28, 492),
         QRV_FIELD(GLBANKRecord, CDData, 29, 692),
         QRV_FIELD(GLBANKRecord, DepositSlipRouting, 35, 783),
         QRV_FIELD(GLBANKRecord, ReferenceCode, 36, 803),
         QRV_FIELD(GLBANKRecord, PRCHECKS, 37, 811),
         QRV_FIELD(GLBANKRecord, PRCheckFormat, 38, 821),
         QRV_FIELD(GLBANKRecord, APCHECKS, 39, 1071),
         QRV_FIELD(GLBANKRecord, APCheckFormat, 40, 1081)},
        {{"KEYACCOUNT", {"Kind", "Owner"}, qrv::Key::Unique}});
    return d;
}

}  // namespace qrv
