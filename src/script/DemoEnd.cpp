#include "script/DemoEnd.h"

namespace halvane {

bool demoEnded = false;

}  // namespace halvane
