// Log lines of the table dialogs: the tag is the dialog's class name and the
// function is written as class, two colons and method.
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define ROOM_DLG_LOG(level, cls, function, ...) \
  __LogOutputA(level, L"" cls, this, cls "::" function, __LINE__, __VA_ARGS__)
#define ROOM_DLG_SCOPE(name, cls, function, ...) \
  CMethodLog name('i', L"" cls, this, cls "::" function, __LINE__, __VA_ARGS__)
// The same outside a dialog's members.
#define ROOM_DLG_LOG_STATIC(level, cls, function, ...) \
  __LogOutputA(level, L"" cls, nullptr, cls "::" function, __LINE__, __VA_ARGS__)
