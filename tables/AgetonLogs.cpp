#include "tables/AgetonLogs.h"
