// Log lines of the order-entry view: tag "CDlgOrderMain", function named
// "CDlgOrderMain::<function>".
#pragma once

#include "foundation/log/log_sink.h"

#define ORDER_MAIN_LOG(level, function, ...) \
  __LogOutputA(level, L"CDlgOrderMain", this, "CDlgOrderMain::" function, __LINE__, __VA_ARGS__)
