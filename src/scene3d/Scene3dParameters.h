#pragma once

namespace halvane {

class Meshe;
class TextParser;
struct Material;
struct Scene;

// Typed parameter readers for the 3D components, with the messages of
// resources/Parameters.h: a missing name ends with "was not found", a
// symbol of another type with "wrong symbol type".

// A Meshe or MesheMaterial symbol.
Meshe* aquireMeshe(TextParser& parser);
Material* aquireMaterial(TextParser& parser);
Scene* aquireScene(TextParser& parser);

}  // namespace halvane
