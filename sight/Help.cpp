#include "sight/Help.h"
