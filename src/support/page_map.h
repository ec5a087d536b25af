// PageMap: the string-keyed hash map behind every registry looked up by name.
// Entries live in 64-slot pages chained one after another; each page is probed
// at the key's home slot and the next two. Values never move once stored, so a
// pointer to a value stays valid until that entry is erased. Erased slots stay
// occupied (tombstones) and are never reused, so later keys remain reachable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// The hash every PageMap uses: bytes taken as signed 8-bit values.
constexpr uint64_t pageMapHash(std::string_view key) {
    uint64_t h = 37;
    for (char c : key) {
        h = (h + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)))) * 17;
    }
    return h;
}

template <typename Value>
class PageMap {
public:
    static constexpr size_t SLOTS = 64;
    // Slots examined per page beyond the home slot.
    static constexpr uint64_t PROBE_LIMIT = 2;

    struct Page {
        Value values[SLOTS] = {};
        std::string keys[SLOTS];
        uint64_t occupied = 0;
        uint64_t tombstones = 0;
        std::unique_ptr<Page> next;

        bool used(size_t slot) const { return (occupied >> slot) & 1; }
        bool erased(size_t slot) const { return (tombstones >> slot) & 1; }
        bool live(size_t slot) const { return used(slot) && !erased(slot); }
    };

    PageMap() = default;
    // Values are handed out by address, so the map itself never moves.
    PageMap(const PageMap&) = delete;
    PageMap& operator=(const PageMap&) = delete;

    static size_t homeSlot(std::string_view key) { return pageMapHash(key) % SLOTS; }

    Value* lookup(std::string_view key) {
        size_t home = homeSlot(key);
        for (Page* page = &first_; page; page = page->next.get()) {
            for (uint64_t i = 0; i <= PROBE_LIMIT; i++) {
                size_t slot = (home + i) % SLOTS;
                if (!page->used(slot)) return nullptr;
                if (!page->erased(slot) && page->keys[slot] == key) return &page->values[slot];
            }
        }
        return nullptr;
    }
    const Value* lookup(std::string_view key) const { return const_cast<PageMap*>(this)->lookup(key); }

    // Stores `value` under `key`, replacing the value of an equal key in place.
    Value* insert(std::string_view key, Value value) {
        size_t home = homeSlot(key);
        Page* last = &first_;
        for (Page* page = &first_; page; page = page->next.get()) {
            last = page;
            for (uint64_t i = 0; i <= PROBE_LIMIT; i++) {
                size_t slot = (home + i) % SLOTS;
                if (!page->used(slot) || (!page->erased(slot) && page->keys[slot] == key)) {
                    return store(*page, slot, key, std::move(value));
                }
            }
        }
        last->next = std::make_unique<Page>();
        return store(*last->next, home, key, std::move(value));
    }

    // Tombstones the entry: its slot keeps its occupied bit and is never reused.
    void erase(std::string_view key) {
        size_t home = homeSlot(key);
        for (Page* page = &first_; page; page = page->next.get()) {
            for (uint64_t i = 0; i <= PROBE_LIMIT; i++) {
                size_t slot = (home + i) % SLOTS;
                if (!page->used(slot)) return;
                if (!page->erased(slot) && page->keys[slot] == key) {
                    page->tombstones |= uint64_t{1} << slot;
                    std::string().swap(page->keys[slot]);
                    page->values[slot] = Value{};
                    return;
                }
            }
        }
    }

    // Number of pages in the chain (at least one).
    size_t pageCount() const {
        size_t count = 0;
        for (const Page* page = &first_; page; page = page->next.get()) count++;
        return count;
    }

    // Where a live key sits: page index in the chain and slot, or false.
    bool locate(std::string_view key, size_t& pageIndex, size_t& slot) const {
        const Value* value = lookup(key);
        if (!value) return false;
        pageIndex = 0;
        for (const Page* page = &first_; page; page = page->next.get(), pageIndex++) {
            if (value >= page->values && value < page->values + SLOTS) {
                slot = static_cast<size_t>(value - page->values);
                return true;
            }
        }
        return false;
    }

    // Iteration over live entries: pages in chain order, slots 0 to 63 in each.
    template <bool Const>
    class Iterator {
        using PagePtr = std::conditional_t<Const, const Page*, Page*>;
        using ValueRef = std::conditional_t<Const, const Value&, Value&>;

    public:
        struct Entry {
            std::string_view key;
            ValueRef value;
        };
        Iterator(PagePtr page, size_t slot) : page_(page), slot_(slot) { settle(); }
        Entry operator*() const { return {page_->keys[slot_], page_->values[slot_]}; }
        Iterator& operator++() {
            slot_++;
            settle();
            return *this;
        }
        bool operator==(const Iterator& other) const { return page_ == other.page_ && slot_ == other.slot_; }

    private:
        // Moves forward to the next live slot, or to the end (no page).
        void settle() {
            while (page_) {
                while (slot_ < SLOTS && !page_->live(slot_)) slot_++;
                if (slot_ < SLOTS) return;
                page_ = page_->next.get();
                slot_ = 0;
            }
        }
        PagePtr page_;
        size_t slot_;
    };

    Iterator<false> begin() { return {&first_, 0}; }
    Iterator<false> end() { return {nullptr, 0}; }
    Iterator<true> begin() const { return {&first_, 0}; }
    Iterator<true> end() const { return {nullptr, 0}; }

private:
    Value* store(Page& page, size_t slot, std::string_view key, Value&& value) {
        page.occupied |= uint64_t{1} << slot;
        page.tombstones &= ~(uint64_t{1} << slot);
        page.keys[slot].assign(key);
        page.values[slot] = std::move(value);
        return &page.values[slot];
    }

    Page first_;
};
