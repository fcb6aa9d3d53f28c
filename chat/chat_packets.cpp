/*
 * Builds, copies, encodes and decodes the chat packets, their receipt and the offline chat list. A
 * chat is filled either from plain text or from a content object, which is encoded first and then
 * hands over its text and binary part. The binary part lives in a fixed array, and m_binaryLength
 * says how much of it counts. The setters shorten data that is too long, while decoding refuses
 * it.
 */
#include "chat/chat_packets.h"

#include <algorithm>
#include <cstring>

#include "chat/chat_content.h"
#include "chat/packet_types.h"

CECPChat::CECPChat() {
  m_type = ECP_TYPE_CHAT;
  std::memset(m_binary, 0, sizeof(m_binary));
}

// Copying is written by hand, so a new field must also be added to CopyFields; otherwise copies
// silently keep its default value.
CECPChat::CECPChat(const CECPChat& src) : CECPacket(src) { CopyFields(src); }

CECPChat& CECPChat::operator=(const CECPChat& src) {
  // Copying onto itself is skipped because memcpy must not be given overlapping memory.
  if (this != &src) {
    CECPacket::operator=(src);
    CopyFields(src);
  }
  return *this;
}

void CECPChat::CopyFields(const CECPChat& src) {
  m_messageId = src.m_messageId;
  m_sender = src.m_sender;
  m_receiver = src.m_receiver;
  m_typeWord = src.m_typeWord;
  m_subtype = src.m_subtype;
  m_mimeType = src.m_mimeType;
  m_sendTime = src.m_sendTime;
  m_content = src.m_content;
  m_contentFormat = src.m_contentFormat;
  m_flag = src.m_flag;
  m_binaryLength = src.m_binaryLength;
  std::memcpy(m_binary, src.m_binary, sizeof(m_binary));
}

void CECPChat::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_messageId);
  codec.PutString(m_sender);
  codec.PutString(m_receiver);
  codec.PutString(m_typeWord);
  codec.PutString(m_subtype);
  codec.PutString(m_mimeType);
  codec.PutUInt32(m_sendTime);
  codec.PutString(m_content);
  codec.PutUInt8(m_contentFormat);
  codec.PutUInt8(m_flag);
  // The length goes before the bytes because DoDecode needs it to know how many to take.
  codec.PutUInt16(m_binaryLength);
  codec.PutBytes(m_binary, m_binaryLength);
}

void CECPChat::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_messageId);
  codec.GetString(m_sender);
  codec.GetString(m_receiver);
  codec.GetString(m_typeWord);
  codec.GetString(m_subtype);
  codec.GetString(m_mimeType);
  m_sendTime = codec.GetUInt32();
  codec.GetString(m_content);
  m_contentFormat = codec.GetUInt8();
  m_flag = codec.GetUInt8();
  uint16_t length = codec.GetUInt16();
  // Checked before GetBytes, since m_binary has room for 7462 bytes: a length of 7463 throws here
  // and nothing is written past the array. The fields read above have already been replaced by
  // then, while m_binary and m_binaryLength keep their old values.
  if (length > ECP_MAX_BINARY) throw ECP_UNDERFLOW;  // more than a chat carries: malformed
  codec.GetBytes(m_binary, length);
  m_binaryLength = length;
}

void CECPChat::SetContent(const char* text) {
  // strnlen stops at the limit, so a text of 10000 bytes keeps its first 7462. Null gives an empty
  // content.
  size_t n = text ? strnlen(text, ECP_MAX_BINARY) : 0;
  m_content.assign(text ? text : "", n);
}

void CECPChat::SetContent(CECPChatContent& content) {
  // Encode must run first, as it is what fills the text and binary part taken below. The base
  // class's Encode does nothing, so a plain content is taken as it stands.
  content.Encode();
  m_content = content.m_content;
  SetBinaryData(content.m_binary, content.m_binaryLength);
}

void CECPChat::SetTextContent(CECPChatTextContent& content) {
  // A text content starts at format 0 by default and a chat at 2 (JSON), so without this line the
  // text could be written in a form that the chat's own format field contradicts.
  content.m_contentFormat = m_contentFormat;
  SetContent(content);
}

void CECPChat::SetBinaryData(const void* data, size_t length) {
  // Null data counts as length 0, which clears the binary part by its length alone; old bytes stay
  // in the array but are not encoded. The limit of 7462 also keeps the cast to 16 bits below
  // lossless.
  length = data ? std::min(length, ECP_MAX_BINARY) : 0;
  if (length) std::memcpy(m_binary, data, length);
  m_binaryLength = static_cast<uint16_t>(length);
}

// The chat constructor has already set the single chat type; this replaces it. Fields and layout
// are inherited unchanged.
CECPGroupChat::CECPGroupChat() { m_type = ECP_TYPE_GROUP_CHAT; }

CECPChatReceipt::CECPChatReceipt() { m_type = ECP_TYPE_CHAT_RECEIPT; }

CECPChatReceipt::CECPChatReceipt(const char* messageId, uint32_t requestSequence, uint32_t code,
                                 const char* message)
    : CECPResponse(ECP_TYPE_CHAT_RECEIPT, requestSequence, code, message),
      m_messageId(messageId ? messageId : "") {}

void CECPChatReceipt::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_messageId);
}

void CECPChatReceipt::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_messageId);
}

CECPListOfflineChatsReq::CECPListOfflineChatsReq() { m_type = ECP_TYPE_LIST_OFFLINE_CHATS_REQ; }

CECPListOfflineChatsReq::CECPListOfflineChatsReq(uint32_t first, uint32_t second)
    : m_arg1(first), m_arg2(second) {
  m_type = ECP_TYPE_LIST_OFFLINE_CHATS_REQ;
}

void CECPListOfflineChatsReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutUInt32(m_arg1);
  codec.PutUInt32(m_arg2);
}

void CECPListOfflineChatsReq::DoDecode(CQVPacketCodec& codec) {
  m_arg1 = codec.GetUInt32();
  m_arg2 = codec.GetUInt32();
}

CECPListOfflineChatsAns::CECPListOfflineChatsAns() { m_type = ECP_TYPE_LIST_OFFLINE_CHATS_ANS; }

CECPListOfflineChatsAns::CECPListOfflineChatsAns(uint32_t requestSequence, uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_LIST_OFFLINE_CHATS_ANS, requestSequence, code, message) {}

// The three counts are written even in a failure answer, where they are 0 unless set, so the
// layout does not depend on the code.
void CECPListOfflineChatsAns::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutUInt32(m_total);
  codec.PutUInt32(m_offset);
  codec.PutUInt32(m_returned);
}

void CECPListOfflineChatsAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  m_total = codec.GetUInt32();
  m_offset = codec.GetUInt32();
  m_returned = codec.GetUInt32();
}
