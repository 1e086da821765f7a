#include "shell/Menus.h"
