/*
 * Lists the sound components a script can name, pairing each type with its keyword, its argument
 * list and a French description.
 */
#include "sound/SoundKinds.h"

#include "sound/FadeVolume.h"
#include "sound/PlayModule.h"
#include "sound/PlayMp3.h"

namespace halvane {

std::span<const BuiltinKind> soundKinds() {
    static constexpr BuiltinKind kKinds[] = {
        builtinKind<FadeVolume>("fadeVolume", "(float)begin (float)end",
                                "fait varier le volume général du module en cours"),
        builtinKind<PlayModule>("playModule", "filename startPosition timeOffset",
                                "joue un module à partir d'un numéro d'ordre"),
        builtinKind<PlayMp3>("playMp3", "filename startTime timeOffset",
                             "joue un flux audio compressé à partir d'un temps donné"),
    };
    // The span only points at the table, which is static and so outlives the call.
    return kKinds;
}

}  // namespace halvane
