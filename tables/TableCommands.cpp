#include "tables/TableCommands.h"
