#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <vector>

#include "frame/report_page_file.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"

namespace qrv {
namespace {

TEST(ReportPageFileWriter, MakesAnEmptyPrivateFilePerPage) {
    const std::string a = ReportPageFileWriter(1);
    const std::string b = ReportPageFileWriter(2);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    const std::filesystem::path pa(a);
    EXPECT_TRUE(std::regex_match(pa.filename().string(), std::regex("[0-9]{4}0001\\.wmf")));
    EXPECT_EQ(std::filesystem::file_size(a), 0u);
    EXPECT_NE(a, b);
    struct stat st {};
    ASSERT_EQ(::stat(pa.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);  // nobody else can reach the pages
    EXPECT_TRUE(std::regex_match(std::filesystem::path(ReportPageFileWriter(12345)).filename().string(),
                                 std::regex("[0-9]{4}12345\\.wmf")));
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

TEST(ReportPageFileWriter, APageNameInUseIsNeverReused) {
    // Two reports printing page 1 within the same hundredth of a second get different files,
    // and neither empties the other's page.
    std::set<std::string> names;
    std::vector<std::string> made;
    for (int i = 0; i < 50; ++i) {
        const std::string n = ReportPageFileWriter(1);
        ASSERT_FALSE(n.empty());
        std::ofstream(n) << "page content";
        names.insert(n);
        made.push_back(n);
    }
    EXPECT_EQ(names.size(), 50u);
    for (const std::string& n : made) {
        EXPECT_EQ(std::filesystem::file_size(n), 12u);
        std::filesystem::remove(n);
    }
}

TEST(ReportPageFileWriter, TakesItsClockDigitsFromTheRuntimesClock) {
    // The last four digits of the clock count; a name still in use moves on to the next value,
    // past 9999 round to 0000.
    const Date day = makeDate(5, 14, 2024);
    std::vector<std::string> made;
    auto nameAt = [&](int32_t clock, int32_t page) {
        ScopedClock fixed(day, Time(clock));
        made.push_back(ReportPageFileWriter(page));
        return std::filesystem::path(made.back()).filename().string();
    };
    EXPECT_EQ(nameAt(4512345, 7), "23450007.wmf");
    EXPECT_EQ(nameAt(4512345, 7), "23460007.wmf");
    EXPECT_EQ(nameAt(4512345, 8), "23450008.wmf");
    EXPECT_EQ(nameAt(19999, 3), "99990003.wmf");
    EXPECT_EQ(nameAt(29999, 3), "00000003.wmf");
    for (const std::string& n : made) std::filesystem::remove(n);
}

}  // namespace
}  // namespace qrv
