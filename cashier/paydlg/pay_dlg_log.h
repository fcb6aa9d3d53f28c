// The pay dialogs' log lines: tag and function prefix are the class's name
// ("CDlgPayBase", "CDlgCashPay", ...), as in the rest of the till.
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define PAYDLG_LOG(level, cls, function, ...) \
  __LogOutputA(level, L"" cls, this, cls "::" function, __LINE__, __VA_ARGS__)
