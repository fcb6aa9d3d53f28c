// Log lines of the bills and summaries: the class name as tag and the method
// written as class, two colons and method.
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define PRINT_CLASS_LOG(cls, level, function, ...) \
  __LogOutputA(level, cls, this, function, __LINE__, __VA_ARGS__)
