// The layer memory manager: slot search order and ranges, alignment, release,
// the raw-allocation log line and the exhaustion messages.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TestSupport.h"
#include "base/Error.h"
#include "base/LogStream.h"
#include "pixels/Layer32bpp.h"
#include "pixels/Layer8bpp.h"
#include "pixels/LayerManager.h"
#include "pixels/LayerManagerScope.h"

namespace halvane {
namespace {

// These match the two fixed request sizes of the manager: one 64 KB slot, and a run of four
// neighbouring slots (4 * 65536 = 262144).
constexpr std::size_t k64K = 65536;
constexpr std::size_t k256K = 262144;

// Tries one allocation and returns the error text, or "no error" if it succeeds. A successful
// block is not released here, so the call would then use up slots in m.
std::string messageOf(LayerManager& m, std::size_t size) {
    try {
        m.allocate(size);
    } catch (const error& e) {
        return e.message();
    }
    return "no error";
}

std::uintptr_t address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// With 8 slots only indices 0 to 6 are handed out. The eighth request fails although slot 7 still
// reads 0, which is the value of a free slot.
TEST(LayerManager, SixtyFourKSlotsLeaveTheLastSlotUnused) {
    LayerManager m(8, 0, 0);
    EXPECT_EQ(address(m.area64K()) % k64K, 0u);
    for (int i = 0; i < 7; ++i) {
        void* p = m.allocate(k64K);
        EXPECT_EQ(p, m.area64K() + i * k64K);
        // A taken slot holds the id of its allocation. Ids start at 1, so 0 can mean free.
        EXPECT_EQ(m.slot64K(i), i + 1);  // consecutive ids
    }
    EXPECT_EQ(messageOf(m, k64K), "LayerManager::findEmptySlots64K : Out of empty slots");
    EXPECT_EQ(m.slot64K(7), 0);
}

// A fourth constructor argument of 0 puts slot 0 on a 256 KB boundary. The last start tried is 8 -
// 5 = 3, and among 0 to 3 only slot 0 is aligned, so one run fits.
TEST(LayerManager, AlignedRunsOfFourStartNoLaterThanFiveFromTheEnd) {
    LayerManager m(8, 0, 0, 0);
    EXPECT_EQ(address(m.area64K()) % k256K, 0u);
    EXPECT_EQ(m.allocate(k256K), m.area64K());
    // Slots 4-7 are free but start beyond slot 8 - 5.
    EXPECT_EQ(messageOf(m, k256K), "LayerManager::findEmptySlots256K : Out of empty slots");
}

TEST(LayerManager, RunOfFourSkipsToTheNextAlignedStart) {
    LayerManager m(16, 0, 0, 0);
    EXPECT_EQ(m.allocate(k64K), m.area64K());
    // Slot 0 is taken, so the aligned start 0 fails and the search moves on to slot 4, leaving
    // slots 1 to 3 as a gap for single requests.
    void* run = m.allocate(k256K);
    EXPECT_EQ(run, m.area64K() + 4 * k64K);
    // All four slots of a run carry the same id, here 2 for the second allocation. That shared id
    // marks which slots belong together.
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(m.slot64K(i), 2);
    EXPECT_EQ(m.slot64K(1), 0);
    // The next 64K request still takes the first free slot.
    EXPECT_EQ(m.allocate(k64K), m.area64K() + k64K);
}

TEST(LayerManager, MisalignedSlotsCannotBeginARun) {
    // Slot 0 lies one slot after a 256 KB boundary: runs may start at 3, 7, 11.
    LayerManager m(16, 0, 0, 1);
    // With slot 0 one slot past the boundary, start i is aligned when i + 1 is a multiple of 4.
    // The last start tried is 16 - 5 = 11, so the third run just fits and a start at 15 is out of
    // range.
    EXPECT_EQ(m.allocate(k256K), m.area64K() + 3 * k64K);
    EXPECT_EQ(m.allocate(k256K), m.area64K() + 7 * k64K);
    void* third = m.allocate(k256K);
    EXPECT_EQ(third, m.area64K() + 11 * k64K);
    EXPECT_EQ(address(third) % k256K, 0u);
    EXPECT_EQ(messageOf(m, k256K), "LayerManager::findEmptySlots256K : Out of empty slots");
    // Slots 0-2 still serve single requests.
    EXPECT_EQ(m.allocate(k64K), m.area64K());
}

// Releasing one block must leave its neighbours alone, and freed slots must be found again by the
// next search.
TEST(LayerManager, ReleaseFreesExactlyTheRunOfTheAllocation) {
    LayerManager m(16, 0, 0, 0);
    void* a = m.allocate(k64K);     // slot 0
    void* b = m.allocate(k64K);     // slot 1
    void* run = m.allocate(k256K);  // slots 4-7
    m.release(a);
    EXPECT_EQ(m.slot64K(0), 0);
    EXPECT_NE(m.slot64K(1), 0);
    m.release(run);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(m.slot64K(i), 0) << i;
    // Slot 0 is free again, but slot 1 is still held by b, so no run can start at 0. The lowest
    // usable aligned start is 4, which gives the same address back.
    EXPECT_EQ(m.allocate(k256K), run);
    EXPECT_EQ(m.allocate(k64K), a);
    m.release(b);
    EXPECT_EQ(m.slot64K(1), 0);
    // A null pointer has to be accepted here without an error.
    m.release(nullptr);
}

TEST(LayerManager, WindowSizedLayersUseScreenSlots) {
    // 320 x 200 window: one screen slot is 64000 bytes.
    LayerManager m(4, 6, 64000);
    // The scope comes before the layers because they take their memory from the installed manager.
    // The inner block then destroys the layers while this manager is still installed.
    const LayerManagerScope installed(m);
    {
        // An 8-bit layer needs 320 * 200 = 64000 bytes, one slot. The 32-bit layer needs 256000
        // bytes, four slots. Creation order matters, as the small layer takes slot 0 and pushes
        // the run to slots 1 to 4.
        Layer8bpp small(320, 200);
        Layer32bpp big(320, 200);
        EXPECT_EQ(small.ownsSlot, 1);
        EXPECT_EQ(small.pixels, m.screenArea());
        // Four consecutive slots, the first run start that is free.
        EXPECT_EQ(big.pixels, m.screenArea() + 64000);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(m.screenSlot(i), 2);
        // Single slots are searched up to slot 4 only.
        EXPECT_EQ(messageOf(m, 64000), "LayerManager::findEmptyScreenSlot : Out of empty slots");
        // Only slot 5 is still free, so no four consecutive slots are left either.
        EXPECT_EQ(messageOf(m, 256000), "LayerManager::findEmptyScreenSlot : Out of empty slots");
        // 256 * 256 is 65536 bytes, which is not a screen size here, so this layer goes to the 64
        // KB pool.
        Layer8bpp tile(256, 256);
        EXPECT_EQ(tile.pixels, m.area64K());
    }
    // Destroyed layers gave their slots back.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.screenSlot(i), 0) << i;
    EXPECT_EQ(m.slot64K(0), 0);
}

TEST(LayerManager, ScopeInstallsTheManagerAndRestoresThePreviousOne) {
    LayerManager outer(2, 0, 0);
    LayerManager inner(2, 0, 0);
    // The test relies on no manager being installed yet, since this null is what the outer scope
    // must restore at the end.
    ASSERT_EQ(layerManager, nullptr);
    {
        const LayerManagerScope first(outer);
        EXPECT_EQ(layerManager, &outer);
        {
            const LayerManagerScope second(inner);
            EXPECT_EQ(layerManager, &inner);
            // Declared after the scope, the tile is destroyed before it, while the inner manager
            // is still installed. Its slot therefore reads 0 below.
            Layer8bpp tile(256, 256);
            EXPECT_EQ(tile.pixels, inner.area64K());
        }
        EXPECT_EQ(layerManager, &outer);
        EXPECT_EQ(inner.slot64K(0), 0);
    }
    EXPECT_EQ(layerManager, nullptr);
}

// When a screen slot is exactly 64 KB, both pools could serve the request. The screen pool is
// tried first, and its exhaustion is an error, not a reason to fall back to the 64 KB pool. Of its
// 3 slots the last stays unused.
TEST(LayerManager, ScreenSlotsOf64KServe64KRequestsFirst) {
    LayerManager m(4, 3, 65536);
    EXPECT_EQ(m.allocate(k64K), m.screenArea());
    EXPECT_EQ(m.allocate(k64K), m.screenArea() + k64K);
    EXPECT_EQ(messageOf(m, k64K), "LayerManager::findEmptyScreenSlot : Out of empty slots");
    EXPECT_EQ(m.slot64K(0), 0);
}

TEST(LayerManager, OtherSizesComeFromTheHeapWithALogLine) {
    // The log is read back from this directory, so it has to be in place before the stream is
    // opened.
    test::ScopedWorkDir dir;
    logstream::instance().reset();
    logstream::instance().open();
    {
        LayerManager m(4, 2, 64000);
        // 1000 bytes match neither the 64 KB sizes nor one or four screen slots, so the request
        // goes to the heap.
        void* p = m.allocate(1000);
        ASSERT_NE(p, nullptr);
        // Touching the last byte lets a sanitizer catch a block that is shorter than requested.
        static_cast<char*>(p)[999] = 1;
        m.release(p);
        // Pool sizes log nothing.
        m.release(m.allocate(k64K));
    }
    // The stream is closed before the file is read, so that the log is complete on disk.
    logstream::instance().close();
    const std::string log = test::readFile(dir.path() / logstream::kFileName);
    EXPECT_NE(log.find("\nLayerManager::raw allocation : size = 1000 bytes\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("size = 65536"), std::string::npos);
}

// Negative counts, a negative slot size and a fourth argument of 4 must all throw. A count of zero
// is valid and gives a manager that can be built but serves no pool-sized request.
TEST(LayerManager, InvalidPoolSizesAreRejected) {
    EXPECT_THROW(LayerManager(-1, 0, 0), error);
    EXPECT_THROW(LayerManager(4, -2, 100), error);
    EXPECT_THROW(LayerManager(4, 2, -100), error);
    EXPECT_THROW(LayerManager(4, 2, 100, 4), error);
    // Empty pools: every pool-sized request is out of slots.
    LayerManager none(0, 0, 0);
    EXPECT_EQ(messageOf(none, k64K), "LayerManager::findEmptySlots64K : Out of empty slots");
    EXPECT_EQ(messageOf(none, k256K), "LayerManager::findEmptySlots256K : Out of empty slots");
}

}  // namespace
}  // namespace halvane
