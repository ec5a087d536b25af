/*
 * Tests PageMap. A key's home slot starts a walk of three slots that wraps after slot 63; when
 * that walk is full on one page, the key goes to the same walk on the next page, added as needed.
 * Erased slots become tombstones that lookups pass over and inserts never fill. Values keep their
 * address, and iteration goes page by page, slot by slot. keysWithHome searches key names to force
 * collisions, and placeOf reports where locate found a key.
 */
#include "support/page_map.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The first `count` keys "k0", "k1", ... whose home slot is `home`.
std::vector<std::string> keysWithHome(size_t home, size_t count) {
    // Tries "k0", "k1", … in order, so the same home and count always give the same keys;
    // keysWithHome(home, 5)[4] is thus a fifth colliding key that was never inserted.
    std::vector<std::string> keys;
    for (int i = 0; keys.size() < count; i++) {
        std::string key = "k" + std::to_string(i);
        if (PageMap<int>::homeSlot(key) == home) keys.push_back(key);
    }
    return keys;
}

struct Place {
    size_t page;
    size_t slot;
    bool operator==(const Place&) const = default;
};

// Starts at 99, 99 so that a failed locate also shows an impossible place in the comparison.
Place placeOf(const PageMap<int>& map, const std::string& key) {
    Place place{99, 99};
    EXPECT_TRUE(map.locate(key, place.page, place.slot)) << key;
    return place;
}

TEST(PageMapHash, SignedBytesAndEmptyKey) {
    EXPECT_EQ(pageMapHash(""), 37u);
    EXPECT_EQ(PageMap<int>::homeSlot(""), 37u);
    // The empty key is just the starting value 37, and its home slot is 37 as well; "a" gives (37
    // + 97) × 17 = 2278.
    EXPECT_EQ(pageMapHash("a"), (37u + 97u) * 17u);
    // A byte above 127 counts as negative: (37 - 1) * 17.
    EXPECT_EQ(pageMapHash("\xff"), 36u * 17u);
}

TEST(PageMap, CollidingKeysFillTheWalkThenOverflowToANewPage) {
    const size_t home = 62;  // the walk wraps: 62, 63, 0
    // Keys 0 to 2 fill slots 62, 63 and 0 of page 0; key 3 finds that walk full and takes slot 62
    // of a new page 1.
    std::vector<std::string> keys = keysWithHome(home, 4);
    PageMap<int> map;
    for (int i = 0; i < 4; i++) map.insert(keys[i], i + 1);

    EXPECT_EQ(placeOf(map, keys[0]), (Place{0, 62}));
    EXPECT_EQ(placeOf(map, keys[1]), (Place{0, 63}));
    EXPECT_EQ(placeOf(map, keys[2]), (Place{0, 0}));
    EXPECT_EQ(placeOf(map, keys[3]), (Place{1, 62}));
    EXPECT_EQ(map.pageCount(), 2u);
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(map.lookup(keys[i]), nullptr);
        EXPECT_EQ(*map.lookup(keys[i]), i + 1);
    }
    // A key whose walk meets a never-used slot is absent.
    EXPECT_EQ(map.lookup("absent"), nullptr);
    // A fifth key with home 62 passes the full walk on page 0, then finds slot 63 of page 1 never
    // used, so the lookup stops there.
    EXPECT_EQ(map.lookup(keysWithHome(home, 5)[4]), nullptr);
}

// Four keys with home 10 fill page 0 slots 10, 11 and 12, then page 1 slot 10; erasing keys[1]
// leaves a tombstone at page 0 slot 11.
TEST(PageMap, ErasedSlotsAreTombstonesNeverReused) {
    std::vector<std::string> keys = keysWithHome(10, 6);
    PageMap<int> map;
    for (int i = 0; i < 4; i++) map.insert(keys[i], i + 1);

    map.erase(keys[1]);
    EXPECT_EQ(map.lookup(keys[1]), nullptr);
    // Keys stored behind the tombstone are still reached.
    ASSERT_NE(map.lookup(keys[2]), nullptr);
    EXPECT_EQ(*map.lookup(keys[2]), 3);
    ASSERT_NE(map.lookup(keys[3]), nullptr);
    EXPECT_EQ(*map.lookup(keys[3]), 4);

    map.insert(keys[4], 5);
    // Page 0's walk is 10, tombstone, 12, with no reusable slot; page 1 slot 10 is taken, so slot
    // 11.
    EXPECT_EQ(placeOf(map, keys[4]), (Place{1, 11}));

    // Inserting the erased key again also skips its tombstone.
    map.insert(keys[1], 20);
    // Page 1 slots 10 and 11 are now taken, so slot 12.
    EXPECT_EQ(placeOf(map, keys[1]), (Place{1, 12}));
    EXPECT_EQ(*map.lookup(keys[1]), 20);

    // Erasing an absent key changes nothing.
    map.erase(keys[5]);
    map.erase("not there");
    int live = 0;
    // keys[5] was never inserted; the sum covers only live values, 33, so the tombstone adds
    // nothing.
    for (auto entry : map) live += entry.value;
    EXPECT_EQ(live, 1 + 3 + 4 + 5 + 20);
}

// 500 inserts force more than one page. Each pointer returned by insert stays equal to lookup's
// result, and inserting an existing key overwrites in place and returns the same pointer.
TEST(PageMap, ValuesNeverMoveAndReplaceInPlace) {
    PageMap<std::string> map;
    std::string* first = map.insert("first", "one");
    std::vector<std::string*> others;
    for (int i = 0; i < 500; i++) others.push_back(map.insert("key " + std::to_string(i), std::to_string(i)));
    EXPECT_GT(map.pageCount(), 1u);

    EXPECT_EQ(map.lookup("first"), first);
    EXPECT_EQ(*first, "one");
    std::string* again = map.insert("first", "uno");
    EXPECT_EQ(again, first);
    EXPECT_EQ(*first, "uno");
    for (int i = 0; i < 500; i++) {
        ASSERT_EQ(map.lookup("key " + std::to_string(i)), others[i]);
        EXPECT_EQ(*others[i], std::to_string(i));
    }
}

// The four keys with home 5 take slots 5, 6 and 7 of page 0 and slot 5 of page 1; erasing the
// first leaves 6 and 7.
TEST(PageMap, IterationVisitsLiveEntriesInPageAndSlotOrder) {
    std::vector<std::string> colliding = keysWithHome(5, 4);
    PageMap<int> map;
    std::map<std::string, int> expected;
    for (int i = 0; i < 4; i++) {
        map.insert(colliding[i], i);
        expected[colliding[i]] = i;
    }
    // The empty key's home is 37, so on page 0 it comes after slots 6 and 7.
    map.insert("", 37);
    expected[""] = 37;
    map.erase(colliding[0]);
    expected.erase(colliding[0]);

    std::vector<std::string> order;
    std::map<std::string, int> seen;
    for (auto entry : map) {
        order.emplace_back(entry.key);
        seen[std::string(entry.key)] = entry.value;
    }
    EXPECT_EQ(seen, expected);
    // Page 0: slots 6, 7, then the empty key at 37; page 1: slot 5.
    EXPECT_EQ(order, (std::vector<std::string>{colliding[1], colliding[2], "", colliding[3]}));

    // Iterating through a const reference yields the same live entries: 1 + 2 + 3 + 37.
    const PageMap<int>& constMap = map;
    int sum = 0;
    for (auto entry : constMap) sum += entry.value;
    EXPECT_EQ(sum, 1 + 2 + 3 + 37);

    // An empty map's begin equals its end.
    PageMap<int> empty;
    EXPECT_TRUE(empty.begin() == empty.end());
}

// The unique_ptr value shows that move-only values can be inserted.
TEST(PageMap, OwnsItsKeyCopies) {
    PageMap<std::unique_ptr<int>> map;
    {
        std::string key = "temporary";
        map.insert(key, std::make_unique<int>(7));
        // The same length as "temporary", so the caller's own bytes are overwritten; a map that
        // kept only a view of them would now see "changed!!".
        key.assign("changed!!");
    }
    ASSERT_NE(map.lookup("temporary"), nullptr);
    EXPECT_EQ(**map.lookup("temporary"), 7);
    EXPECT_EQ(map.lookup("changed!!"), nullptr);
}

}  // namespace
