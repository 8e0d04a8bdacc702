#pragma once

#include <string>

namespace halvane {

// Why the zip archive `name` cannot serve as the demo's archive: "" when it
// looks usable (a readable file that ends with a zip directory record),
// otherwise a short reason ("cannot be opened", "is not a zip archive").
std::string archiveProblem(const std::string& name);

}  // namespace halvane
