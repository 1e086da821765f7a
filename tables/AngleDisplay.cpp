#include "tables/AngleDisplay.h"
