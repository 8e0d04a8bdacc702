/*
 * Picks the loader for a model file from its extension alone; the content is not looked at here.
 * Both entry points pass the name on unchanged and return what the loader gives, null included,
 * while an unmatched extension is logged with the file name and then thrown as an error.
 */
#include "scene3d/GenModels.h"

#include "base/Error.h"
#include "base/LogStream.h"
#include "engine3d/Meshe.h"

namespace halvane {

namespace {

// The text after the first "." (so old.dir/model.asc gives "dir/model.asc").
std::string extensionOf(const std::string& fileName) {
    const std::size_t dot = fileName.find('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

// Being noreturn lets both callers end on this call without a return value.
[[noreturn]] void refuseExtension(const char* message, const std::string& fileName) {
    logErrorBlock(message, " : ", fileName);
    throw error(message);
}

}  // namespace

std::unique_ptr<Meshe> GenModels::loadModel(const std::string& fileName, Material* material) {
    const std::string extension = extensionOf(fileName);
    // The comparison is case-sensitive, so "ASC" is refused.
    if (extension == "asc") {
        return loadAsc(fileName, material);
    }
    if (extension == "3d") {
        return load3d(fileName, material);
    }
    refuseExtension("GenModels::loadModel : unknow file extention", fileName);
}

std::unique_ptr<Meshe> GenModels::loadModelMaterial(const std::string& fileName) {
    if (extensionOf(fileName) == "asc") {
        return loadAscMaterial(fileName);
    }
    refuseExtension("GenModels::loadModelMaterial : unknow file extention", fileName);
}

}  // namespace halvane
