#include "script/ComponentRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "ProbeComponent.h"
#include "script/BuiltinTable.h"
#include "shell/Error.h"

namespace halvane {
namespace {

using ::testing::HasSubstr;

class NamedCreator : public ComponentCreator {
public:
    explicit NamedCreator(const char* name) : name_(name) {}
    const char* name() const override { return name_; }
    const char* description() const override { return "rien"; }
    const char* syntax() const override { return "a b "; }
    std::unique_ptr<Component> create(Sequencer&, TextParser&) override { return nullptr; }

private:
    const char* name_;
};

int tablePosition(const std::string& keyword) {
    const auto keywords = builtinKeywords();
    for (size_t i = 0; i < keywords.size(); ++i) {
        if (keyword == keywords[i].keyword) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(ComponentRegistry, ListingFormat) {
    ComponentRegistry registry;
    test::registerProbes(registry);
    registry.registerCreator("blank", std::make_unique<NamedCreator>("Blank"));
    std::ostringstream out;
    registry.listRegistry(out);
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
    for (const char* miss : {"Tunnel32bpp", "tunnel32", "tunnel32bpp ", ""}) {
        EXPECT_EQ(registry.find(miss), nullptr) << miss;
    }
}

TEST(ComponentRegistry, CapacityIsEnforced) {
    ComponentRegistry registry;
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
    EXPECT_EQ(registry.count(), 256);
}

TEST(BuiltinTable, RegistersAvailableRowsInTableOrder) {
    ComponentRegistry registry;
    registerBuiltins(registry);
    const auto available = availableBuiltinKinds();
    ASSERT_EQ(registry.count(), static_cast<int>(available.size()));
    ASSERT_GE(registry.count(), 2);
    EXPECT_EQ(registry.keyword(0), "composite");
    EXPECT_EQ(registry.keyword(1), "frameDependentComposite");
    int previous = -1;
    for (int i = 0; i < registry.count(); ++i) {
        const int position = tablePosition(registry.keyword(i));
        EXPECT_GT(position, previous) << registry.keyword(i);
        previous = position;
        const ComponentCreator& creator = registry.creator(i);
        EXPECT_STREQ(creator.name(), builtinKeywords()[position].className);
        EXPECT_STREQ(creator.syntax(), available[i]->syntax);
        EXPECT_STREQ(creator.description(), available[i]->description);
    }
    // Every registry gets creators of its own.
    ComponentRegistry other;
    registerBuiltins(other);
    EXPECT_NE(&other.creator(0), &registry.creator(0));
}

TEST(BuiltinTable, FamilyRowsMatchTheVocabulary) {
    std::set<std::string> seen;
    for (const BuiltinKind* kind : familyKinds()) {
        ASSERT_NE(kind->keyword, nullptr);
        const std::string keyword = kind->keyword;
        const int position = tablePosition(keyword);
        ASSERT_GE(position, 0) << keyword << " is not a built-in keyword";
        EXPECT_STREQ(kind->className, builtinKeywords()[position].className) << keyword;
        EXPECT_TRUE(seen.insert(keyword).second) << keyword << " provided twice";
        ASSERT_NE(kind->syntax, nullptr) << keyword;
        ASSERT_NE(kind->description, nullptr) << keyword;
        EXPECT_EQ(std::strchr(kind->syntax, '\n'), nullptr) << keyword;
        EXPECT_NE(kind->description[0], '\0') << keyword;
        EXPECT_EQ(std::strchr(kind->description, '\n'), nullptr) << keyword;
        EXPECT_NE(kind->create, nullptr) << keyword;
    }
}

TEST(BuiltinTable, CompositeRows) {
    const BuiltinKind* composite = findBuiltinKind("composite");
    const BuiltinKind* frameDependent = findBuiltinKind("frameDependentComposite");
    ASSERT_NE(composite, nullptr);
    ASSERT_NE(frameDependent, nullptr);
    EXPECT_STREQ(composite->syntax, "script(nom de fichier)");
    EXPECT_STREQ(frameDependent->syntax, "script(nom de fichier) fps");
    EXPECT_EQ(findBuiltinKind("Composite"), nullptr);
}

}  // namespace
}  // namespace halvane
