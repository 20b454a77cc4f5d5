#include "core/shell/programinfo.h"
