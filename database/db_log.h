// Log calls of the database layer: every line goes to the logging library's
// default module (empty module name).
#pragma once

#include "foundation/log/qvlog.h"

#define QVDB_LOG(level, cls, object, function, ...) \
  __LogOutputT(level, L"", cls, object, function, __LINE__, __VA_ARGS__)

#define QVDB_METHOD_LOG(name, level, cls, object, function, ...) \
  CMethodLog name(level, L"", cls, object, function, __LINE__, __VA_ARGS__)
