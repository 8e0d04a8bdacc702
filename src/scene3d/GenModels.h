#pragma once

#include <memory>
#include <string>

namespace halvane {

class Meshe;
struct Material;

// Turns model files (read through the text parser, so from disk or the
// archive) into meshes. Two formats: "asc", an ASCII triangle-mesh export, of
// which the first object is read, and "3d", a plain vertex and face list.
// Both swap the file's y and z (file (X, Y, Z) is engine (X, Z, Y)) and store
// 1 - V as v. Progress goes to the log ("objet created", the counts,
// "vertices copied", "well done").
//
// A file the loaders refuse gives nullptr after "<loader> : Bad file format"
// in the log: no "Tri-mesh," header, a count of 0, fewer vertex or face
// records than the counts declare, or a face naming a vertex outside the
// vertex array (the last two after a line naming the file and the fault).
// A record line that runs out of tokens logs a line naming the file and then
// lets the parser's "no tokens lefts" error through; so does an open failure.
class GenModels {
public:
    // By the extension, the text after the first "." of fileName: "asc"
    // (loadAsc) or "3d" (load3d); anything else raises error "GenModels::
    // loadModel : unknow file extention". Every face gets `material`.
    static std::unique_ptr<Meshe> loadModel(const std::string& fileName, Material* material);
    // "asc" only (loadAscMaterial); anything else raises error
    // "GenModels::loadModelMaterial : unknow file extention".
    static std::unique_ptr<Meshe> loadModelMaterial(const std::string& fileName);

    // Every face gets `material`; the AB, BC and CA flags give the edges.
    static std::unique_ptr<Meshe> loadAsc(const std::string& fileName, Material* material);
    // Each face takes the material of the last "Material:" line after it
    // (a repository symbol named in double quotes); a face with none keeps a
    // null material.
    static std::unique_ptr<Meshe> loadAscMaterial(const std::string& fileName);
    // Every face gets `material`; a "3d" model has no edges.
    static std::unique_ptr<Meshe> load3d(const std::string& fileName, Material* material);
};

}  // namespace halvane
