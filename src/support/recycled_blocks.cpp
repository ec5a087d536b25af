#include "support/recycled_blocks.h"

#include <bit>

namespace {

constexpr std::size_t SMALLEST_CLASS = 16;
constexpr int CLASS_COUNT = 13;  // 16 bytes to 64 KiB

struct FreeBlock {
    FreeBlock* next;
};

// Plain pointers, so the lists need no destructor at thread exit.
thread_local FreeBlock* freeLists[CLASS_COUNT];

// The class holding `size` bytes; CLASS_COUNT or more for larger sizes.
int sizeClass(std::size_t size) {
    return size <= SMALLEST_CLASS ? 0 : std::bit_width(size - 1) - std::bit_width(SMALLEST_CLASS - 1);
}

}  // namespace

void* takeRecycledBlock(std::size_t size) {
    const int sizeClassIndex = sizeClass(size);
    if (sizeClassIndex >= CLASS_COUNT) return ::operator new(size);
    if (FreeBlock* block = freeLists[sizeClassIndex]) {
        freeLists[sizeClassIndex] = block->next;
        return block;
    }
    return ::operator new(SMALLEST_CLASS << sizeClassIndex);
}

void giveRecycledBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    const int sizeClassIndex = sizeClass(size);
    if (sizeClassIndex >= CLASS_COUNT) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[sizeClassIndex];
    freeLists[sizeClassIndex] = freed;
}
