// Log lines of the chat client library: the runtime's logger, module "chatlib".
#pragma once

#include "runtime/zul_log.h"

#define EC_LOG_MODULE "chatlib"

// One line of object `obj` of class `cls` in function `fn`.
#define EC_LOG(level, cls, obj, fn, ...) \
  zul_log_output(level, EC_LOG_MODULE, cls, obj, fn, __LINE__, __VA_ARGS__)
// An entry line now and an "OUT" line when the scope ends.
#define EC_TRACE(cls, obj, fn, ...) \
  CZulMethodLog ec_trace_('i', EC_LOG_MODULE, cls, obj, fn, __LINE__, __VA_ARGS__)
