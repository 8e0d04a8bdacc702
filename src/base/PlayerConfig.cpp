#include "base/PlayerConfig.h"

namespace halvane {

PlayerConfig playerConfig;

}  // namespace halvane
