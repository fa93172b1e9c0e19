#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace hulvern {

// Memory handed out in order from blocks of a fixed size and let go of all at once. The
// blocks are small enough for the heap to keep them when they are let go of: the next export
// of a large model finds its memory ready, where blocks growing without bound would go back to
// the system and come back as fresh pages, each of them a fault.
class PXMIArena : public std::pmr::memory_resource {
public:
    PXMIArena() = default;
    PXMIArena(const PXMIArena&) = delete;
    PXMIArena& operator=(const PXMIArena&) = delete;
    ~PXMIArena() override { Release(); }

    void Release();

private:
    static constexpr size_t kBlock = 64 * 1024;

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void*, size_t, size_t) override { }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    std::vector<void*> FBlocks;
    char* FNext = nullptr;
    size_t FLeft = 0;
};

} // namespace hulvern
