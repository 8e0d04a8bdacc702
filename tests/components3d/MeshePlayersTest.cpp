/*
 * Draws two-vertex meshes through the wireframe and dot players onto 16 x 16 layers and compares
 * the result, pixel by pixel, with pictures worked out by hand. A test registers its layers,
 * palette and mesh by name, then builds a player from a script line that refers to those names,
 * then runs it at time 0. The registrations come first because the player's constructor already
 * checks what a name stands for. The field of view is state shared outside the repository: setFov
 * changes it and a player picks it up when it runs, so it has to be put back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "EffectFixture.h"
#include "MesheBuilder.h"
#include "base/Error.h"
#include "components3d/MeshePlayerDot32bpp.h"
#include "components3d/MeshePlayerWireframe32bpp.h"
#include "components3d/SetFov.h"
#include "components3d/StaticFov.h"
#include "engine3d/Material.h"

namespace halvane {
namespace {

using MesheSymbolForTest = ValueSymbol<Meshe, ResourceType::Meshe>;

class MeshePlayers : public test::EffectFixture {
protected:
    // The SetFov cases end with INT32_MAX in this shared value; without the reset, later tests
    // that count on one radian would compute other pixels.
    ~MeshePlayers() override { staticFov() = 1; }

    // The reference is taken before the pointer is moved: the move hands over ownership but leaves
    // the mesh at its address. It must not be used after the repository is cleared.
    Meshe& addMeshe(const char* name, std::unique_ptr<Meshe> mesh) {
        Meshe& ref = *mesh;
        Repository::instance().add(std::make_unique<MesheSymbolForTest>(std::move(mesh)), name);
        return ref;
    }

    // Every pixel of the 16 x 16 target: `lit` where inside(x, y), else `background`.
    template <typename Inside>
    static void expectPicture(const Layer32bpp& target, std::uint32_t lit, std::uint32_t background,
                              Inside inside) {
        // A failed ASSERT returns from this helper only, so one wrong pixel ends the scan of that
        // picture while the calling test goes on.
        for (int y = 0; y < target.height; ++y) {
            for (int x = 0; x < target.width; ++x) {
                ASSERT_EQ(target.pixels32()[y * target.width + x], inside(x, y) ? lit : background)
                    << "pixel (" << x << ", " << y << ")";
            }
        }
    }

    // Meshes are built with this object's address, so it has to outlive each run of a player that
    // draws them.
    Material material_;
};

// The x at depth z that lands on screenX s with the default field of view of
// one radian (the view scales x by cot(1/2)).
float worldX(float s, float z) {
    // Inverts the projection: for s = 0.2 and z = 100, x is about 10.93, and 10.93 / 100 *
    // cot(1/2) gives 0.2 again. On 16 pixels that is 8 + 8 * 0.2 = 9.6.
    return static_cast<float>(s * z * std::tan(0.5));
}

TEST_F(MeshePlayers, WireframeDrawsTheEdgesWhereTheTracksPutThem) {
    struct Case {
        const char* scale;
        const char* rendu;
        std::uint32_t background;
        int firstColumn;  // of the lit run on row 8
        int lastColumn;
        std::uint32_t lit;
    };
    // Ends at screenX -/+0.2, pixels 6.4 and 9.6; doubled, 4.8 and 11.2.
    const Case cases[] = {
        {"1", "32", 0, 7, 9, 0x001F1F1F},
        {"2", "32", 0, 5, 11, 0x001F1F1F},
        {"1", "35", 0x00010203, 7, 9, 0x00202122},
    };
    // In mode 32 the line colour replaces the background; in mode 35 it is added to it, channel by
    // channel: 0x1F + 0x01, 0x02 and 0x03 give 0x20, 0x21 and 0x22.
    for (const Case& c : cases) {
        // Each case registers the same names again, so the repository is emptied first; this also
        // ends the life of the previous case's layer and mesh.
        Repository::instance().clear();
        addPalette("pal");
        Layer32bpp& target = addLayer32("screen", 16, 16, c.background);
        const float x = worldX(0.2f, 100.0f);
        addMeshe("wire", test::buildMeshe({{-x, 0, 0}, {x, 0, 0}}, {}, &material_, {{0, 1}}));
        MeshePlayerWireframe32bpp player(
            parse(std::string("meshePlayerWireframe32bpp screen pal wire constVector3 0 0 100 "
                              "constVector3 0 0 0 constFloat ") +
                  c.scale + " constInt " + c.rendu));
        player.run(0.0f);
        // The line lies on row 8: full coverage there, none on row 9.
        expectPicture(target, c.lit, c.background, [&](int px, int py) {
            return py == 8 && px >= c.firstColumn && px <= c.lastColumn;
        });
    }
}

// Both players share one mesh but place it at different depths. If the second used positions left
// by the first, its dots would land at 6.4 and 9.6 instead of 7.2 and 8.8.
TEST_F(MeshePlayers, WireframeAndDotPlayersPlaceTheSharedMeshEachForItself) {
    addPalette("pal");
    Layer32bpp& picture = addLayer32("dot", 2, 2, 0x00FFFFFF);
    Layer32bpp& wires = addLayer32("wires", 16, 16, 0);
    Layer32bpp& dots = addLayer32("dots", 16, 16, 0);
    (void)picture;
    const float x = worldX(0.2f, 100.0f);
    addMeshe("m", test::buildMeshe({{-x, 0, 0}, {x, 0, 0}}, {}, &material_, {{0, 1}}));
    MeshePlayerWireframe32bpp wire(
        parse("meshePlayerWireframe32bpp wires pal m constVector3 0 0 100 constVector3 0 0 0 "
              "constFloat 1 constInt 32"));
    // The dot player puts the mesh twice as far: its vertices land on
    // screenX -/+0.1, pixels 7.2 and 8.8.
    MeshePlayerDot32bpp dot(
        parse("meshePlayerDot32bpp dots dot m 1 0 constVector3 0 0 200 constVector3 0 0 0 "
              "constFloat 1 constInt 32"));
    wire.run(0.0f);
    dot.run(0.0f);
    expectPicture(wires, 0x001F1F1F, 0,
                  [](int px, int py) { return py == 8 && px >= 7 && px <= 9; });
    // 2 x 2 sprites centred on (7.2, 8) and (8.8, 8): columns 7-8 and 8-9.
    expectPicture(dots, 0x00FFFFFF, 0,
                  [](int px, int py) { return px >= 7 && px <= 9 && py >= 7 && py <= 8; });
}

TEST_F(MeshePlayers, DotSizeGrowsWithNearnessAndOutsideVerticesAreNotDrawn) {
    struct Case {
        const char* radii;
        int first;  // rows and columns first..last are lit
        int last;
    };
    // One vertex at the centre at depth 100 (invZ 0.01), one behind the camera.
    const Case cases[] = {{"1 0", 7, 8}, {"0 100", 7, 8}, {"1 100", 6, 9}, {"0 0", 0, -1}};
    // The dot's half-size is the first radius plus the second times invZ: "1 100" gives 1 + 100 *
    // 0.01 = 2, hence columns 6 to 9. With "0 0" nothing is drawn, and the range 0 to -1 matches
    // no pixel.
    for (const Case& c : cases) {
        Repository::instance().clear();
        addLayer32("dot", 2, 2, 0x00ABCDEF);
        Layer32bpp& target = addLayer32("screen", 16, 16, 0);
        // The track adds 100 to the depth, so the second vertex ends at -200.
        addMeshe("m", test::buildMeshe({{0, 0, 0}, {0, 0, -300}}, {}, &material_));
        MeshePlayerDot32bpp player(parse(std::string("meshePlayerDot32bpp screen dot m ") +
                                         c.radii +
                                         " constVector3 0 0 100 constVector3 0 0 0 "
                                         "constFloat 1 constInt 32"));
        player.run(0.0f);
        expectPicture(target, 0x00ABCDEF, 0, [&](int px, int py) {
            return px >= c.first && px <= c.last && py >= c.first && py <= c.last;
        });
    }
}

TEST_F(MeshePlayers, SetFovTakesWholeRadiansFromDegrees) {
    const struct {
        const char* degrees;
        std::int32_t radians;
    } cases[] = {{"120", 2}, {"57", 0}, {"57.3", 1}, {"-120", -2}, {"1e30", INT32_MAX}};
    // The fraction is cut towards zero: 57 degrees is 0.995 radians and gives 0, 57.3 is just over
    // 1 and gives 1, and -120 is -2.09 and gives -2, not -3. A value too large for the integer
    // stops at its maximum.
    for (const auto& c : cases) {
        SetFov setFov(parse(std::string("setFov constFloat ") + c.degrees));
        setFov.run(0.0f);
        EXPECT_EQ(staticFov(), c.radians) << c.degrees;
    }
}

TEST_F(MeshePlayers, StaticFieldOfViewWidensThePlayersView) {
    addPalette("pal");
    Layer32bpp& target = addLayer32("screen", 16, 16, 0);
    // At two radians the view scales x by cot(1): the ends land on screenX
    // -/+0.4, pixels 4.8 and 11.2.
    const float x = static_cast<float>(0.4 * 100.0 * std::tan(1.0));
    addMeshe("m", test::buildMeshe({{-x, 0, 0}, {x, 0, 0}}, {}, &material_, {{0, 1}}));
    SetFov setFov(parse("setFov constFloat 120"));
    MeshePlayerWireframe32bpp player(
        parse("meshePlayerWireframe32bpp screen pal m constVector3 0 0 100 constVector3 0 0 0 "
              "constFloat 1 constInt 32"));
    // Run after the player is built but before it draws, which shows that the angle is read at run
    // time. With one radian still in force the ends would land near screenX -/+1.14 and the line
    // would fill the whole row.
    setFov.run(0.0f);
    player.run(0.0f);
    expectPicture(target, 0x001F1F1F, 0,
                  [](int px, int py) { return py == 8 && px >= 5 && px <= 11; });
}

TEST_F(MeshePlayers, ObjectThatIsNotAMesheIsRefused) {
    addPalette("pal");
    addLayer32("screen", 16, 16, 0);
    // The palette's name stands where the mesh's belongs: the name exists, so it is the kind of
    // resource that gets refused, already in the constructor.
    EXPECT_THROW(MeshePlayerWireframe32bpp(
                     parse("meshePlayerWireframe32bpp screen pal pal constVector3 0 0 100 "
                           "constVector3 0 0 0 constFloat 1 constInt 32")),
                 error);
    EXPECT_NE(logText().find("Fatal: pal is a Palette, expected a Meshe"), std::string::npos)
        << logText();
}

}  // namespace
}  // namespace halvane
