#pragma once

// A pixels header that reaches up into the script layer: the layer check
// must refuse this tree.
#include "script/Component.h"
