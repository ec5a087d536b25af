// Preloaded into the real game by loop_bench.sh: counts the buffer swaps, so
// the script can tell the frames per second of the running game as a player
// gets it. The count lives in the first eight bytes of the file named by
// SWAP_COUNT_FILE, mapped into memory, so counting costs no system call.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

struct SDL_Window;

namespace {

std::atomic<uint64_t>* mappedCount() {
    static std::atomic<uint64_t>* count = [] () -> std::atomic<uint64_t>* {
        const char* path = std::getenv("SWAP_COUNT_FILE");
        if (!path) return nullptr;
        const int file = open(path, O_RDWR | O_CREAT, 0644);
        if (file < 0) return nullptr;
        if (ftruncate(file, sizeof(uint64_t)) != 0) {
            close(file);
            return nullptr;
        }
        void* memory = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        close(file);
        return memory == MAP_FAILED ? nullptr : static_cast<std::atomic<uint64_t>*>(memory);
    }();
    return count;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto realSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    realSwap(window);
    if (std::atomic<uint64_t>* count = mappedCount()) count->fetch_add(1, std::memory_order_relaxed);
}
