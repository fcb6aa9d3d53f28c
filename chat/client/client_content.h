// What the receive handlers share: filling the part every chat record has,
// cutting received texts and bytes to their record fields, and decoding a
// chat's content so that nothing the peer sent can end the control thread.
#pragma once

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "chat/chat_packets.h"
#include "chat/client/client_events.h"
#include "chat/client/client_log.h"
#include "chat/client/client_text.h"

// Texts of chats and custom binary data kept in a record.
constexpr size_t EC_MAX_CHAT_TEXT = 7462;
// Embedded bytes kept in a file record.
constexpr size_t EC_MAX_EMBEDDED = 6000;

// Copies at most limit bytes (and at most the buffer's size less one) and a terminator.
template <size_t N>
void EcCopyCut(char (&buffer)[N], const std::string& text, size_t limit) {
  EcCopy(buffer, text.substr(0, std::min(limit, text.size())));
}

// The chat part: GUID, sender, receiver, receiver kind, send time.
inline void EcFillChatPart(tagECCHATMSG& record, const CECPChat& chat, uint32_t receiverKind) {
  EcCopy(record.guid, chat.m_messageId);
  EcCopy(record.sender, chat.m_sender);
  EcCopy(record.receiver, chat.m_receiver);
  record.receiverKind = receiverKind;
  record.sendTime = chat.m_sendTime;
}

// A list answer's record: code, text, then total, offset and count in the
// order the answer returns them, and the list; the rest zero.
template <class Record, class Answer>
void EcFillListAnswer(Record& record, const Answer& answer) {
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  record.total = answer.m_listInfo1;
  record.offset = answer.m_listInfo2;
  record.count = answer.m_listInfo3;
  EcCopy(record.list, answer.m_list);
}

// Decodes a content from the chat. A content that does not decode (a short or
// oversized binary part, a JSON member of the wrong kind) is logged and left
// empty, as a text that does not parse leaves it.
template <class T>
void EcDecodeContent(const void* client, T& content, CECPChat& chat) {
  const uint8_t format = content.m_contentFormat;
  try {
    content.Decode(&chat);
  } catch (...) {
    EC_LOG('e', "CEClient", client, "CEClient::DecodeContent", "invalid content:type=%s",
           chat.m_typeWord.c_str());
    content = T();
    content.m_contentFormat = format;
  }
}
