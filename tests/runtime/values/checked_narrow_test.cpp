/*
 * Checks narrowed, which gives the value in a smaller integer type, or no value when it does not
 * fit. A table takes each long long through five target types, with values on both sides of each
 * type's limits. A second test starts from 32-bit and 16-bit sources, where a plain cast would
 * change the sign without notice.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "runtime/values/checked_narrow.h"

using namespace qrv;

TEST(CheckedNarrow, KeepsWhatFitsAndRefusesWhatDoesNot) {
    struct Case {
        long long value;
        // The order of these columns is the order of the figures in each row; nullopt means the
        // value must be refused.
        std::optional<long long> asUint16, asInt16, asUint8, asUint32, asInt32;
    };
    // Neighbouring rows differ by one at a limit: 32767 fits int16_t and 32768 does not, though
    // uint16_t still takes it up to 65535.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {255, 255, 255, 255, 255, 255},
        {256, 256, 256, std::nullopt, 256, 256},
        {32767, 32767, 32767, std::nullopt, 32767, 32767},
        {32768, 32768, std::nullopt, std::nullopt, 32768, 32768},
        {65535, 65535, std::nullopt, std::nullopt, 65535, 65535},
        {65536, std::nullopt, std::nullopt, std::nullopt, 65536, 65536},
        {-1, std::nullopt, -1, std::nullopt, std::nullopt, -1},
        {-32768, std::nullopt, -32768, std::nullopt, std::nullopt, -32768},
        {-32769, std::nullopt, std::nullopt, std::nullopt, std::nullopt, -32769},
        {2147483647, std::nullopt, std::nullopt, std::nullopt, 2147483647, 2147483647},
        {2147483648, std::nullopt, std::nullopt, std::nullopt, 2147483648, std::nullopt},
        {4294967295, std::nullopt, std::nullopt, std::nullopt, 4294967295, std::nullopt},
        {4294967296, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {-2147483648LL, std::nullopt, std::nullopt, std::nullopt, std::nullopt, -2147483648LL},
        {-2147483649LL, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    // Brings each result to the one type the table uses, keeping a refusal as a refusal, so that a
    // single comparison covers both the value and whether there is one.
    const auto widened = [](auto n) -> std::optional<long long> {
        if (!n) return std::nullopt;
        return static_cast<long long>(*n);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(widened(narrowed<uint16_t>(c.value)), c.asUint16);
        EXPECT_EQ(widened(narrowed<int16_t>(c.value)), c.asInt16);
        EXPECT_EQ(widened(narrowed<uint8_t>(c.value)), c.asUint8);
        EXPECT_EQ(widened(narrowed<uint32_t>(c.value)), c.asUint32);
        EXPECT_EQ(widened(narrowed<int32_t>(c.value)), c.asInt32);
    }
}

TEST(CheckedNarrow, ComparesSignedAndUnsignedByValue) {
    // An unsigned source above the signed target's top is refused, not read as negative.
    EXPECT_EQ(narrowed<int32_t>(uint32_t{0x80000000u}), std::nullopt);
    // 65535 has the bits of -1 in 16 bits; it must be refused, not become -1.
    EXPECT_EQ(narrowed<int16_t>(uint32_t{0xFFFFu}), std::nullopt);
    EXPECT_EQ(narrowed<int32_t>(uint32_t{0x7FFFFFFFu}), 0x7FFFFFFF);
    // A negative source never becomes a large unsigned one.
    EXPECT_EQ(narrowed<uint32_t>(int32_t{-1}), std::nullopt);
    // The same bits read as unsigned would be 32768, which fits the target, so only a check of the
    // sign refuses it.
    EXPECT_EQ(narrowed<uint16_t>(int16_t{-32768}), std::nullopt);
    EXPECT_EQ(narrowed<uint16_t>(int16_t{32767}), 32767);
}
