#pragma once

#include <string>

namespace halvane {

// The configuration read from config.txt; all zero/false before reading.
struct PlayerConfig {
    int hardwareWidth = 0;
    int hardwareHeight = 0;
    int windowHeight = 0;
    int windowTop = 0;
    int slotCount64K = 0;
    int screenSlotCount = 0;
    bool showCounters = false;
    bool noSound = false;
    bool lowQuality = false;
    bool useArchive = false;
    std::string archiveName;
};

// The one global configuration.
extern PlayerConfig playerConfig;

}  // namespace halvane
