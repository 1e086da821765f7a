#include "sight/ObservationEntry.h"
