#include "platform/CursesTerminal.h"
