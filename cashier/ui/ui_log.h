// Log lines of the till's UI layer: single lines and method entry and exit
// lines, tagged with the class that writes them.
#pragma once

#include "foundation/framework/log_manager.h"

#define UI_LOG(level, tag, function, ...) __LogOutputA(level, tag, this, function, __LINE__, __VA_ARGS__)
#define UI_METHOD_LOG(tag, function, ...) \
  CMethodLog methodLog_('i', tag, this, function, __LINE__, __VA_ARGS__)
