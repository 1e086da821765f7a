#include "sight/Intercept.h"
