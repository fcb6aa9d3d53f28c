// The client's constant handler tables: by log-in state and message kind,
// and by packet type for the online state.
#pragma once

#include <array>
#include <initializer_list>
#include <utility>

#include "chat/client/chat_client.h"

constexpr uint32_t EC_PACKET_TYPE_COUNT = 78;  // type codes 0 to 77

struct CEClientTables {
  using MsgHandlerRow = std::array<CEClient::MSG_HANDLER, ECMSG_KIND_COUNT>;
  using MsgHandlerTable = std::array<MsgHandlerRow, EC_STATUS_COUNT>;
  static const MsgHandlerTable kMsgHandlers;
  static const CEClient::PACKET_HANDLER kPacketHandlers[EC_PACKET_TYPE_COUNT];

  // A chat content kind and its handler; a table ends with a null kind.
  struct ChatContentRow {
    const char* kind;
    CEClient::CONTENT_HANDLER handler;
  };
  // The chat kinds of one-to-one and group chats alike, compared exactly.
  static const ChatContentRow kChatKindHandlers[];
  // The notices of one-to-one chats, compared exactly.
  static const ChatContentRow kContactNoticeHandlers[];
  // The notices of group chats, compared ignoring case.
  static const ChatContentRow kGroupNoticeHandlers[];

 private:
  // A row answering OnInvalidStatus for every message kind but those handled.
  static constexpr MsgHandlerRow Handling(
      std::initializer_list<std::pair<uint32_t, CEClient::MSG_HANDLER>> handled) {
    MsgHandlerRow row{};
    row.fill(&CEClient::OnInvalidStatus);
    for (const auto& [kind, handler] : handled) row[kind] = handler;
    return row;
  }
};
