#pragma once

namespace halvane {

// Value types carried by the vector and sprite keyframe tracks. Plain floats
// with the few operators interpolation needs; every operator works per
// component, so a vector interpolates exactly like its coordinates would one
// by one.

struct TrackVector2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct TrackVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The sprite placement value: centre (x, y) in unit coordinates of the target
// (-1 left or top edge, +1 right or bottom edge), then the two scales.
struct SpritePlacement {
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
};

inline TrackVector2 operator+(TrackVector2 a, TrackVector2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline TrackVector2 operator-(TrackVector2 a, TrackVector2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline TrackVector2 operator*(TrackVector2 a, float s) {
    return {a.x * s, a.y * s};
}
inline bool operator==(TrackVector2 a, TrackVector2 b) {
    return a.x == b.x && a.y == b.y;
}

inline TrackVector3 operator+(TrackVector3 a, TrackVector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline TrackVector3 operator-(TrackVector3 a, TrackVector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline TrackVector3 operator*(TrackVector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline bool operator==(TrackVector3 a, TrackVector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline SpritePlacement operator+(SpritePlacement a, SpritePlacement b) {
    return {a.x + b.x, a.y + b.y, a.scaleX + b.scaleX, a.scaleY + b.scaleY};
}
inline SpritePlacement operator-(SpritePlacement a, SpritePlacement b) {
    return {a.x - b.x, a.y - b.y, a.scaleX - b.scaleX, a.scaleY - b.scaleY};
}
inline SpritePlacement operator*(SpritePlacement a, float s) {
    return {a.x * s, a.y * s, a.scaleX * s, a.scaleY * s};
}
inline bool operator==(SpritePlacement a, SpritePlacement b) {
    return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY;
}

}  // namespace halvane
