#pragma once

#include <cmath>

namespace halvane {

// A point or direction of the 3D engine. Points are row vectors: a matrix
// transforms p as p * M (Matrix3.h).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
inline Vector3 operator*(Vector3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
inline bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline float dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float squaredLength(Vector3 a) {
    return a.x * a.x + a.y * a.y + a.z * a.z;
}

// a / |a|. A zero vector stays zero, so a vertex used by no face and a
// camera looking at its own position get finite values.
inline Vector3 normalise(Vector3 a) {
    const float squared = squaredLength(a);
    if (!(squared > 0.0f)) {
        return {};
    }
    return a * (1.0f / std::sqrt(squared));
}

}  // namespace halvane
