// Log lines of the printer program: the class tag is the class name and the
// method is written as class, two colons and method.
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define PRINTER_LOG(level, cls, function, ...) __LogOutputA(level, cls, this, function, __LINE__, __VA_ARGS__)
