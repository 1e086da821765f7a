#include "tables/LogRounding.h"
