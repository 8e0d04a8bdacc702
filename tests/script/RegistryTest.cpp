/*
 * Checks the component registry by itself: the exact text of its listing, lookup by symbol, and
 * the limit on registrations. No script runs, so the creators registered here need to supply texts
 * only and build no component.
 */
#include "script/ComponentRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ProbeComponent.h"
#include "base/Error.h"

namespace halvane {
namespace {

using ::testing::HasSubstr;

class NamedCreator : public ComponentCreator {
public:
    // Keeps the pointer, not the characters, so the name must outlive the creator; the tests pass
    // string literals.
    explicit NamedCreator(const char* name) : name_(name) {}
    const char* name() const override { return name_; }
    const char* description() const override { return "rien"; }
    const char* syntax() const override { return "a b "; }
    std::unique_ptr<Component> create(Sequencer&, TextParser&) override { return nullptr; }

private:
    const char* name_;
};

TEST(ComponentRegistry, ListingFormat) {
    ComponentRegistry registry;
    test::registerProbes(registry);
    registry.registerCreator("blank", std::make_unique<NamedCreator>("Blank"));
    std::ostringstream out;
    registry.listRegistry(out);
    // The symbol printed is the registration key, not name(): "blank" is listed although its
    // creator answers "Blank". An empty syntax still gets its label.
    EXPECT_EQ(out.str(),
              "\n"
              "debug: Sequencer Factory: 3 Components already registered\n"
              "debug: Sequencer Factory: Components list :\n"
              "\n"
              "Component symbol: probe\n\tDescription : enregistre ses appels\n\tSyntax : tag\n\n"
              "Component symbol: nullProbe\n\tDescription : enregistre ses appels\n\tSyntax : \n\n"
              "Component symbol: blank\n\tDescription : rien\n\tSyntax : a b \n\n");
}

TEST(ComponentRegistry, LookupIsExactAndFirstRegisteredWins) {
    ComponentRegistry registry;
    registry.registerCreator("tunnel32bpp", std::make_unique<NamedCreator>("First"));
    registry.registerCreator("tunnel32bpp", std::make_unique<NamedCreator>("Second"));
    ASSERT_NE(registry.find("tunnel32bpp"), nullptr);
    EXPECT_STREQ(registry.find("tunnel32bpp")->name(), "First");
    // Near misses: another case, a prefix, a trailing space and the empty string.
    for (const char* miss : {"Tunnel32bpp", "tunnel32", "tunnel32bpp ", ""}) {
        EXPECT_EQ(registry.find(miss), nullptr) << miss;
    }
}

TEST(ComponentRegistry, CapacityIsEnforced) {
    ComponentRegistry registry;
    // One symbol fills all the slots, so duplicates use up capacity although lookup finds just the
    // first.
    for (int i = 0; i < ComponentRegistry::kCapacity; ++i) {
        registry.registerCreator("k", std::make_unique<NamedCreator>("K"));
    }
    EXPECT_EQ(registry.count(), 256);
    try {
        registry.registerCreator("extra", std::make_unique<NamedCreator>("Extra"));
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_THAT(e.message(), HasSubstr("registry full"));
    }
    // The refused registration must leave the count as it was.
    EXPECT_EQ(registry.count(), 256);
}

}  // namespace
}  // namespace halvane
