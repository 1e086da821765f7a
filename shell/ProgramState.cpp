#include "shell/ProgramState.h"
