// Recycled blocks: a block handed back serves the next request of its size
// class and no other, and a container over the allocator keeps its contents
// through growth and shrinking.
#include "support/recycled_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

TEST(RecycledBlocks, AHandedBackBlockServesTheNextRequestOfItsSizeClass) {
    struct Case {
        std::size_t given, asked;
        bool sameBlock;
    };
    const Case cases[] = {
        {100, 100, true},       // classes are powers of two: 100 is in 65..128
        {100, 128, true},  {100, 65, true},   {100, 64, false},      {100, 129, false},
        {1, 16, true},          // the smallest class holds up to 16 bytes
        {16, 17, false},   {40000, 65536, true},                     // the largest class, 64 KiB
    };
    for (const Case& c : cases) {
        void* given = takeRecycledBlock(c.given);
        giveRecycledBlock(given, c.given);
        void* taken = takeRecycledBlock(c.asked);
        EXPECT_EQ(taken == given, c.sameBlock) << c.given << " then " << c.asked;
        std::memset(taken, 0xAB, c.asked);  // the whole request is usable
        giveRecycledBlock(taken, c.asked);
    }
    // Larger blocks go to the heap and back; a null block is ignored.
    void* large = takeRecycledBlock(100000);
    std::memset(large, 0, 100000);
    giveRecycledBlock(large, 100000);
    giveRecycledBlock(nullptr, 64);
}

TEST(RecycledBlocks, ContainerKeepsItsContentsThroughGrowthAndShrinking) {
    std::deque<std::string, RecyclingAllocator<std::string>> queue;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 1000; ++i) queue.push_back("record number " + std::to_string(i));
        for (int i = 0; i < 600; ++i) queue.pop_front();
        ASSERT_EQ(queue.size(), 400u * (round + 1));
        EXPECT_EQ(queue.back(), "record number 999");
        EXPECT_EQ(queue[queue.size() - 400], "record number 600");
    }
    queue.clear();
    queue.shrink_to_fit();
    queue.push_front("again");
    EXPECT_EQ(queue.front(), "again");
}
