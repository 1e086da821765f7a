#include "console/NumberText.h"
