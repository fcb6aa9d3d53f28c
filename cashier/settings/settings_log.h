// Log lines of the settings window and its pages, tagged with the class that writes them.
#pragma once

#include "foundation/framework/log_manager.h"

#define SETTINGS_LOG(level, tag, function, ...) \
  __LogOutputA(level, tag, this, function, __LINE__, __VA_ARGS__)
