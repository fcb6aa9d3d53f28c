// Log lines of the print manager: the class tag "CPrintManager" and the method
// written as class, two colons and method.
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define PRINT_MANAGER_LOG(level, function, ...) \
  __LogOutputA(level, L"CPrintManager", this, function, __LINE__, __VA_ARGS__)
#define PRINT_MANAGER_SCOPE_LOG(name, function, ...) \
  CMethodLog name('i', L"CPrintManager", this, function, __LINE__, __VA_ARGS__)
// For helpers without an object.
#define PRINT_MANAGER_LOG0(level, function, ...) \
  __LogOutputA(level, L"CPrintManager", nullptr, function, __LINE__, __VA_ARGS__)
