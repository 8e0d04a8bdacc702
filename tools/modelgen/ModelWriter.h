#pragma once

#include <string>

#include "Model.h"

namespace modelgen {

// The text of an "asc" model file: an ASCII triangle-mesh export with one
// named object, "Mapped" texture coordinates when the model has them, the
// AB/BC/CA edge flags and a "Material:" line after each face whose model has
// materials.
std::string writeAsc(const Model& model, const std::string& objectName);

// The text of a "3d" model file: the counts, then one line of five numbers
// per vertex (x y z u v) and one of three indices per face. The format has no
// edges and no materials.
std::string write3d(const Model& model);

}  // namespace modelgen
