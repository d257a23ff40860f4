#include "core/large_blocks.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace moltra {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundedUp(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

#if defined(__linux__) && defined(MADV_HUGEPAGE)

void* allocateZeroedBlock(std::size_t bytes) {
    // Below a huge page a block stays with the ordinary heap: rounding it up
    // would waste more than it saves.
    if (bytes < kHugePage) {
        void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
        if (!block) throw std::bad_alloc();
        return block;
    }
    if (bytes > static_cast<std::size_t>(-1) / 2) throw std::bad_alloc();
    const std::size_t size = roundedUp(bytes);
    // Mapped with a huge page to spare, then trimmed to a 2 MB boundary.
    const std::size_t mapped = size + kHugePage;
    void* area = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) ::munmap(area, aligned - start);
    if (const std::size_t tail = start + mapped - (aligned + size); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // advice only
    return reinterpret_cast<void*>(aligned);
}

void freeZeroedBlock(void* block, std::size_t bytes) noexcept {
    if (bytes < kHugePage)
        std::free(block);
    else
        ::munmap(block, roundedUp(bytes));
}

#else

void* allocateZeroedBlock(std::size_t bytes) {
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (!block) throw std::bad_alloc();
    return block;
}

void freeZeroedBlock(void* block, std::size_t) noexcept { std::free(block); }

#endif

}  // namespace moltra
