#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Model.h"
#include "ModelWriter.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "base/LogStream.h"
#include "engine3d/Material.h"
#include "engine3d/Meshe.h"
#include "resources/Repository.h"
#include "resources/Symbol.h"
#include "scene3d/MaterialSymbols.h"
#include "scene3d/MesheSymbols.h"
#include "scene3d/Scene3dBuilders.h"

namespace halvane::test {

// A temporary working directory with a fresh log, an empty repository and
// the mesh builders installed.
class ModelFixture : public ::testing::Test {
protected:
    ModelFixture() {
        logstream::instance().reset();
        logstream::instance().open();
        Repository::instance().clear();
        installScene3dBuilders();
    }
    ~ModelFixture() override {
        Repository::instance().clear();
        logstream::instance().close();
    }

    // The log written so far, without the opening banner.
    static std::string logText() {
        const std::string text = readFile("logfile.txt");
        std::size_t start = text.find('\n');
        start = text.find('\n', start + 1);
        return start == std::string::npos ? "" : text.substr(start + 1);
    }
    static bool logHas(const std::string& piece) {
        return logText().find(piece) != std::string::npos;
    }

    // A material symbol named `name` with the flat colour `color`.
    static Material* addMaterial(const char* name, std::uint32_t color) {
        auto material = std::make_unique<Material>();
        material->color = color;
        Material* raw = material.get();
        Repository::instance().add(std::make_unique<MaterialSymbol>(std::move(material)), name);
        return raw;
    }

    static void writeAsc(const std::string& file, const modelgen::Model& model) {
        writeFile(file, modelgen::writeAsc(model, "object"));
    }
    static void write3d(const std::string& file, const modelgen::Model& model) {
        writeFile(file, modelgen::write3d(model));
    }

    // Runs `action`, which must raise error with `message`.
    template <typename Action>
    static void expectError(Action action, const std::string& message) {
        try {
            action();
            ADD_FAILURE() << "no error, expected: " << message;
        } catch (const error& e) {
            EXPECT_EQ(e.message(), message);
        }
    }

    // Index of a mesh vertex pointer, -1 when it points outside the array.
    static int indexOf(const Meshe& mesh, const MesheVertex* vertex) {
        const std::ptrdiff_t i = vertex - mesh.vertices.get();
        return i >= 0 && i < mesh.vertexCount ? static_cast<int>(i) : -1;
    }

private:
    ScopedWorkDir dir_;
};

}  // namespace halvane::test
