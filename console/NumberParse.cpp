#include "console/NumberParse.h"
