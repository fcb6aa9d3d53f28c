// Log lines of the main window: tag "CPelkCashierDlg", function named
// "CPelkCashierDlg::<function>".
#pragma once

#include "foundation/log/log_sink.h"

#define MAIN_DLG_LOG(level, function, ...) \
  __LogOutputA(level, L"CPelkCashierDlg", this, "CPelkCashierDlg::" function, __LINE__, __VA_ARGS__)
