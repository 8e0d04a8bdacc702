/*
 * Checks that installScene3dBuilders lets load statements create Scene and Material symbols, and
 * that the typed readers raise an error for a symbol of another type.
 */
#include "scene3d/Scene3dBuilders.h"

#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "engine3d/Material.h"
#include "engine3d/Scene.h"
#include "resources/Repository.h"
#include "scene3d/Scene3dParameters.h"

namespace halvane {
namespace {

using test::writeFile;

class Scene3dBuildersTest : public test::ResourceFixture {
protected:
    Scene3dBuildersTest() { installScene3dBuilders(); }
    // Builders are registered per resource type through a static call and outlast the fixture, so
    // these two are taken out again for the tests that follow.
    ~Scene3dBuildersTest() override {
        Repository::setResourceBuilder(ResourceType::Material, nullptr);
        Repository::setResourceBuilder(ResourceType::Scene, nullptr);
    }
};

TEST_F(Scene3dBuildersTest, LoadStatementBuildsScenesAndMaterials) {
    load("s Scene");
    writeFile("m.txt", "rendu add\n");
    load("m Material m.txt");
    EXPECT_EQ(logText(), "0 - Key [s] - Id [Scene]\n1 - Key [m] - Id [Material]\n");

    const auto* scene = static_cast<Scene*>(repository().aquire("s")->get());
    EXPECT_EQ(scene->meshCount + scene->reserved + scene->cameraCount + scene->currentCamera, 0);
    // The value 33 comes from rendu add, where the default is 32, so it shows that m.txt was read.
    EXPECT_EQ(static_cast<Material*>(repository().aquire("m")->get())->rendu, 33);

    // The typed readers take these symbols and refuse the others.
    EXPECT_EQ(aquireScene(*lineParser("s")), scene);
    // Both names exist, s as a Scene and m as a Material, so it is the type that gets them
    // refused.
    EXPECT_THROW(aquireMaterial(*lineParser("s")), error);
    EXPECT_THROW(aquireMeshe(*lineParser("m")), error);
}

}  // namespace
}  // namespace halvane
