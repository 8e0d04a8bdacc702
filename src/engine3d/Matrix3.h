#pragma once

#include "engine3d/Vector3.h"

namespace halvane {

// A 3x3 matrix, row-major. Row i is the image of local axis i, so p * M is
// row0 * x + row1 * y + row2 * z, and A * B applies A first, then B.
struct Matrix3 {
    float m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    static Matrix3 fromRows(Vector3 r0, Vector3 r1, Vector3 r2) {
        Matrix3 a;
        a.setRow(0, r0);
        a.setRow(1, r1);
        a.setRow(2, r2);
        return a;
    }

    Vector3 row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }
    void setRow(int i, Vector3 r) {
        m[i][0] = r.x;
        m[i][1] = r.y;
        m[i][2] = r.z;
    }

    Matrix3 transposed() const {
        Matrix3 t;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                t.m[i][j] = m[j][i];
            }
        }
        return t;
    }
};

// The row vector p times m.
inline Vector3 operator*(Vector3 p, const Matrix3& a) {
    return {p.x * a.m[0][0] + p.y * a.m[1][0] + p.z * a.m[2][0],
            p.x * a.m[0][1] + p.y * a.m[1][1] + p.z * a.m[2][1],
            p.x * a.m[0][2] + p.y * a.m[1][2] + p.z * a.m[2][2]};
}

// Each row of a times b.
inline Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
    return Matrix3::fromRows(a.row(0) * b, a.row(1) * b, a.row(2) * b);
}

inline bool operator==(const Matrix3& a, const Matrix3& b) {
    for (int i = 0; i < 3; ++i) {
        if (!(a.row(i) == b.row(i))) {
            return false;
        }
    }
    return true;
}

}  // namespace halvane
