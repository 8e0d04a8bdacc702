#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "script/ComponentCreator.h"

namespace halvane {

// Keyword -> creator table of one sequencer. Lookup is linear, exact and
// case-sensitive; the first registered of equal keywords wins. The registry
// owns its creators.
class ComponentRegistry {
public:
    static constexpr int kCapacity = 256;

    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Appends keyword and creator, no duplicate test. Raises error when the
    // table already holds kCapacity creators.
    void registerCreator(const char* keyword, std::unique_ptr<ComponentCreator> creator);
    // The creator registered first under exactly this keyword, or null.
    ComponentCreator* find(const char* keyword) const;

    int count() const { return count_; }
    const std::string& keyword(int index) const { return names_[index]; }
    ComponentCreator& creator(int index) const { return *creators_[index]; }

    // The start-up listing: count, then keyword, description and syntax of
    // every creator in registration order; every line is flushed.
    void listRegistry(std::ostream& out) const;

private:
    std::array<std::string, kCapacity> names_;
    std::array<std::unique_ptr<ComponentCreator>, kCapacity> creators_;
    int count_ = 0;
};

}  // namespace halvane
