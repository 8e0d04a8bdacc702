#pragma once

namespace halvane {

// Installs the load statement's builders of the 3D resource types this
// layer provides. Called wherever the built-in component table is used
// (registerBuiltins), before any script runs; installing again is harmless.
void installScene3dBuilders();

}  // namespace halvane
