#pragma once

#include "ModFile.h"

namespace modgen {

// The bundled demo's music: samples synthesised here and a one-minute song in
// A minor at 125 BPM (Am F C G), four-on-the-floor kick, off-beat hats,
// a plucked bass, a lead melody and an arpeggio break.
ModSong makeDemoSong();

}  // namespace modgen
