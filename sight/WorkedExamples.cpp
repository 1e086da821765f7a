#include "sight/WorkedExamples.h"
