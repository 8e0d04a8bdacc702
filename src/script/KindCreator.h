#pragma once

#include <span>

#include "script/BuiltinKind.h"
#include "script/ComponentCreator.h"

namespace halvane {

class ComponentRegistry;

// A creator over one component row.
class KindCreator final : public ComponentCreator {
public:
    explicit KindCreator(const BuiltinKind& kind) : kind_(kind) {}
    const char* name() const override { return kind_.className; }
    const char* description() const override { return kind_.description; }
    const char* syntax() const override { return kind_.syntax; }
    std::unique_ptr<Component> create(Sequencer& sequencer, TextParser& parser) override {
        return kind_.create(sequencer, parser);
    }

private:
    const BuiltinKind& kind_;
};

// Registers one KindCreator per row, in order. The rows must outlive the
// registry.
void registerKinds(ComponentRegistry& registry, std::span<const BuiltinKind> kinds);

}  // namespace halvane
