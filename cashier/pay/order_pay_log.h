// The pay view's log lines: tag "CDlgOrderPay", function named
// "CDlgOrderPay::<function>".
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define PAY_LOG(level, function, ...) \
  __LogOutputA(level, L"CDlgOrderPay", this, "CDlgOrderPay::" function, __LINE__, __VA_ARGS__)
// Entry and "OUT" lines of one method.
#define PAY_SCOPE(function, ...) \
  CMethodLog payScope_('i', L"CDlgOrderPay", this, "CDlgOrderPay::" function, __LINE__, __VA_ARGS__)
