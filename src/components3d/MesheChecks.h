#pragma once

// Creation-time checks of the polygon mesh players: a z-buffer of another
// size than the target, and materials that lack what their type draws from.

#include "components/ComponentParameters.h"
#include "pixels/Zbuffer.h"

namespace halvane {

class Meshe;
class Sequencer;
class TextParser;

// A Meshe or MesheMaterial symbol, after reportUndrawableFaces.
Meshe* readCheckedMeshe(const Sequencer& sequencer, const char* component, TextParser& parser,
                        const Layer& target, bool eightBit);
// A Zbuffer symbol, refused (rejectParameters) when its size differs from
// the target's: its entries are found with the target's pixel offsets.
Zbuffer* readZbufferOfTarget(const Sequencer& sequencer, const char* component, TextParser& parser,
                             const char* targetName, const Layer& target);

// Logs one line per kind of face the player cannot draw as its material
// says: a texture32bpp material without a 256 x 256 map32bpp, a
// textureAnysize32bpp one without map32bpp, a dualTexture8bpp one without
// its 256 x 256 maps and look-up table, a texture8bpp one on an 8-bit target
// without a 256 x 256 map8bpp (those faces are left out), and a flatPattern
// pattern of another size than the target (only the flat colour is drawn).
void reportUndrawableFaces(const Sequencer& sequencer, const char* component, const char* meshName,
                           const Meshe& mesh, const Layer& target, bool eightBit);

}  // namespace halvane
