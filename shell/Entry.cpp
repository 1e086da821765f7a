#include "shell/Entry.h"
