// The fix's sailings are the core's one rhumb-line sailing
// (nav/sailings/RhumbLine.h): runAlong, trackBetween and Track.
#pragma once

#include "nav/sailings/RhumbLine.h"
