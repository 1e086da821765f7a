#include "platform/KeyDecoder.h"
