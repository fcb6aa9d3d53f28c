// Log lines of the print objects: the class tag "CPrintObject" and the method
// written as class, two colons and method.
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define PRINT_OBJECT_LOG(level, function, ...) \
  __LogOutputA(level, L"CPrintObject", this, function, __LINE__, __VA_ARGS__)
