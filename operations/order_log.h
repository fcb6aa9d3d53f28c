// Log lines of the order manager: the class tag "COrderManager" and the
// method written as class, two colons and method.
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define ORDER_LOG(level, function, ...) \
  __LogOutputA(level, L"COrderManager", this, function, __LINE__, __VA_ARGS__)
#define ORDER_SCOPE_LOG(name, function, ...) \
  CMethodLog name('i', L"COrderManager", this, function, __LINE__, __VA_ARGS__)
