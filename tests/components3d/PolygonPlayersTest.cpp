// The painter and z-buffer mesh players and spriteRotKeytrack32bpp drawing
// small meshes on 16 x 16 (and 64 x 64) layers, pixel for pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "MesheBuilder.h"
#include "base/Error.h"
#include "components3d/MeshePlayerPainter.h"
#include "components3d/MeshePlayerZbuffer.h"
#include "components3d/SpriteRotKeytrack32bpp.h"
#include "components3d/StaticFov.h"
#include "engine3d/Material.h"
#include "pixels/PixelOps.h"
#include "pixels/Zbuffer.h"
#include "script/Sequencer.h"

namespace halvane {
namespace {

using MesheSymbolForTest = ValueSymbol<Meshe, ResourceType::Meshe>;

// A square facing the camera at depth z, half as wide as `extent` of the
// view (screenX from -extent to extent), drawn with material and colour.
struct Square {
    float extent;
    float z;
    Material* material;
    std::uint32_t colour = 0;
    float shade = 0.0f;  // secondV of its corners
};

class PolygonPlayers : public test::EffectFixture {
protected:
    PolygonPlayers() {
        test::writeFile("main.txt", "");
        sequencer_ = std::make_unique<Sequencer>("main.txt");
    }
    ~PolygonPlayers() override { staticFov() = 1; }

    // One mesh of squares, two counter-clockwise triangles each, its corners
    // with u, v from 0 to 1 across the square.
    Meshe& addSquares(const char* name, std::initializer_list<Square> squares) {
        auto mesh = std::make_unique<Meshe>(4 * static_cast<int>(squares.size()),
                                            2 * static_cast<int>(squares.size()), 0);
        int s = 0;
        for (const Square& q : squares) {
            // With the default field of view of one radian, x = s z tan(1/2)
            // lands on screenX s.
            const float a = static_cast<float>(q.extent * q.z * std::tan(0.5));
            const Vector3 corners[4] = {{-a, a, q.z}, {-a, -a, q.z}, {a, -a, q.z}, {a, a, q.z}};
            const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            MesheVertex* v = &mesh->vertices[4 * s];
            for (int i = 0; i < 4; ++i) {
                v[i].position = corners[i];
                v[i].u = uv[i][0];
                v[i].v = uv[i][1];
                v[i].secondV = q.shade;
            }
            const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (int t = 0; t < 2; ++t) {
                MesheFace& face = mesh->faces[2 * s + t];
                face.material = q.material;
                face.color = q.colour;
                face.vertexCount = 3;
                for (int k = 0; k < 3; ++k) {
                    face.vertices[k] = &v[triangles[t][k]];
                }
                face.vertices[3] = face.vertices[0];
            }
            ++s;
        }
        mesh->prepare();
        Meshe& ref = *mesh;
        Repository::instance().add(std::make_unique<MesheSymbolForTest>(std::move(mesh)), name);
        return ref;
    }

    Zbuffer& addZbuffer(const char* name, int w, int h) {
        auto z = std::make_unique<Zbuffer>(w, h);
        Zbuffer& ref = *z;
        Repository::instance().add(std::make_unique<ZbufferSymbol>(std::move(z)), name);
        return ref;
    }

    static Material flat(int rendu = 32, bool solid = true) {
        Material m;
        m.rendu = rendu;
        m.solid = solid;
        return m;
    }

    // Checks every pixel: inner where both x and y lie in [innerFrom, innerTo),
    // else outer where both lie in [outerFrom, outerTo), else background.
    template <typename Pixel, typename Target>
    static void expectNested(const Target& target, Pixel inner, int innerFrom, int innerTo,
                             Pixel outer, int outerFrom, int outerTo, Pixel background) {
        const auto* p = static_cast<const Pixel*>(target.pixels);
        for (int y = 0; y < target.height; ++y) {
            for (int x = 0; x < target.width; ++x) {
                const auto in = [&](int from, int to) {
                    return x >= from && x < to && y >= from && y < to;
                };
                const Pixel expected = in(innerFrom, innerTo)   ? inner
                                       : in(outerFrom, outerTo) ? outer
                                                                : background;
                ASSERT_EQ(p[y * target.width + x], expected) << "pixel (" << x << ", " << y << ")";
            }
        }
    }

    std::unique_ptr<Sequencer> sequencer_;
};

constexpr const char* kPlace = " constVector3 0 0 0 constVector3 0 0 0 constFloat 1";

// screenX -/+0.1875 and -/+0.4375 land on pixels 6.5 / 9.5 and 4.5 / 11.5 of
// 16: the squares cover pixels 7-9 and 5-11.
TEST_F(PolygonPlayers, ZbufferPlayerHidesTheFarSquareWhateverTheFaceOrder) {
    Material nearMaterial = flat();
    Material farMaterial = flat();
    for (bool nearFirst : {true, false}) {
        Repository::instance().clear();
        Layer32bpp& target = addLayer32("screen", 16, 16, 0x00000001);
        Zbuffer& depth = addZbuffer("zb", 16, 16);
        const Square nearSquare{0.1875f, 100.0f, &nearMaterial, 0x00FF0000};
        const Square farSquare{0.4375f, 300.0f, &farMaterial, 0x000000FF};
        if (nearFirst) {
            addSquares("m", {nearSquare, farSquare});
        } else {
            addSquares("m", {farSquare, nearSquare});
        }
        MeshePlayerZbuffer32bpp player(
            *sequencer_, parse(std::string("meshePlayerZbuffer32bpp screen zb m") + kPlace));
        player.run(0.0f);
        expectNested<std::uint32_t>(target, 0x00FF0000, 7, 10, 0x000000FF, 5, 12, 0x00000001);
        // The near square's entries: nearest(2^24 / 100).
        EXPECT_EQ(depth.buffer.pixels32()[8 * 16 + 8], 167772u);
        // Run again without moving the stamp on: equal depths are visible,
        // the picture stays.
        player.run(0.0f);
        expectNested<std::uint32_t>(target, 0x00FF0000, 7, 10, 0x000000FF, 5, 12, 0x00000001);
    }
}

// A non-solid additive square in front of a solid one is drawn after it,
// tested against it and not written; behind it, it is hidden.
TEST_F(PolygonPlayers, NonSolidAdditiveFacesComeAfterTheSolidOnesWithoutWritingDepth) {
    Material solid = flat();
    Material additive = flat(33, false);
    struct Case {
        float additiveZ;
        std::uint32_t overlap;
    };
    const Case cases[] = {{100.0f, pixelop::addSaturate7(0x00101010u, 0x00202020u)},
                          {300.0f, 0x00202020}};
    for (const Case& c : cases) {
        Repository::instance().clear();
        Layer32bpp& target = addLayer32("screen", 16, 16, 0);
        Zbuffer& depth = addZbuffer("zb", 16, 16);
        addSquares("m", {{0.1875f, c.additiveZ, &additive, 0x00101010},
                         {0.4375f, 200.0f, &solid, 0x00202020}});
        MeshePlayerZbuffer32bpp player(
            *sequencer_, parse(std::string("meshePlayerZbuffer32bpp screen zb m") + kPlace));
        player.run(0.0f);
        expectNested<std::uint32_t>(target, c.overlap, 7, 10, 0x00202020, 5, 12, 0);
        EXPECT_EQ(depth.buffer.pixels32()[8 * 16 + 8], 83886u) << c.additiveZ;  // 2^24 / 200
        EXPECT_EQ(additive.depthMode, kDepthTestAndWrite);
    }
}

TEST_F(PolygonPlayers, EightBitPlayersDrawTexturesAndShades) {
    auto texture = std::make_unique<Layer8bpp>(256, 256);
    for (int i = 0; i < 256 * 256; ++i) {
        texture->pixels8()[i] = 77;
    }
    Material textured;
    textured.id = kMaterialTexture8bpp;
    textured.map8bpp = texture.get();
    Material shaded;
    shaded.id = kMaterialGouraud8bpp;
    for (bool zbuffer : {false, true}) {
        Repository::instance().clear();
        Layer8bpp& target = addLayer8("screen", 16, 16, 1);
        addZbuffer("zb", 16, 16);
        addSquares("m", {{0.1875f, 100.0f, &textured}, {0.4375f, 300.0f, &shaded, 0, 0.5f}});
        const std::string tracks = std::string(" m") + kPlace;
        std::unique_ptr<Component> player;
        if (zbuffer) {
            player = std::make_unique<MeshePlayerZbuffer8bpp>(
                *sequencer_, parse("meshePlayerZbuffer8bpp screen zb" + tracks));
        } else {
            player = std::make_unique<MeshePlayerPainter8bpp>(
                *sequencer_, parse("meshePlayerPainter8bpp screen" + tracks));
        }
        player->run(0.0f);
        // The shade is secondV * 256: 128.
        expectNested<std::uint8_t>(target, 77, 7, 10, 128, 5, 12, 1);
    }
}

// Type 5 is filled twice, pattern then flat colour, each in the material's
// mode: in mode 32 the colour covers the pattern, in mode 33 both add up.
TEST_F(PolygonPlayers, PainterFillsAFlatPatternTwice) {
    for (int mode : {32, 33}) {
        Repository::instance().clear();
        Layer32bpp& target = addLayer32("screen", 16, 16, 0x00010101);
        Layer32bpp& pattern = addLayer32("pattern", 16, 16, 0x00200000);
        Material m = flat(mode);
        m.id = kMaterialFlatPattern;
        m.map32bpp = &pattern;
        addSquares("m", {{0.4375f, 100.0f, &m, 0x00000030}});
        MeshePlayerPainter32bpp player(
            *sequencer_, parse(std::string("meshePlayerPainter32bpp screen m") + kPlace));
        player.run(0.0f);
        const std::uint32_t inside =
            mode == 32 ? 0x00000030u
                       : pixelop::addSaturate7(0x00000030u,
                                               pixelop::addSaturate7(0x00200000u, 0x00010101u));
        expectNested<std::uint32_t>(target, inside, 5, 12, inside, 5, 12, 0x00010101);
        EXPECT_EQ(m.depthMode, kDepthTestAndWrite);
    }
}

TEST_F(PolygonPlayers, ZbufferOfAnotherSizeThanTheTargetIsRefused) {
    addLayer32("screen", 16, 16);
    addZbuffer("zb", 16, 8);
    Material m = flat();
    addSquares("m", {{0.25f, 100.0f, &m}});
    EXPECT_THROW(
        MeshePlayerZbuffer32bpp(*sequencer_,
                                parse(std::string("meshePlayerZbuffer32bpp screen zb m") + kPlace)),
        error);
    EXPECT_NE(logText().find("Fatal: MeshePlayerZbuffer32bpp (main.txt) : zbuffer zb (16x8) is "
                             "not of the size of target screen (16x16)"),
              std::string::npos)
        << logText();
}

TEST_F(PolygonPlayers, FacesWithoutTheirTextureAreReportedAtCreation) {
    addLayer32("screen", 16, 16);
    Material m;
    m.id = kMaterialTexture32bpp;
    addSquares("m", {{0.25f, 100.0f, &m}, {0.25f, 200.0f, &m}});
    MeshePlayerPainter32bpp player(*sequencer_,
                                   parse(std::string("meshePlayerPainter32bpp screen m") + kPlace));
    player.run(0.0f);
    EXPECT_NE(logText().find("MeshePlayerPainter32bpp (main.txt) : mesh m : 4 faces of a "
                             "texture32bpp material without a 256 x 256 map32bpp: not drawn"),
              std::string::npos)
        << logText();
}

// A 64 x 64 target: the quad's half-size 128 at depth 256 through a 60-degree
// view lands on screenX -/+0.866, pixels 4.3 to 59.7, so pixels 5-59 are
// drawn. The picture's quarters are four colours: v runs from 0 at the
// quad's lower edge (world y -128) to 1 at its upper edge.
TEST_F(PolygonPlayers, SpriteRotDrawsThePictureAsAPerspectiveQuad) {
    struct Case {
        int width, height;
        const char* angle;
        // Colours seen at the screen's top-left, top-right, bottom-left and
        // bottom-right quarters.
        std::uint32_t tl, tr, bl, br;
    };
    // Quarters of the picture: rows 0 (top) and 1, columns 0 (left) and 1.
    constexpr std::uint32_t q00 = 0x00100000, q01 = 0x00200000, q10 = 0x00300000, q11 = 0x00400000;
    const Case cases[] = {
        {256, 256, "0", q10, q11, q00, q01},
        {40, 40, "0", q10, q11, q00, q01},
        // A quarter turn, counter-clockwise on the screen.
        {256, 256, "1.5707963", q11, q01, q10, q00},
    };
    for (const Case& c : cases) {
        Repository::instance().clear();
        Layer32bpp& target = addLayer32("screen", 64, 64, 0);
        Layer32bpp& image = addLayer32("image", c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool bottom = y >= c.height / 2, right = x >= c.width / 2;
                image.pixels32()[y * c.width + x] =
                    bottom ? (right ? q11 : q10) : (right ? q01 : q00);
            }
        }
        // For the 40 x 40 picture, zoom 6.4 gives the same half-size 128.
        const std::string zoom = c.width == 256 ? "1" : "6.4";
        SpriteRotKeytrack32bpp sprite(
            parse("spriteRotKeytrack32bpp screen image constVector3 0 0 256 constFloat " + zoom +
                  " constFloat " + c.angle + " constInt 32"));
        sprite.run(0.0f);
        const auto at = [&](int x, int y) { return target.pixels32()[y * 64 + x]; };
        EXPECT_EQ(at(4, 30), 0u);
        EXPECT_EQ(at(60, 30), 0u);
        EXPECT_EQ(at(30, 4), 0u);
        EXPECT_EQ(at(30, 60), 0u);
        EXPECT_EQ(at(5, 5), c.tl) << c.width << " " << c.angle;
        EXPECT_EQ(at(59, 5), c.tr) << c.width << " " << c.angle;
        EXPECT_EQ(at(5, 59), c.bl) << c.width << " " << c.angle;
        EXPECT_EQ(at(59, 59), c.br) << c.width << " " << c.angle;
    }
}

}  // namespace
}  // namespace halvane
