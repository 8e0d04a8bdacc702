#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace modelgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Values within this fraction of the shape's size are written as 0, so that
// the poles and the axes read as exact zeros rather than rounding dust.
constexpr double kZeroSnap = 1e-6;

float snap(double value, double size) {
    return std::abs(value) < size * kZeroSnap ? 0.0f : static_cast<float>(value);
}

class Builder {
public:
    explicit Builder(double size) : size_(size) {}

    int vertex(double x, double y, double z, double u, double v) {
        model_.vertices.push_back({snap(x, size_), snap(y, size_), snap(z, size_),
                                   static_cast<float>(u), static_cast<float>(v)});
        return static_cast<int>(model_.vertices.size()) - 1;
    }

    // A triangle whose three edges are all visible.
    void triangle(int a, int b, int c) {
        model_.faces.push_back({a, b, c, true, true, true, group_++});
    }

    // A quad p0 p1 p2 p3 (counter-clockwise seen from outside) as the faces
    // (p0, p1, p2) and (p0, p2, p3), with the diagonal p0-p2 hidden.
    void quad(int p0, int p1, int p2, int p3) {
        model_.faces.push_back({p0, p1, p2, true, true, false, group_});
        model_.faces.push_back({p0, p2, p3, false, true, true, group_});
        ++group_;
    }

    // Clears the flag of every edge already flagged on an earlier face.
    Model finish() {
        std::set<std::pair<int, int>> seen;
        auto keep = [&seen](int p, int q) {
            return seen.insert({std::min(p, q), std::max(p, q)}).second;
        };
        for (ModelFace& f : model_.faces) {
            f.ab = f.ab && keep(f.a, f.b);
            f.bc = f.bc && keep(f.b, f.c);
            f.ca = f.ca && keep(f.c, f.a);
        }
        return std::move(model_);
    }

private:
    double size_;
    Model model_;
    int group_ = 0;
};

}  // namespace

Model makeCube(float size) {
    Builder b(size);
    const double h = size * 0.5;
    // Corner i has x, y, z positive where bits 0, 1, 2 of i are set.
    for (int i = 0; i < 8; ++i) {
        const double x = (i & 1) ? h : -h;
        const double y = (i & 2) ? h : -h;
        const double z = (i & 4) ? h : -h;
        b.vertex(x, y, z, (i & 1) ? 1.0 : 0.0, (i & 2) ? 1.0 : 0.0);
    }
    b.quad(1, 3, 7, 5);  // +X
    b.quad(0, 4, 6, 2);  // -X
    b.quad(2, 6, 7, 3);  // +Y
    b.quad(0, 1, 5, 4);  // -Y
    b.quad(4, 5, 7, 6);  // +Z
    b.quad(0, 2, 3, 1);  // -Z
    return b.finish();
}

Model makeSphere(float radius, int rings, int segments, bool seams) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    Builder b(radius);
    const int south = b.vertex(0.0, 0.0, -radius, 0.5, 0.0);
    // Latitude circle k (1 .. rings - 1), longitude j; with seams, longitude
    // `segments` is a vertex of its own.
    const int perCircle = seams ? segments + 1 : segments;
    auto at = [&](int k, int j) { return 1 + (k - 1) * perCircle + j % perCircle; };
    for (int k = 1; k < rings; ++k) {
        const double theta = -kPi / 2 + kPi * k / rings;
        for (int j = 0; j < perCircle; ++j) {
            const double phi = 2 * kPi * j / segments;
            b.vertex(radius * std::cos(theta) * std::cos(phi),
                     radius * std::cos(theta) * std::sin(phi), radius * std::sin(theta),
                     static_cast<double>(j) / segments, static_cast<double>(k) / rings);
        }
    }
    const int north = b.vertex(0.0, 0.0, radius, 0.5, 1.0);
    for (int j = 0; j < segments; ++j) {
        b.triangle(south, at(1, j + 1), at(1, j));
    }
    for (int k = 1; k + 1 < rings; ++k) {
        for (int j = 0; j < segments; ++j) {
            b.quad(at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j));
        }
    }
    for (int j = 0; j < segments; ++j) {
        b.triangle(at(rings - 1, j), at(rings - 1, j + 1), north);
    }
    return b.finish();
}

Model makeTorus(float majorRadius, float minorRadius, int rings, int segments, bool seams) {
    rings = std::max(rings, 3);
    segments = std::max(segments, 3);
    Builder b(majorRadius + minorRadius);
    // With seams, ring `rings` and step `segments` are vertices of their own.
    const int ringCount = seams ? rings + 1 : rings;
    const int stepCount = seams ? segments + 1 : segments;
    auto at = [&](int i, int j) { return (i % ringCount) * stepCount + j % stepCount; };
    for (int i = 0; i < ringCount; ++i) {
        const double phi = 2 * kPi * i / rings;
        for (int j = 0; j < stepCount; ++j) {
            const double psi = 2 * kPi * j / segments;
            const double distance = majorRadius + minorRadius * std::cos(psi);
            b.vertex(distance * std::cos(phi), distance * std::sin(phi),
                     minorRadius * std::sin(psi), static_cast<double>(i) / rings,
                     static_cast<double>(j) / segments);
        }
    }
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            b.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return b.finish();
}

Model makeGrid(float size, int columns, int rows) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    Builder b(size);
    auto at = [&](int c, int r) { return r * (columns + 1) + c; };
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const double u = static_cast<double>(c) / columns;
            const double v = static_cast<double>(r) / rows;
            b.vertex(size * (u - 0.5), size * (v - 0.5), 0.0, u, v);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            b.quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
        }
    }
    return b.finish();
}

}  // namespace modelgen
