/*
 * Draws a torus with fixed-function OpenGL on an off-screen Mesa context whose colour buffer is
 * the object's own pixel vector. The constructor uploads the texture and sets the projection,
 * state and array pointers once; a frame then loads its matrix, clears, picks the fill and draws.
 * The vertex arrays stay in the caller's torus, so it must outlive this object and its vectors
 * must not reallocate. GL calls go to the calling thread's current context, which the constructor
 * sets.
 */
#include "SoftwareGlPeer.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace halvane::bench {

struct SoftwareGlPeer::Context {
    OSMesaContext gl = nullptr;
    GLuint texture = 0;
};

SoftwareGlPeer::SoftwareGlPeer(int width, int height, float fov, const TorusGeometry& torus,
                               const std::uint32_t* texture)
    : context_(std::make_unique<Context>()),
      torus_(torus),
      pixels_(static_cast<std::size_t>(width) * height) {
    // llvmpipe reads its thread count when the first context is made.
    setenv("LP_NUM_THREADS", "1", 1);
    // Asks for 24 depth bits and no stencil or accumulation buffer. GL draws straight into
    // pixels_, so that vector must keep its size.
    context_->gl = OSMesaCreateContextExt(OSMESA_BGRA, 24, 0, 0, nullptr);
    if (!context_->gl ||
        !OSMesaMakeCurrent(context_->gl, pixels_.data(), GL_UNSIGNED_BYTE, width, height)) {
        throw std::runtime_error("OSMesa: no context");
    }
    glGenTextures(1, &context_->texture);
    glBindTexture(GL_TEXTURE_2D, context_->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_BGRA, GL_UNSIGNED_BYTE, texture);
    // Only mipmap level 0 is uploaded, and GL's default minifying filter needs the others, so the
    // texture would be incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The engine's front faces run counter-clockwise with rows growing
    // downwards, which is clockwise in GL's window (rows growing upwards).
    glFrontFace(GL_CW);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double nearZ = 1.0;
    const double right = nearZ * std::tan(fov / 2.0);
    // Scaling by height / width keeps pixels square: a fov of pi / 2 at 640 x 480 gives right = 1
    // and top = 0.75.
    const double top = right * height / width;
    glFrustum(-right, right, -top, top, nearZ, 4096.0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, torus_.positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, torus_.uvs.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, torus_.colours.data());
}

SoftwareGlPeer::~SoftwareGlPeer() {
    // The texture goes while its context still exists, and the context goes before pixels_, which
    // it draws into, is freed.
    glDeleteTextures(1, &context_->texture);
    OSMesaDestroyContext(context_->gl);
}

std::string SoftwareGlPeer::rendererName() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

void SoftwareGlPeer::drawFrame(Fill fill, const float rotation[3][3], const float translation[3],
                               std::uint32_t flatColour) {
    // p' = p * R + T in rows; GL's column-major matrix holds the same numbers,
    // with z negated into GL's right-handed eye space.
    GLfloat m[16] = {};
    // With no rotation or translation, an engine point at z = 5 lands at eye z = -5, in front of
    // GL's camera.
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = rotation[i][0];
        m[i * 4 + 1] = rotation[i][1];
        m[i * 4 + 2] = -rotation[i][2];
    }
    m[12] = translation[0];
    m[13] = translation[1];
    m[14] = -translation[2];
    m[15] = 1.0f;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (fill == Fill::Textured) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (fill == Fill::Gouraud) {
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        // Drawing with a colour array leaves GL's current colour undefined, so it is set again
        // here. 0x00FF8000 gives 255, 128, 0.
        glColor3ub((flatColour >> 16) & 0xFF, (flatColour >> 8) & 0xFF, flatColour & 0xFF);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(torus_.indices.size()), GL_UNSIGNED_INT,
                   torus_.indices.data());
    glFinish();
}

}  // namespace halvane::bench
