// The client's constant handler tables: by log-in state and message kind,
// and by packet type for the online state.
#pragma once

#include "chat/client/chat_client.h"

constexpr uint32_t EC_PACKET_TYPE_COUNT = 78;  // type codes 0 to 77

struct CEClientTables {
  static const CEClient::MSG_HANDLER kMsgHandlers[EC_STATUS_COUNT][ECMSG_KIND_COUNT];
  static const CEClient::PACKET_HANDLER kPacketHandlers[EC_PACKET_TYPE_COUNT];

  // A chat content kind and its handler; a table ends with a null kind.
  struct ChatContentRow {
    const char* kind;
    CEClient::CONTENT_HANDLER handler;
  };
  static const ChatContentRow kChatContentHandlers[];
  static const ChatContentRow kGroupChatHandlers[];
  static const ChatContentRow kGroupNoticeHandlers[];
};
