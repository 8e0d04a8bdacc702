/*
 * Serves layer memory from two slot pools reserved at construction, or from malloc for sizes that
 * match neither. Each pool has a table of ints beside it, where 0 marks a free slot and a taken
 * slot holds the id of its allocation. Allocation picks the pool by exact size and takes the first
 * free slot or run; release finds the pool again from the address alone and clears the entries
 * that share the id. Nothing here locks, so calls from several threads need outside ordering.
 */
#include "pixels/LayerManager.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "base/Error.h"
#include "base/LogStream.h"

namespace halvane {

// While this is null, new layers take their pixels from the heap.
LayerManager* layerManager = nullptr;

namespace {

std::uint8_t* reserve(std::size_t bytes) {
    // malloc(0) may return null, which would look like a failure, so at least one byte is
    // requested.
    void* p = std::malloc(bytes > 0 ? bytes : 1);
    if (p == nullptr) {
        throw error("LayerManager : could not reserve " + std::to_string(bytes) + " bytes");
    }
    return static_cast<std::uint8_t*>(p);
}

// The outer modulo keeps an aligned pointer in place: with alignment 65536, a remainder of 0 adds
// 0 and a remainder of 65000 adds 536.
std::uint8_t* roundUp(std::uint8_t* p, std::uintptr_t alignment) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return p + ((alignment - a % alignment) % alignment);
}

// Reads four entries from start, so callers must keep start + 3 inside the table.
bool runFree(const int* slots, int start) {
    return slots[start] == 0 && slots[start + 1] == 0 && slots[start + 2] == 0 &&
           slots[start + 3] == 0;
}

}  // namespace

LayerManager::LayerManager(int slotCount64K, int screenSlotCount, int screenSlotBytes) {
    init(slotCount64K, screenSlotCount, screenSlotBytes, std::nullopt);
}

LayerManager::LayerManager(int slotCount64K, int screenSlotCount, int screenSlotBytes,
                           int phase256K) {
    if (phase256K < 0 || phase256K > 3) {
        throw error("LayerManager : 256K phase must be 0-3, got " + std::to_string(phase256K));
    }
    init(slotCount64K, screenSlotCount, screenSlotBytes, phase256K);
}

void LayerManager::init(int slotCount64K, int screenSlotCount, int screenSlotBytes,
                        std::optional<int> phase256K) {
    if (slotCount64K < 0 || screenSlotCount < 0 || screenSlotBytes < 0) {
        throw error("LayerManager : invalid pool size (64K slots " + std::to_string(slotCount64K) +
                    ", screen slots " + std::to_string(screenSlotCount) + " of " +
                    std::to_string(screenSlotBytes) + " bytes)");
    }
    const auto screenBytes =
        static_cast<std::size_t>(screenSlotCount) * static_cast<std::size_t>(screenSlotBytes);
    if (screenSlotBytes > 0 &&
        static_cast<std::size_t>(screenSlotCount) > std::numeric_limits<std::size_t>::max() / 2 /
                                                        static_cast<std::size_t>(screenSlotBytes)) {
        throw error("LayerManager : screen pool too large");
    }

    slotCount64K_ = slotCount64K;
    // make_unique zeroes the array, so every slot starts free.
    slots64K_ = std::make_unique<int[]>(static_cast<std::size_t>(slotCount64K) + 1);
    if (phase256K) {
        // Room to move slot 0 to the requested place after a 256 KB boundary.
        rawArea64K_ = reserve((static_cast<std::size_t>(slotCount64K) + 8) * kSlotBytes64K);
        // Rounding up skips less than four slots and the phase adds at most three, so the eight
        // spare slots cover both.
        area64K_ = roundUp(rawArea64K_, kBytes256K) + *phase256K * kSlotBytes64K;
    } else {
        rawArea64K_ = reserve((static_cast<std::size_t>(slotCount64K) + 1) * kSlotBytes64K);
        area64K_ = roundUp(rawArea64K_, kSlotBytes64K);
    }

    screenSlotCount_ = screenSlotCount;
    screenSlotBytes_ = screenSlotBytes;
    screenSlots_ = std::make_unique<int[]>(static_cast<std::size_t>(screenSlotCount) + 1);
    // The destructor does not run when a constructor throws, so the first area has to be freed by
    // hand.
    try {
        screenArea_ = reserve(screenBytes);
    } catch (...) {
        std::free(rawArea64K_);
        throw;
    }
}

LayerManager::~LayerManager() {
    std::free(rawArea64K_);
    std::free(screenArea_);
}

void* LayerManager::allocate(std::size_t size) {
    // A screen slot size of 0 would match empty layers; the screen pool is then unused.
    const auto screenSize = static_cast<std::size_t>(screenSlotBytes_);
    // The screen pool is tested first and wins if a size fits both pools. With screen slots of
    // 307200 bytes, a 640 x 480 8-bit layer takes one slot and a 32-bit one, 1228800 bytes, takes
    // four in a row.
    if (screenSize > 0 && size == screenSize)
        return findEmptyScreenSlot(1);
    if (screenSize > 0 && size == 4 * screenSize)
        return findEmptyScreenSlot(4);
    if (size == kSlotBytes64K)
        return findEmptySlots64K();
    if (size == kBytes256K)
        return findEmptySlots256K();
    logLine("LayerManager::raw allocation : ", "size = ", size, " bytes");
    void* p = std::malloc(size > 0 ? size : 1);
    if (p == nullptr)
        throw error("LayerManager::raw allocation : out of memory");
    return p;
}

void* LayerManager::findEmptyScreenSlot(int run) {
    int* slots = screenSlots_.get();
    // The last slot (the last four for a run) is never handed out.
    for (int i = 0; i <= screenSlotCount_ - 1 - run; ++i) {
        if (run == 1 ? slots[i] == 0 : runFree(slots, i)) {
            // One fresh id marks the whole run, which lets clearRun free it together and stop at a
            // neighbouring allocation.
            const int id = ++lastIdScreen_;
            for (int j = 0; j < run; ++j)
                slots[i + j] = id;
            return screenArea_ + static_cast<std::size_t>(i) * screenSlotBytes_;
        }
    }
    throw error("LayerManager::findEmptyScreenSlot : Out of empty slots");
}

void* LayerManager::findEmptySlots64K() {
    int* slots = slots64K_.get();
    for (int i = 0; i <= slotCount64K_ - 2; ++i) {
        if (slots[i] == 0) {
            slots[i] = ++lastId64K_;
            return area64K_ + static_cast<std::size_t>(i) * kSlotBytes64K;
        }
    }
    throw error("LayerManager::findEmptySlots64K : Out of empty slots");
}

void* LayerManager::findEmptySlots256K() {
    int* slots = slots64K_.get();
    // With 9 slots the last possible start is 4, covering 4 to 7, so slot 8 stays free.
    for (int i = 0; i <= slotCount64K_ - 5; ++i) {
        std::uint8_t* start = area64K_ + static_cast<std::size_t>(i) * kSlotBytes64K;
        // Tests the address, not the index, because slot 0 may sit off a 256 KB boundary: at phase
        // 1 the first usable start is index 3.
        if (reinterpret_cast<std::uintptr_t>(start) % kBytes256K != 0)
            continue;
        if (runFree(slots, i)) {
            const int id = ++lastId64K_;
            for (int j = 0; j < 4; ++j)
                slots[i + j] = id;
            return start;
        }
    }
    throw error("LayerManager::findEmptySlots256K : Out of empty slots");
}

// Index must be the first slot of the run; starting in the middle would free only the tail. On a
// free slot the id is 0 and only zeros are rewritten.
void LayerManager::clearRun(int* slots, int index, int count) {
    const int id = slots[index];
    for (int i = index; i < count && slots[i] == id; ++i)
        slots[i] = 0;
}

void LayerManager::release(void* p) {
    if (p == nullptr)
        return;
    const auto address = reinterpret_cast<std::intptr_t>(p);
    const std::intptr_t from64K = address - reinterpret_cast<std::intptr_t>(area64K_);
    // The shift rounds down, so an address just before the area gives -1 and is rejected, whereas
    // the division used for the screen pool would round it to 0.
    const std::intptr_t slot64K = from64K >> 16;
    if (slot64K >= 0 && slot64K < slotCount64K_) {
        clearRun(slots64K_.get(), static_cast<int>(slot64K), slotCount64K_);
        return;
    }
    // Only addresses at or after the area's start count: a heap block just
    // before it must not be taken for slot 0.
    const std::intptr_t fromScreen = address - reinterpret_cast<std::intptr_t>(screenArea_);
    if (screenSlotBytes_ > 0 && fromScreen >= 0) {
        const std::intptr_t slot = fromScreen / screenSlotBytes_;
        if (slot < screenSlotCount_) {
            clearRun(screenSlots_.get(), static_cast<int>(slot), screenSlotCount_);
            return;
        }
    }
    // An address outside both pools can only be one that allocate took from malloc.
    std::free(p);
}

}  // namespace halvane
