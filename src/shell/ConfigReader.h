#pragma once

#include <string>

#include "base/PlayerConfig.h"

namespace halvane {

// Reads config.txt (always from disk) into `config`: six value lines
// (hardwareWidth, hardwareHeight, windowHeight, windowTop, slotCount64K,
// screenSlotCount) then option lines COUNTERS, NOSOUND, LOWQUALITY and
// ARCHIVE name. Logs "Hardware resolution : " and "Window height : " after the
// fourth value. A missing file, a missing value line, an ARCHIVE line without
// a name or sizes that cannot work are logged naming the file and raise error.
void readConfig(const std::string& fileName, PlayerConfig& config);

// Largest accepted display side, and the largest pool the configuration may
// ask the layer memory manager to reserve.
inline constexpr int kMaxDisplaySide = 8192;
inline constexpr long long kMaxPoolBytes = 1LL << 30;

}  // namespace halvane
