#include "tables/TablePages.h"
