#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace halvane {

// Hands out the pixel memory of layers. Two pools are reserved up front:
// 64 KB slots (64 KB aligned; runs of four aligned on 256 KB) and screen slots
// of one window-sized 8-bit layer each. Requests of exactly those sizes are
// served from the pools without fragmentation; every other size goes to the
// general heap with a log line. The last slot of each table is never handed
// out, so a release scan always stops inside the table.
class LayerManager {
public:
    static constexpr std::size_t kSlotBytes64K = 65536;
    static constexpr std::size_t kBytes256K = 262144;

    // Raises error for negative counts or sizes, or when the pools cannot be
    // reserved. A screenSlotBytes of 0 leaves the screen pool unused.
    LayerManager(int slotCount64K, int screenSlotCount, int screenSlotBytes);
    // As above, but places slot 0 of the 64 KB area `phase256K` slots (0-3)
    // after a 256 KB boundary, so alignment-dependent behaviour can be shown.
    LayerManager(int slotCount64K, int screenSlotCount, int screenSlotBytes, int phase256K);
    ~LayerManager();
    LayerManager(const LayerManager&) = delete;
    LayerManager& operator=(const LayerManager&) = delete;

    // Uninitialised memory of at least size bytes; raises error with
    // "LayerManager::findEmpty... : Out of empty slots" when a pool is full.
    void* allocate(std::size_t size);
    // Gives back memory from allocate (nullptr is ignored).
    void release(void* p);

    int slotCount64K() const { return slotCount64K_; }
    int screenSlotCount() const { return screenSlotCount_; }
    int screenSlotBytes() const { return screenSlotBytes_; }
    std::uint8_t* area64K() const { return area64K_; }
    std::uint8_t* screenArea() const { return screenArea_; }
    // 0 = free, else the id of the allocation holding the slot.
    int slot64K(int i) const { return slots64K_[i]; }
    int screenSlot(int i) const { return screenSlots_[i]; }

private:
    void init(int slotCount64K, int screenSlotCount, int screenSlotBytes,
              std::optional<int> phase256K);
    void* findEmptyScreenSlot(int run);
    void* findEmptySlots64K();
    void* findEmptySlots256K();
    static void clearRun(int* slots, int index, int count);

    int slotCount64K_ = 0;
    std::uint8_t* rawArea64K_ = nullptr;
    std::uint8_t* area64K_ = nullptr;
    std::unique_ptr<int[]> slots64K_;
    int lastId64K_ = 0;
    int screenSlotCount_ = 0;
    std::uint8_t* screenArea_ = nullptr;
    std::unique_ptr<int[]> screenSlots_;
    int lastIdScreen_ = 0;
    int screenSlotBytes_ = 0;
};

// The one manager of the program, published by the player shell at start-up.
extern LayerManager* layerManager;

}  // namespace halvane
