// Log lines of the table actions: tag "CRoomActions", function named
// "CRoomActions::<function>".
#pragma once

#include <string>

#include "foundation/framework/log_manager.h"
#include "foundation/log/log_sink.h"

inline constexpr wchar_t kRoomActionTag[] = L"CRoomActions";

#define ROOM_ACTION_LOG(level, function, ...) \
  __LogOutputA(level, kRoomActionTag, this, "CRoomActions::" function, __LINE__, __VA_ARGS__)
// Entry and "OUT" lines of one method.
#define ROOM_ACTION_SCOPE(function, ...) \
  CMethodLog roomActionScope_('i', kRoomActionTag, this, "CRoomActions::" function, __LINE__, __VA_ARGS__)
