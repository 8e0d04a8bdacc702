#pragma once

#include <string>

namespace halvane {

class Layer;

// Creation-time checks shared by the effects: a failure logs an error block
// "Fatal: <class> : <what>" and raises error with the same text.
[[noreturn]] void failEffect(const char* className, const std::string& what);

// The layer (called `role` in the message) must be at least minWidth x
// minHeight pixels and hold pixel memory.
void requireLayerSize(const char* className, const char* role, const Layer& layer, int minWidth,
                      int minHeight);

}  // namespace halvane
