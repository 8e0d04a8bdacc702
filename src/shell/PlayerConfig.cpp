/*
 * Holds the configuration and end flag that runPlayer() resets each run.
 */
#include "shell/PlayerConfig.h"

namespace halvane {

PlayerConfig playerConfig;
bool demoEnded = false;

}  // namespace halvane
