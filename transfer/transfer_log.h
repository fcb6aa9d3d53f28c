// Log lines of the transfer library: class column, this object, function.
#pragma once

#include "foundation/log/log_sink.h"

#define PELK_FT_LOG(level, cls, function, ...) __LogOutputA(level, cls, this, function, __LINE__, __VA_ARGS__)
