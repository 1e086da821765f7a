#include "sight/WorkForm.h"
