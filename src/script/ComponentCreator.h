#pragma once

#include <memory>

#include "script/Component.h"

namespace halvane {

class Sequencer;
class TextParser;

// Knows one kind of component: its class name, a one-line French description
// and the parameter syntax (both shown only in the registry listing), and how
// to build an instance from the rest of a script line.
class ComponentCreator {
public:
    ComponentCreator() = default;
    virtual ~ComponentCreator() = default;
    ComponentCreator(const ComponentCreator&) = delete;
    ComponentCreator& operator=(const ComponentCreator&) = delete;

    virtual const char* name() const = 0;
    virtual const char* description() const = 0;
    virtual const char* syntax() const = 0;
    // Builds a component; the parser stands right after the keyword and the
    // creator reads the parameters from the same line. sequencer is the one
    // whose script holds the line. Returns null on failure.
    virtual std::unique_ptr<Component> create(Sequencer& sequencer, TextParser& parser) = 0;
};

}  // namespace halvane
