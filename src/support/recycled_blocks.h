// Heap blocks kept for reuse instead of given back: a block handed back goes
// on a free list of its size class (a power of two from 16 bytes to 64 KiB)
// and the next request of that class takes it. Code that keeps freeing and
// making things of a few sizes (the board objects an undo rebuilds, the undo
// history's storage) thus stops calling the system allocator once it has had
// as many at once as it will ever hold. Larger requests go straight to the
// heap. The free lists are per thread and are never given back to the system.
#pragma once

#include <cstddef>
#include <new>

// A block of at least `size` bytes, aligned for any ordinary type.
void* takeRecycledBlock(std::size_t size);
// Hands back a block taken with the same `size` (null is ignored).
void giveRecycledBlock(void* block, std::size_t size) noexcept;

// A standard container's allocator over recycled blocks.
template <class T>
struct RecyclingAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(takeRecycledBlock(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { giveRecycledBlock(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};
