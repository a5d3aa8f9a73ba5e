#include "suite/services/tagged_batches.h"

#include <gtest/gtest.h>

#include "suite/services/queues.h"

namespace qrv {
namespace {

// A row whose number a batch number cannot hold names no batch: it is not cut to its lower 16 bits
// (65536 + 3 would otherwise stand for batch 3).
TEST(TaggedBatches, RowsThatNameNoBatchAreLeftOutAndTheRestKeepTheirOrder) {
    {
        auto q = TAGQUE.lock();
        q->free();
        for (int32_t id : {7, 65536 + 3, 0, -1, 65535, 3, -65536 + 7}) q->add(TagQueRow{id});
    }
    EXPECT_EQ(taggedBatches(), (std::vector<uint16_t>{7, 0, 65535, 3}));
    TAGQUE.lock()->free();
}

}  // namespace
}  // namespace qrv
