#include "engine3d/Meshe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MesheBuilder.h"
#include "engine3d/EulerRotation.h"
#include "engine3d/Material.h"

namespace halvane {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Meshe, ChildrenGoToTheFrontOfTheirParentsList) {
    Meshe parent(0, 0, 0), first(0, 0, 0), second(0, 0, 0);
    first.link(&parent);
    second.link(&parent);
    EXPECT_EQ(parent.firstChild, &second);
    EXPECT_EQ(second.nextSibling, &first);
    EXPECT_EQ(first.nextSibling, nullptr);
    second.link(nullptr);
    EXPECT_EQ(second.parent, nullptr);
    EXPECT_EQ(second.nextSibling, nullptr);
}

TEST(Meshe, ChildAddsItsParentsPositionUnrotatedAndTurnsWithIt) {
    Meshe parent(0, 0, 0), child(0, 0, 0);
    child.link(&parent);
    parent.position = {10, 20, 30};
    parent.rotation = makeRotation(0, kHalfPi, 0);
    parent.scale = {2, 2, 2};
    parent.inverseScale = {0.5f, 0.5f, 0.5f};
    child.position = {1, 0, 0};

    child.evaluate(1.0f);
    expectNear(child.worldPosition, {11, 20, 30});
    // The child's axes are the parent's: x turns to -z and doubles.
    expectNear(Vector3{1, 0, 0} * child.worldMatrix, {0, 0, -2});
    expectNear((Vector3{1, 0, 0} * child.worldMatrix) * child.inverseMatrix, {1, 0, 0});
}

TEST(Meshe, EvaluatesOncePerTime) {
    Meshe parent(0, 0, 0), a(0, 0, 0), b(0, 0, 0);
    a.link(&parent);
    b.link(&parent);
    a.evaluate(2.0f);
    // Moving the parent between two evaluations at the same time changes
    // nothing: the shared parent was evaluated once, with a.
    parent.position = {5, 5, 5};
    b.evaluate(2.0f);
    a.evaluate(2.0f);
    expectNear(a.worldPosition, {0, 0, 512});
    expectNear(b.worldPosition, {0, 0, 512});
    // A player forces a new evaluation with lastTime -1.
    a.lastTime = -1.0f;
    parent.lastTime = -1.0f;
    a.evaluate(2.0f);
    expectNear(a.worldPosition, {5, 5, 261});
}

TEST(Meshe, HierarchyLoopsEndTheEvaluation) {
    Meshe a(0, 0, 0), b(0, 0, 0);
    a.link(&b);
    b.link(&a);
    a.evaluate(0.0f);  // returns
    EXPECT_EQ(a.lastTime, 0.0f);
    EXPECT_EQ(b.lastTime, 0.0f);
}

TEST(Meshe, PrepareGivesAFlatQuadOneNormalAndListsEachFacePerCorner) {
    Material material;
    // Two coplanar triangles sharing the diagonal 0-2, and a lone vertex 4.
    auto mesh = test::buildMeshe({{0, 0, 5}, {4, 0, 5}, {4, 4, 5}, {0, 4, 5}, {9, 9, 9}},
                                 {{0, 1, 2}, {0, 2, 3}}, &material);
    for (int f = 0; f < 2; ++f) {
        expectNear(mesh->faces[f].normal, {0, 0, 1});
    }
    for (int i = 0; i < 4; ++i) {
        expectNear(mesh->vertices[i].normal, {0, 0, 1});
    }
    EXPECT_TRUE(std::isfinite(mesh->vertices[4].normal.x));

    // Vertex 0: both faces; 1: face 0; 2: both; 3: face 1; 4: none.
    const Vector3* n0 = &mesh->faces[0].normal;
    const Vector3* n1 = &mesh->faces[1].normal;
    const Vector3* expected[] = {n0, n1,      nullptr, n0,      nullptr, n0,
                                 n1, nullptr, n1,      nullptr, nullptr};
    ASSERT_EQ(mesh->vertexFaceNormalCount, static_cast<int>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(mesh->vertexFaceNormals[i], expected[i]) << i;
    }
}

}  // namespace
}  // namespace halvane
