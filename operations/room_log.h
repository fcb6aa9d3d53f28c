// Log lines of the room manager: the class tag "CRoomManager" and the method
// written as class, two colons and method.
#pragma once

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

#define ROOM_LOG(level, function, ...) \
  __LogOutputA(level, L"CRoomManager", this, function, __LINE__, __VA_ARGS__)
#define ROOM_SCOPE_LOG(name, function, ...) \
  CMethodLog name('i', L"CRoomManager", this, function, __LINE__, __VA_ARGS__)
