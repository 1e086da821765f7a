#include "sight/Verification.h"
