#include "tables/Lookups.h"
