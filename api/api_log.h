// Log lines of the API server: the class column names the class that logs.
#pragma once

#include "foundation/framework/log_manager.h"

#define PELK_API_LOG(level, cls, function, ...) \
  __LogOutputA(level, cls, this, function, __LINE__, __VA_ARGS__)
#define PELK_API_LOG_STATIC(level, cls, function, ...) \
  __LogOutputA(level, cls, nullptr, function, __LINE__, __VA_ARGS__)
