#include "sight/AgetonSolution.h"
