// Log lines of the sync library. A display line goes out under the module tag
// "syncdisp": the sync windows show those to the user ('i' progress, 'e' failure).
#pragma once

#include "foundation/log/log_sink.h"

#define SYNC_LOG(level, cls, function, ...) __LogOutputA(level, cls, this, function, __LINE__, __VA_ARGS__)
#define SYNC_STATIC_LOG(level, cls, function, ...) \
  __LogOutputA(level, cls, nullptr, function, __LINE__, __VA_ARGS__)
#define SYNC_DISPLAY(level, function, ...) \
  __LogOutputA(level, L"syncdisp", this, function, __LINE__, __VA_ARGS__)
#define SYNC_STATIC_DISPLAY(level, function, ...) \
  __LogOutputA(level, L"syncdisp", nullptr, function, __LINE__, __VA_ARGS__)
