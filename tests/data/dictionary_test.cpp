/*
 * Holds the file registry and the record descriptors to fixed figures, then checks which state
 * belongs to a thread and which to the process. Registry tests walk fileRegistry() or go through
 * findFile() to an entry, and from there to its descriptor and buffer. Field and key tests ask a
 * descriptor by name and compare sizes, offsets and key parts. The thread tests set values here,
 * let a second thread read and overwrite them, and compare after joining it. Buffers and globals
 * outlive a test, so a test that relies on a blank one clears it first.
 */
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>

#include "data/file_registry.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/queues.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glprojection.h"
#include "data/setup_accounts.h"
#include "data/gltrans.h"
#include "data/systems.h"

namespace qrv {
namespace {

// Bytes a field takes in the suite's record layout.
int fieldBytes(const FieldDesc& f) {
    switch (f.type) {
        case FieldType::String: return f.size;
        // A Decimal's size is not its byte count: size 15 takes 15 / 2 + 1 = 8 bytes, the division
        // dropping the half.
        case FieldType::Decimal: return f.size / 2 + 1;
        default: return f.size;
    }
}

std::string upper(std::string s) {
    // toupper is undefined for a negative char other than EOF, hence the cast. The string is taken
    // by value, so the caller's copy keeps its case.
    for (auto& c : s) c = char(toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(FileRegistry, HoldsEveryFileOnceWithItsOwnPrefix) {
    const auto& files = fileRegistry();
    EXPECT_EQ(files.size(), 87u);  // 82 files and 5 second buffers
    std::set<std::string> names, prefixes;
    int secondBuffers = 0;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // insert() reports false in second when the name is already in the set; upper() makes two
        // names that differ only in case count as one.
        EXPECT_TRUE(names.insert(upper(f.name)).second) << "file listed twice";
        EXPECT_TRUE(prefixes.insert(upper(f.prefix)).second) << "prefix used twice";
        EXPECT_EQ(f.descriptor().prefix(), f.prefix);
        EXPECT_NE(f.buffer(), nullptr);
        // Compares addresses, so the lookup must lead back to this very entry and not to a copy or
        // to another entry that answers to the name.
        EXPECT_EQ(findFile(f.name), &f);
        // A second buffer is known by its descriptor naming another file than the entry does, as
        // GLMASTERALIAS names GLMASTER.
        if (f.descriptor().fileName() != f.name) ++secondBuffers;
    }
    EXPECT_EQ(secondBuffers, 5);
    EXPECT_EQ(findFile("glmasteralias"), findFile("GLMASTERALIAS"));
    EXPECT_EQ(findFile("NOSUCHFILE"), nullptr);
}

TEST(FileRegistry, SecondBuffersShareTheirFilesTable) {
    struct Case {
        const char* buffer;
        const char* file;
    };
    for (auto c : {Case{"GLMASTERALIAS", "GLMASTER"}, Case{"GLTRANSALIAS", "GLTRANS"}, Case{"PRTRANSALIAS", "PRTRANS"},
                   Case{"GLCGLOOKUP", "GLCGROUP"}, Case{"GLGROUPLOOKUP", "GLGROUP"}}) {
        SCOPED_TRACE(c.buffer);
        const FileEntry* second = findFile(c.buffer);
        const FileEntry* first = findFile(c.file);
        // Stops the test here on a missing entry, since both pointers are dereferenced below.
        ASSERT_TRUE(second && first);
        EXPECT_EQ(second->descriptor().fileName(), c.file);
        EXPECT_EQ(second->descriptor().fields().size(), first->descriptor().fields().size());
        // Same table and same number of fields, but separate memory: a record held in one buffer
        // is not overwritten by filling the other.
        EXPECT_NE(second->buffer(), first->buffer());
    }
}

TEST(RecordDescriptors, AreConsistent) {
    for (const auto& f : fileRegistry()) {
        const RecordDesc& d = f.descriptor();
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(d.fields().empty());
        std::set<int> numbers;
        std::set<std::string> fieldNames, keyNames;
        int lastEnd = 0;
        for (const auto& fd : d.fields()) {
            SCOPED_TRACE(fd.name);
            EXPECT_GT(fd.number, 0);
            EXPECT_TRUE(numbers.insert(fd.number).second) << "field number used twice";
            EXPECT_TRUE(fieldNames.insert(upper(fd.name)).second) << "field name used twice";
            EXPECT_TRUE(fd.get && fd.set);
            // A field with a negative offset has no place in the layout and leaves lastEnd alone.
            // For the others a gap is allowed but an overlap is not: a String of 12 at offset 4
            // ends at 16, so the next placed field starts at 16 or later.
            if (fd.offset >= 0) {
                EXPECT_GE(fd.offset, lastEnd) << "overlaps the field before it";
                lastEnd = fd.offset + fieldBytes(fd);
            }
        }
        for (const auto& k : d.keys()) {
            SCOPED_TRACE(k.name);
            EXPECT_TRUE(keyNames.insert(upper(k.name)).second) << "key name used twice";
            ASSERT_FALSE(k.parts.empty());
            // A key names its parts by field name, so renaming a field without its keys fails
            // here.
            for (const auto& p : k.parts) EXPECT_NE(d.field(p.field), nullptr) << p.field;
        }
    }
}

TEST(RecordDescriptors, FillTheRecordLengthsTheSuiteStates) {
    struct Case {
        const char* file;
        int bytes;
    };
    for (auto c :
         {Case{"GLMASTER", 401}, Case{"GLSUBACT", 31}, Case{"GLBAL", 50}, Case{"GLBANK", 1331}, Case{"GLFISCAL", 33},
          Case{"GLGROUP", 1118}, Case{"GLCFLOW", 58}, Case{"GLBATCH", 76}, Case{"GLTRANSGROUP", 410},
          Case{"GLTGRPP", 410}, Case{"GLTRANSB", 467}, Case{"GLLIMITS", 574}, Case{"MEMLIMIT", 100},
          Case{"LIMLIST", 68}, Case{"GLREC", 443}, Case{"GLDEPR", 121}, Case{"USERLOG", 155}, Case{"POSTLOG", 314}}) {
        SCOPED_TRACE(c.file);
        const auto& fields = findFile(c.file)->descriptor().fields();
        // The record's length is where its last listed field ends, offset plus bytes; this relies
        // on the fields being listed in layout order, which AreConsistent checks.
        EXPECT_EQ(fields.back().offset + fieldBytes(fields.back()), c.bytes);
    }
}

TEST(RecordDescriptors, NameTheFieldsThatProceduresRelyOn) {
    const RecordDesc& glm = GLMASTERRecord::descriptor();
    // A field can be asked for with its file's prefix, as here, or by its bare name, as with
    // SYSTEMS below.
    const FieldDesc* account = glm.field("GLM:AccountNumber");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->type, FieldType::String);
    EXPECT_EQ(account->size, 12);
    EXPECT_EQ(account->offset, 4);
    EXPECT_EQ(glm.fieldByNumber(23)->name, "Active");  // the form's field history counts by number
    EXPECT_NE(GLMASTERALIASDescriptor().field("GLM1:AccountNumber"), nullptr);

    const RecordDesc& bal = GLBALRecord::descriptor();
    const KeyDesc* accountFp = bal.key("GLBAL:KEYACCOUNTFP");
    ASSERT_NE(accountFp, nullptr);
    EXPECT_TRUE(accountFp->unique());
    ASSERT_EQ(accountFp->parts.size(), 2u);
    // The order of the parts matters: the key sorts by account first and by period within an
    // account.
    EXPECT_EQ(accountFp->parts[0].field, "AccountNumber");
    EXPECT_EQ(accountFp->parts[1].field, "FiscalPeriod");
    EXPECT_NE(bal.key("KEYACCOUNTNUMBER"), nullptr);
    EXPECT_NE(bal.key("KEYFISCALPERIOD"), nullptr);

    const FieldDesc* cleared = GLTRANSRecord::descriptor().field("GLT:ClearedStatus");
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->size, 1);
    EXPECT_EQ(cleared->offset, 63);

    const RecordDesc& sys = SYSTEMSRecord::descriptor();
    EXPECT_EQ(sys.field("RetainedEarningsAccount")->offset, 1558);
    EXPECT_EQ(sys.field("SuspenseAccount")->offset, 1582);
    EXPECT_EQ(sys.field("DepartmentSegment")->offset, 1594);
    EXPECT_EQ(sys.field("UseDepartments")->offset, 1596);

    const KeyDesc* down = GLFISCALRecord::descriptor().key("KEYFISCALPERIODDOWN");
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(down->parts[0].descending);
}

TEST(RecordDescriptors, ReachTheBufferThroughGetAndSet) {
    // The buffer is shared by the tests that run on this thread, so it is blanked before its
    // fields are set.
    GLM = GLMASTERRecord{};
    const RecordDesc& glm = GLMASTERRecord::descriptor();
    glm.field("AccountNumber")->set(&GLM, std::string("1000200301"));
    // The field keeps two decimals and a half rounds up: 1234.565 becomes 1234.57, where rounding
    // half to even would give 1234.56.
    glm.field("CREDITLIMIT")->set(&GLM, Decimal::fromString("1234.565"));
    EXPECT_EQ(GLM.AccountNumber, "1000200301");
    EXPECT_EQ(GLM.CREDITLIMIT.value().toString(), "1234.57");

    // Array fields are reached element by element, each with its own number and place.
    GLPSALESRecord sales;
    const RecordDesc& glps = GLPSALESRecord::descriptor();
    const FieldDesc* last = glps.field("Quantity_36");
    ASSERT_NE(last, nullptr);
    // Element names count from 1 and the array from 0: Quantity_36 is Quantity[35], and its number
    // lies 35 after that of Quantity_1.
    EXPECT_EQ(last->number, glps.field("Quantity_1")->number + 35);
    last->set(&sales, Decimal::fromString("7.5"));
    EXPECT_EQ(sales.Quantity[35].value().toString(), "7.50");
    EXPECT_EQ(SYSTEMSRecord::descriptor().field("DefaultItems_25")->offset, 4068);
}

TEST(SetupAccounts, AreEveryControlAndSpecialAccountOfTheSetupRecord) {
    const auto& fields = setupAccountFields();
    EXPECT_EQ(fields.size(), 91u);  // 82 of twelve characters, 9 of fourteen
    for (const auto* f : fields) {
        SCOPED_TRACE(f->name);
        EXPECT_EQ(f->type, FieldType::String);
        EXPECT_TRUE(f->size == 12 || f->size == 14);
    }
    auto has = [&](const char* name) {
        return std::any_of(fields.begin(), fields.end(), [&](const FieldDesc* f) { return f->name == name; });
    };
    EXPECT_TRUE(has("RetainedEarningsAccount"));
    EXPECT_TRUE(has("SuspenseAccount"));
    EXPECT_TRUE(has("CheckingAccount"));
    EXPECT_FALSE(has("APAccount"));  // byte 1161 is not among them
    EXPECT_FALSE(has("CompanyNumber"));
}

TEST(RecordBuffers, BelongToTheirThread) {
    GLM.AccountNumber = "1111";
    void* mine = findFile("GLMASTER")->buffer();
    void* theirs = nullptr;
    std::string seen;
    std::thread other([&] {
        // The same lookup is made on the other thread, so the registry must find the buffer of the
        // calling thread, not a fixed address.
        theirs = findFile("GLMASTER")->buffer();
        seen = GLM.AccountNumber.str();
        GLM.AccountNumber = "2222";
    });
    // Join first: theirs and seen are written by the other thread without a lock and may be read
    // only once it has ended.
    other.join();
    EXPECT_EQ(mine, static_cast<void*>(&GLM));
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(seen, "");
    EXPECT_EQ(GLM.AccountNumber, "1111");
}

TEST(Globals, RequestCodesAndArgumentsArePerThreadAndSessionValuesAreNot) {
    GLOBALREQUEST = 4;
    REPORTFILTER.set("Checking Accounts");
    RXQUEUE.lock()->add(RxQueueRow{"0001 - Main Street"});
    COMPANYNAME.set("Acme");
    // The starting values -1 and 99 differ from the expected 0, so the checks fail if the thread
    // never stored what it read.
    int32_t otherRequest = -1;
    std::string otherFilter;
    size_t otherRows = 99;
    std::thread other([&] {
        otherRequest = GLOBALREQUEST;
        otherFilter = REPORTFILTER.get().str();
        otherRows = RXQUEUE.lock()->records();
        // Two writes from the other thread: the filter must stay there, while the company name
        // must show up in this one.
        REPORTFILTER.set("17");
        COMPANYNAME.set("Acme Builders");
    });
    other.join();
    EXPECT_EQ(otherRequest, 0);
    EXPECT_EQ(otherFilter, "");  // a thread that is no procedure's start begins blank
    EXPECT_EQ(otherRows, 0u);
    EXPECT_EQ(GLOBALREQUEST, 4);
    EXPECT_EQ(REPORTFILTER.get(), "Checking Accounts");
    EXPECT_EQ(COMPANYNAME.get(), "Acme Builders");  // the session is the process's
    // These values would otherwise stay set for whatever test runs next in this process.
    GLOBALREQUEST = 0;
    REPORTFILTER.set("");
    COMPANYNAME.set("");
    RXQUEUE.lock()->free();
}

}  // namespace
}  // namespace qrv
