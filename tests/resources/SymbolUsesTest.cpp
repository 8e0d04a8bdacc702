/*
 * Checks how long a symbol lives once code still uses it. While a recorder is alive, lookups by
 * name are noted; the list taken from it is held, and later released, by the user. Removal drops
 * the table entry at once but leaves destruction to the last release.
 */
#include "resources/SymbolUses.h"

#include <gtest/gtest.h>

#include <memory>

#include "ResourceFixture.h"
#include "resources/Repository.h"
#include "resources/Symbol.h"

namespace halvane {
namespace {

// A symbol that tells when it is destroyed.
class WatchedSymbol final : public Symbol {
public:
    // The flag is a local of the test, so the symbol must be destroyed before the test returns.
    explicit WatchedSymbol(bool* destroyed) : Symbol(ResourceType::Color), destroyed_(destroyed) {}
    ~WatchedSymbol() override { *destroyed_ = true; }
    void* get() override { return this; }

private:
    bool* destroyed_;
};

class SymbolUsesTest : public test::ResourceFixture {};

TEST_F(SymbolUsesTest, RemovedSymbolLivesUntilItsLastUserLetsGo) {
    bool destroyed = false;
    repository().add(std::make_unique<WatchedSymbol>(&destroyed), "watched");
    std::vector<Symbol*> held;
    {
        SymbolUses uses;
        repository().aquire("watched");
        repository().aquire("watched");  // fetched twice, held twice
        held = uses.take();
    }
    ASSERT_EQ(held.size(), 2u);
    // Two lookups mean two entries and so two holds; releasing the same list gives both back.
    holdSymbols(held);

    repository().sub("watched");
    EXPECT_EQ(repository().find("watched"), nullptr);  // gone from the table at once
    EXPECT_FALSE(destroyed);                           // but still alive for its user

    releaseSymbols(held);
    EXPECT_TRUE(destroyed);
}

TEST_F(SymbolUsesTest, UnusedSymbolGoesAtOnceAndLookupsOutsideARecorderAreNotHeld) {
    bool destroyed = false;
    repository().add(std::make_unique<WatchedSymbol>(&destroyed), "plain");
    repository().aquire("plain");  // no recorder: a load or a tool, not a component
    repository().sub("plain");
    EXPECT_TRUE(destroyed);
}

TEST_F(SymbolUsesTest, RecordersNestAndClearDetachesHeldSymbols) {
    bool outerGone = false;
    bool innerGone = false;
    repository().add(std::make_unique<WatchedSymbol>(&outerGone), "outer");
    repository().add(std::make_unique<WatchedSymbol>(&innerGone), "inner");
    std::vector<Symbol*> outerHeld;
    std::vector<Symbol*> innerHeld;
    {
        // Each list ends with one entry, so a lookup goes to the innermost recorder and is not
        // passed on to the outer one.
        SymbolUses outer;
        repository().aquire("outer");
        {
            SymbolUses inner;
            repository().aquire("inner");
            innerHeld = inner.take();
        }
        outerHeld = outer.take();
    }
    ASSERT_EQ(outerHeld.size(), 1u);
    ASSERT_EQ(innerHeld.size(), 1u);
    holdSymbols(outerHeld);
    // Clearing follows the same rule as removing by name: a held symbol leaves the table but is
    // not destroyed.
    repository().clear();
    EXPECT_FALSE(outerGone);
    EXPECT_TRUE(innerGone);  // taken but never held
    releaseSymbols(outerHeld);
    EXPECT_TRUE(outerGone);
}

}  // namespace
}  // namespace halvane
