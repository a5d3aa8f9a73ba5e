// Rows kept on disk: read back whole and in order, and a queue handed on with them fills when used.
#include "runtime/reports/text_row_spool.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runtime/files/private_temp.h"
#include "runtime/values/field_types.h"
#include "runtime/values/procedure_argument.h"

namespace {

// The spool's folders in the process's private temporary folder, where its file is made.
int spoolFolders() {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(qrv::privateTempFolder()))
        if (e.path().filename().string().starts_with("qrvspool-")) ++count;
    return count;
}

TEST(TextRowSpool, RowsComeBackWholeAndInOrderWhateverTheyHoldAndLeaveNoFileBehind) {
    const std::vector<std::string> rows = {"Company", "", "a\tb\nsecond line\r\n", std::string("nul\0inside", 10),
                                           std::string(70000, 'x')};
    {
        qrv::TextRowSpool spool;
        for (const std::string& r : rows) spool.add(r);
        EXPECT_EQ(spool.rows(), rows);
        spool.add("after a read");  // rows added after a read go after the others
        EXPECT_EQ(spool.size(), rows.size() + 1);
        EXPECT_EQ(spool.rows().back(), "after a read");
        EXPECT_EQ(spoolFolders(), 0);  // unlinked while still in use
        spool.clear();
        EXPECT_TRUE(spool.rows().empty());
    }
}

TEST(TextRowSpool, ARowThatCannotBeWrittenThrowsInsteadOfBeingLost) {
    // A file size limit makes the write fail part way, as a full disk would.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    qrv::TextRowSpool spool;
    bool thrown = false;
    try {
        for (int i = 0; i < 100; ++i) spool.add(std::string(100, 'r'));
        spool.rows();  // what was still buffered is written here
    } catch (const qrv::SpoolError&) { thrown = true; }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(thrown);
}

struct Line {
    qrv::Str<2000> Line;
};
qrv::ProcedureQueue<Line> kLines;

std::vector<std::string> linesOf(qrv::ProcedureQueue<Line>& q) {
    std::vector<std::string> out;
    for (const Line& l : *q.lock()) out.push_back(l.Line.str());
    return out;
}

TEST(ProcedureQueueFill, RowsLeftToFillAreMadeOnFirstUseOnceAndAThreadStartedFromItGetsThem) {
    int fills = 0;
    auto fill = [&fills](qrv::Queue<Line>& q) {
        ++fills;
        for (const char* row : {"one", "two"}) {
            q.row.Line = row;
            q.add();
        }
    };
    kLines.lock()->add(Line{"stale"});
    kLines.fillWhenUsed(fill);
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(linesOf(kLines), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(linesOf(kLines), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(fills, 1);

    kLines.fillWhenUsed(fill);
    const qrv::InheritedArguments inherited = qrv::InheritedArguments::ofThisThread();
    std::vector<std::string> onThread;
    std::thread([&] {
        inherited.adoptOnThisThread();
        onThread = linesOf(kLines);
    }).join();
    EXPECT_EQ(onThread, (std::vector<std::string>{"one", "two"}));

    kLines.fillWhenUsed(fill);
    kLines.set(qrv::Queue<Line>{});  // a value set replaces the rows still to be made
    EXPECT_TRUE(linesOf(kLines).empty());
    EXPECT_EQ(fills, 2);
}

TEST(ProcedureQueueFill, AQueueReachedAsAProcedureArgumentMakesItsRowsLeftToFillAlike) {
    auto fill = [](qrv::Queue<Line>& q) {
        q.row.Line = "made";
        q.add();
    };
    qrv::ProcedureArgument<qrv::Queue<Line>>& argument = kLines;
    kLines.fillWhenUsed(fill);
    EXPECT_EQ(argument.get().records(), 1u);
    kLines.fillWhenUsed(fill);
    EXPECT_EQ(argument.with([](qrv::Queue<Line>& q) { return q.records(); }), 1u);
    kLines.fillWhenUsed(fill);
    argument.set(qrv::Queue<Line>{});
    EXPECT_TRUE(linesOf(kLines).empty()) << "a value set through the argument replaces the rows still to be made";
}

}  // namespace
