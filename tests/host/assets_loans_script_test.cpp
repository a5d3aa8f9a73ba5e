// The loans and fixed assets started from a user's script as the host runs one: a loan entered with
// its schedule, the loan list and calculator, the billing windows, an asset with its depreciation
// lines, the depreciation batch and the asset report's formats (tests/host/loans_example.txt).
#include <gtest/gtest.h>

#include <sstream>

#include "data/gldepr.h"
#include "data/glloan.h"
#include "host/installation/record_work.h"
#include "host/installation/script_runner.h"
#include "host/installation/user_script.h"
#include "runtime/records/local_record.h"
#include "suite/records/equipment.h"
#include "tests/host/scripted_installation.h"
#include "tests/host/signed_in_installation.h"

namespace {

using namespace qrv;

class LoansScript : public test::SignedInInstallation {
protected:
    template <class R>
    long long recordCount() const {
        long long count = -1;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] { count = LocalRecord<R>().file().records(); });
        return count;
    }
    long long linesOf(const char* asset) const {
        long long count = 0;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLDEPRRecord> line;
            line.file().setRecordOrder();
            while (line.file().tryNext() == 0) count += line.rec.EquipmentID == asset ? 1 : 0;
        });
        return count;
    }
};

TEST_F(LoansScript, TheLoanAndAssetProceduresRunFromAScript) {
    std::ostringstream out;
    const int rc =
        runUserScript(readUserScript(QRV_SOURCE_DIR "/tests/host/loans_example.txt"), out, test::testScriptOptions());
    const std::string transcript = out.str();
    ASSERT_EQ(rc, 0) << transcript;
    for (const char* expected :
         {"UPDATEGLLOAN ended: response 1 (completed)", "1> 1 | 1/15/30 | 972.80 | 60.00 | 1,032.80 | 11,027.20",
          "entry ?LOC:PAYMENTAMOUNT \"888.49\"", "BROWSEGLLOAN ended", "CREATELOANBATCH ended",
          "UPDATEEQHEADER ended: response 1 (completed)", "EX200 | Excavator | Straight Line", "All equipment"})
        EXPECT_NE(transcript.find(expected), std::string::npos) << expected << "\n" << transcript;
    EXPECT_EQ(recordCount<GLLOANRecord>(), 1);
    EXPECT_EQ(recordCount<GLAMORTRecord>(), 12);
    EXPECT_EQ(linesOf("EX200"), 60);
    EXPECT_EQ(recordCount<EQLIMITSRecord>(), 1);
}

}  // namespace
