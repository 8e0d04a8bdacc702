/*
 * Checks the rotation and vector maths against matrices written out by hand. Vectors are rows
 * multiplied from the left, so row i of a matrix is the image of axis i and the leftmost matrix of
 * a product acts first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine3d/EulerRotation.h"

namespace halvane {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
    EXPECT_NEAR(a.z, b.z, 1e-6f);
}

Matrix3 rx(float t) {
    return Matrix3::fromRows({1, 0, 0}, {0, std::cos(t), std::sin(t)},
                             {0, -std::sin(t), std::cos(t)});
}
// A positive angle turns x towards -z, while rx turns y towards z and rz turns x towards y.
Matrix3 ry(float t) {
    return Matrix3::fromRows({std::cos(t), 0, -std::sin(t)}, {0, 1, 0},
                             {std::sin(t), 0, std::cos(t)});
}
Matrix3 rz(float t) {
    return Matrix3::fromRows({std::cos(t), std::sin(t), 0}, {-std::sin(t), std::cos(t), 0},
                             {0, 0, 1});
}

TEST(EulerRotation, TurnsAboutYThenXThenZ) {
    EXPECT_EQ(makeRotation(0, 0, 0), Matrix3{});
    expectNear(Vector3{1, 0, 0} * makeRotation(0, kHalfPi, 0), {0, 0, -1});
    // The closed form is Ry(b) * Rx(c) * Rz(a) for any angles.
    const float angles[][3] = {{0.3f, -1.2f, 2.5f}, {-2.0f, 0.7f, -0.4f}, {1.0f, 2.0f, 3.0f}};
    for (const auto& a : angles) {
        // The arguments are the angles about z, y and x in that order, but the turns are applied
        // y, x, z.
        const Matrix3 expected = ry(a[1]) * rx(a[2]) * rz(a[0]);
        const Matrix3 got = makeRotation(a[0], a[1], a[2]);
        for (int i = 0; i < 3; ++i) {
            expectNear(got.row(i), expected.row(i));
        }
    }
}

TEST(Matrix3, RowVectorProductAppliesTheLeftMatrixFirst) {
    const Matrix3 a = rz(kHalfPi);  // x -> y
    const Matrix3 b = rx(kHalfPi);  // y -> z
    // In the order b * a, x would pass rx unchanged and end on y.
    expectNear(Vector3{1, 0, 0} * (a * b), {0, 0, 1});
    expectNear(cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    expectNear(normalise({3, 0, 4}), {0.6f, 0, 0.8f});
    // A zero vector has no direction and comes back as zero; dividing by its length would give
    // NaN, which fails the comparison.
    expectNear(normalise({}), {});
}

}  // namespace
}  // namespace halvane
