// Receiving chats: every chat is acknowledged first, then its content kind
// selects the record and event. Also the chat receipts and the offline-chat
// list answer.
#include <string.h>
#include <strings.h>

#include "chat/chat_packets.h"
#include "chat/client/chat_client.h"
#include "chat/client/client_content.h"
#include "chat/client/client_dispatch.h"
#include "chat/client/client_log.h"
#include "chat/file_content.h"
#include "chat/notice_contents.h"
#include "chat/system_content.h"

namespace {

// Turns a received chat into one event for the application. The packet is decoded, a receipt is
// sent, and the chat's type word is looked up first in the table of chat kinds and then in the
// notice table for one-to-one or group chats; a word found in neither goes to the custom handler.
// The handler decodes the content where it has a structure of its own, copies it into a zeroed
// record and raises the event. Chat receipts and the offline-chat answer skip the lookup and go
// straight from packet to record.
constexpr const char* kClass = "CEClient";
// These two values reach the application as receiverKind in the chat records, so changing them
// changes what it reads.
constexpr uint32_t kToPerson = 0;
constexpr uint32_t kToGroup = 1;

// The handler of the row whose kind is the chat's, or null.
CEClient::CONTENT_HANDLER FindContentHandler(const CEClientTables::ChatContentRow* rows,
                                             const std::string& kind, bool ignoreCase) {
  // The row with a null kind is the only end mark, so every table passed in must keep it last.
  for (const auto* row = rows; row->kind != nullptr; ++row) {
    // With ignoreCase "GRPCHG" finds the "grpchg" row; without it "Text" does not match "text",
    // and such a chat ends up in the custom handler.
    if (ignoreCase ? strcasecmp(kind.c_str(), row->kind) == 0 : kind == row->kind) return row->handler;
  }
  return nullptr;
}

}  // namespace

// No row in the tables of a chat: a custom message.
const CEClientTables::ChatContentRow CEClientTables::kChatKindHandlers[] = {
    {"text", &CEClient::OnRecvUserChatText},
    {"image", &CEClient::OnRecvUserChatFile},
    {"audio", &CEClient::OnRecvUserChatFile},
    {"video", &CEClient::OnRecvUserChatFile},
    {"file", &CEClient::OnRecvUserChatFile},
    {"system", &CEClient::OnRecvUserChatSystem},
    {nullptr, nullptr},
};

// Searched for one-to-one chats only. The same words in a group chat match no row there and are
// delivered as custom messages.
const CEClientTables::ChatContentRow CEClientTables::kContactNoticeHandlers[] = {
    {"acq", &CEClient::OnRecvAddContactReq},
    {"becn", &CEClient::OnRecvBecomeContact},
    {"racn", &CEClient::OnRecvRefuseAddContact},
    {"neword", &CEClient::OnRecvNewOrder},
    {nullptr, nullptr},
};

// Searched for group chats only, and without regard to case, unlike the other two tables.
const CEClientTables::ChatContentRow CEClientTables::kGroupNoticeHandlers[] = {
    {"grpchg", &CEClient::OnRecvGroupChanged},        {"jngrpn", &CEClient::OnRecvJoinGroupNotify},
    {"qtgrpn", &CEClient::OnRecvQuitGroupNotify},     {"gga", &CEClient::OnRecvGiveGroupAdmin},
    {"grpmchg", &CEClient::OnRecvGroupMemberChanged}, {nullptr, nullptr},
};

// The receipt repeats the chat's sequence and GUID with a fixed result, so it reports that the
// chat arrived, not that its content could be read.
void CEClient::CtrlSendChatReceipt(uint32_t sequence, const std::string& guid) {
  CECPChatReceipt receipt(guid.c_str(), sequence, 0, "SUCCESS");
  CtrlSend(receipt);
}

void CEClient::online_onChat(const _ECPACKET* packet) {
  // A chat that does not decode throws to online_recvPacket: no receipt, no event.
  CECPChat chat;
  chat.Decode(packet);
  EC_TRACE(kClass, this, "CEClient::online_onChat", "guid=%s,from=%s,type=%s", chat.m_messageId.c_str(),
           chat.m_sender.c_str(), chat.m_typeWord.c_str());
  // Sent before the handler runs: a content that fails to decode is caught in EcDecodeContent, and
  // its chat has been acknowledged all the same.
  CtrlSendChatReceipt(chat.m_sequence, chat.m_messageId);
  CONTENT_HANDLER handler = FindContentHandler(CEClientTables::kChatKindHandlers, chat.m_typeWord, false);
  if (handler == nullptr)
    handler = FindContentHandler(CEClientTables::kContactNoticeHandlers, chat.m_typeWord, false);
  // Guarantees a handler for the call below, whatever word the peer sent.
  if (handler == nullptr) handler = &CEClient::OnRecvUserChatCustom;
  (this->*handler)(chat, kToPerson);
}

void CEClient::online_onGroupChat(const _ECPACKET* packet) {
  // The handlers take it as a CECPChat&, so one set serves both kinds of chat and receiverKind
  // tells them apart.
  CECPGroupChat chat;
  chat.Decode(packet);
  EC_TRACE(kClass, this, "CEClient::online_onGroupChat", "guid=%s,from=%s,group=%s,type=%s",
           chat.m_messageId.c_str(), chat.m_sender.c_str(), chat.m_receiver.c_str(), chat.m_typeWord.c_str());
  CtrlSendChatReceipt(chat.m_sequence, chat.m_messageId);
  CONTENT_HANDLER handler = FindContentHandler(CEClientTables::kChatKindHandlers, chat.m_typeWord, false);
  if (handler == nullptr)
    handler = FindContentHandler(CEClientTables::kGroupNoticeHandlers, chat.m_typeWord, true);
  if (handler == nullptr) handler = &CEClient::OnRecvUserChatCustom;
  (this->*handler)(chat, kToGroup);
}

void CEClient::OnRecvUserChatText(CECPChat& chat, uint32_t receiverKind) {
  tagECTEXTMSG record;
  memset(&record, 0, sizeof(record));
  EcFillChatPart(record, chat, receiverKind);
  // The limit counts bytes, not characters, and is the one QueueText enforces when sending.
  EcCopyCut(record.content, chat.m_content, EC_MAX_CHAT_TEXT);
  RaiseEvent(EC_EVENT_TEXT_MESSAGE, &record, sizeof(record));
}

void CEClient::OnRecvUserChatFile(CECPChat& chat, uint32_t receiverKind) {
  // The content takes the chat's own format, which the sender chose, so that Decode reads it the
  // way it was written.
  CECPChatFile content(chat.m_contentFormat);
  // If decoding fails the event is still raised, with the chat part filled and the file fields
  // taken from a fresh content.
  EcDecodeContent(this, content, chat);
  EC_LOG('i', kClass, this, "CEClient::OnRecvUserChatFile", "content=%s", chat.m_content.c_str());
  EC_LOG('i', kClass, this, "CEClient::OnRecvUserChatFile", "duration=%u", content.m_duration);
  tagECFILEMSG record;
  memset(&record, 0, sizeof(record));
  EcFillChatPart(record, chat, receiverKind);
  // Four kinds share this handler, so the type word is what tells an image from an audio file in
  // the record.
  EcCopy(record.fileType, chat.m_typeWord);
  EcCopy(record.fileName, content.m_name);
  EcCopy(record.url, content.m_url);
  EcCopy(record.thumbUrl, content.m_thumb);
  EcCopy(record.title, content.m_title);
  record.fileSize = content.m_size;
  record.duration = content.m_duration;
  EcCopy(record.fileId, content.m_fid);
  EcCopy(record.provider, content.m_provider);
  // Bounds the copy to the limit for embedded bytes: a length of 7000 becomes 6000, one of 5000
  // stays. The result fits the 16-bit dataLength.
  const size_t length = std::min<size_t>(content.m_thumbLength, EC_MAX_EMBEDDED);
  memcpy(record.data, content.m_thumbData, length);
  record.dataLength = static_cast<uint16_t>(length);
  RaiseEvent(EC_EVENT_FILE_MESSAGE, &record, sizeof(record));
}

void CEClient::OnRecvUserChatSystem(CECPChat& chat, uint32_t receiverKind) {
  CECPChatSystem content;  // always XML, whatever the chat's format
  EcDecodeContent(this, content, chat);
  tagECSYSMSG record;
  memset(&record, 0, sizeof(record));
  EcFillChatPart(record, chat, receiverKind);
  record.level = content.m_level;
  record.sysCode = content.m_code;
  EcCopy(record.content, content.m_default);
  RaiseEvent(EC_EVENT_SYSTEM_MESSAGE, &record, sizeof(record));
}

void CEClient::OnRecvUserChatCustom(CECPChat& chat, uint32_t receiverKind) {
  tagECCUSTOMMSG record;
  memset(&record, 0, sizeof(record));
  EcFillChatPart(record, chat, receiverKind);
  // The custom type comes from m_subtype, which SendChat fills from the sender's custom type, and
  // not from the type word that led here.
  EcCopy(record.customType, chat.m_subtype);
  EcCopyCut(record.content, chat.m_content, EC_MAX_CHAT_TEXT);
  const size_t length = std::min<size_t>(chat.m_binaryLength, EC_MAX_CHAT_TEXT);
  memcpy(record.data, chat.m_binary, length);
  record.dataLength = static_cast<uint32_t>(length);
  RaiseEvent(EC_EVENT_CUSTOM_MESSAGE, &record, sizeof(record));
}

void CEClient::OnRecvNewOrder(CECPChat& chat, uint32_t /*receiverKind*/) {
  CECPChatNewOrder content;  // always XML
  EcDecodeContent(this, content, chat);
  tagECNEWORDERNOTIFY record;
  // No chat part is filled in: the event carries the order alone, without the chat's GUID or
  // sender.
  memset(&record, 0, sizeof(record));
  EcCopy(record.customerName, content.m_customerName);
  EcCopy(record.customerNumber, content.m_customerNumber);
  EcCopy(record.customerMobile, content.m_mobile);
  EcCopy(record.station, content.m_station);
  EcCopy(record.room, content.m_room);
  EcCopy(record.orderNumber, content.m_orderNumber);
  EcCopy(record.subject, content.m_subject);
  record.price = content.m_price;
  record.commitTime = content.m_commit;
  RaiseEvent(EC_EVENT_NEW_ORDER, &record, sizeof(record));
}

void CEClient::online_onChatReceipt(const _ECPACKET* packet) {
  CECPChatReceipt receipt;
  receipt.Decode(packet);
  tagECCHATRECEIPT record;
  memset(&record, 0, sizeof(record));
  record.code = receipt.m_code;
  EcCopy(record.text, receipt.m_message);
  // SendChat puts the caller's GUID in m_messageId, so the application can match this receipt to
  // the message it sent.
  EcCopy(record.guid, receipt.m_messageId);
  RaiseEvent(EC_EVENT_CHAT_RECEIPT, &record, sizeof(record));
}

void CEClient::online_onListOfflineChatAns(const _ECPACKET* packet) {
  CECPListOfflineChatsAns answer;
  answer.Decode(packet);
  tagECLISTOFFLINECHATANS record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  record.total = answer.m_total;
  record.offset = answer.m_offset;
  // The answer gives only numbers: count is how many it returned, next to total and offset.
  record.count = answer.m_returned;
  RaiseEvent(EC_EVENT_LIST_OFFLINE_CHAT_ANS, &record, sizeof(record));
}
