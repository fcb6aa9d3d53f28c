// Sending chats: the caller's checks and queued message, then the chat packet
// built and sent by the control thread; and the offline-chat list request.
#include <string.h>
#include <time.h>

#include "chat/chat_packets.h"
#include "chat/client/chat_client.h"
#include "chat/client/client_content.h"
#include "chat/client/client_log.h"
#include "chat/client/client_request_messages.h"
#include "chat/client/client_text.h"
#include "chat/file_content.h"

namespace {

// Sending runs in two stages joined by a CECMsgChat. The public methods check the caller's data
// and post the message under a kind for one-to-one or group chats. On the control thread
// online_chat or online_groupChat passes the block to SendChat, which builds the matching packet
// and sends it. Text, file and custom messages share this path and differ only in how they fill
// the message. The offline-chat list request follows the same two stages with a message of its
// own.
constexpr const char* kClass = "CEClient";
constexpr const char* kTextMime = "text/plain";

// The comparison is exact, so "Image" is refused, and the argument must not be null. These are the
// words kChatKindHandlers maps to the file handler, so a new file kind has to be added in both
// places.
bool IsFileType(const char* type) {
  for (const char* known : {"image", "audio", "video", "file"}) {
    if (strcmp(type, known) == 0) return true;
  }
  return false;
}

}  // namespace

// Shared by one-to-one and group texts: kind decides which online_ method picks the message up,
// and function only names the caller in the log.
uint32_t CEClient::QueueText(uint32_t kind, const char* function, const char* guid, const char* receiver,
                             const char* text, uint8_t option) {
  // Null has to be ruled out before strlen reads the text.
  if (zul_is_empty_str(guid) || zul_is_empty_str(receiver) || zul_is_empty_str(text)) return 6;
  // Measured in bytes: 7462 pass and 7463 are refused, so multi-byte characters lower the number
  // of characters allowed.
  if (strlen(text) > EC_MAX_CHAT_TEXT) {
    EC_LOG('e', kClass, this, function, "chat content exceed max length:limit %d bytes",
           static_cast<int>(EC_MAX_CHAT_TEXT));
    return 6;
  }
  CECMsgChat msg(kind);
  msg.m_guid = guid;
  msg.m_receiver = receiver;
  msg.m_contentKind = "text";
  msg.m_mimeType = kTextMime;
  msg.m_content = text;
  // Travels as the packet's m_flag, set in SendChat.
  msg.m_option = option;
  return PostMsg(msg);
}

uint32_t CEClient::SendTextMessage(const char* guid, const char* receiver, const char* text, uint8_t option) {
  EC_TRACE(kClass, this, "CEClient::SendTextMessage", "guid=%s,to=%s,option=%d", EcText(guid),
           EcText(receiver), option);
  return QueueText(ECMSG_CHAT, "CEClient::SendTextMessage", guid, receiver, text, option);
}

uint32_t CEClient::SendGroupTextMessage(const char* guid, const char* group, const char* text) {
  EC_TRACE(kClass, this, "CEClient::SendGroupTextMessage", "guid=%s,group=%s", EcText(guid), EcText(group));
  // The group call has no option parameter, so it passes 0.
  return QueueText(ECMSG_GROUP_CHAT, "CEClient::SendGroupTextMessage", guid, group, text, 0);
}

uint32_t CEClient::QueueFile(uint32_t kind, const char* function, const tagECSENDFILEMSG* message) {
  if (message == nullptr) return 6;
  EC_LOG('i', kClass, this, function, "file size=%llu,duration=%u",
         static_cast<unsigned long long>(message->fileSize), message->duration);
  if (zul_is_empty_str(message->pszGuid) || zul_is_empty_str(message->pszReceiver)) return 6;
  // The type is the chat's content kind: without one the chat would have none.
  if (message->pszFileType == nullptr) return 6;
  // Runs after the null test because IsFileType hands the pointer to strcmp.
  if (!IsFileType(message->pszFileType)) {
    EC_LOG('e', kClass, this, function, "file msg type is invalid:%s", message->pszFileType);
    return 6;
  }
  CECMsgChat msg(kind);
  msg.m_guid = message->pszGuid;
  msg.m_receiver = message->pszReceiver;
  msg.m_contentKind = message->pszFileType;
  msg.m_mimeType = kTextMime;
  // Built with the message's format, which SendChat also writes into the packet, so the receiver
  // decodes with the format used here.
  CECPChatFile content(msg.m_format, message->pszFileName, message->pszUrl, message->pszThumbUrl,
                       message->pszTitle, "", message->fileSize, message->duration, message->pszFileId,
                       message->pszProvider);
  // More than 6000 bytes are refused by the content: the chat goes without them.
  if (message->dataLength != 0 && message->pData != nullptr)
    content.SetThumbData(message->pData, message->dataLength);
  // Must follow SetThumbData and come before the two copies below, which take the finished text
  // and bytes out of the content.
  content.Encode();
  msg.m_content = content.m_content;
  // The explicit length keeps zero bytes inside the binary data.
  msg.m_binary.assign(reinterpret_cast<const char*>(content.m_binary), content.m_binaryLength);
  return PostMsg(msg);
}

uint32_t CEClient::SendFileMessage(tagECSENDFILEMSG* message) {
  EC_TRACE(kClass, this, "CEClient::SendFileMessage", "");
  return QueueFile(ECMSG_CHAT, "CEClient::SendFileMessage", message);
}

uint32_t CEClient::SendGroupFileMessage(tagECSENDFILEMSG* message) {
  EC_TRACE(kClass, this, "CEClient::SendGroupFileMessage", "");
  return QueueFile(ECMSG_GROUP_CHAT, "CEClient::SendGroupFileMessage", message);
}

uint32_t CEClient::SendCustomMessage(tagECSENDCUSTOMMSG* message) {
  EC_TRACE(kClass, this, "CEClient::SendCustomMessage", "");
  if (message == nullptr) return 6;
  if (zul_is_empty_str(message->pszGuid) || zul_is_empty_str(message->pszReceiver)) return 6;
  // A pointer with length 0, or a length with a null pointer, counts as no binary data and is not
  // an error.
  const bool hasBinary = message->pData != nullptr && message->dataLength != 0;
  // The chat packet and the receiver's record hold no more.
  if (hasBinary && message->dataLength > ECP_MAX_BINARY) {
    EC_LOG('e', kClass, this, "CEClient::SendCustomMessage", "binary exceed max length:limit %d bytes",
           static_cast<int>(ECP_MAX_BINARY));
    return 6;
  }
  CECMsgChat msg(ECMSG_CHAT);
  msg.m_guid = message->pszGuid;
  msg.m_receiver = message->pszReceiver;
  msg.m_contentKind = "custom";
  // Custom type, MIME type and content are optional: a null goes through EcText instead of being
  // refused.
  msg.m_customType = EcText(message->pszCustomType);
  msg.m_mimeType = EcText(message->pszMimeType);
  msg.m_content = EcText(message->pszContent);
  if (hasBinary) msg.m_binary.assign(reinterpret_cast<const char*>(message->pData), message->dataLength);
  return PostMsg(msg);
}

uint32_t CEClient::ListOfflineChats(uint32_t first, uint32_t offset) {
  EC_TRACE(kClass, this, "CEClient::ListOfflineChats", "first=%u,offset=%u", first, offset);
  // Neither number is checked here; both travel unchanged into the request packet.
  CECMsgListReq msg(ECMSG_LIST_OFFLINE_CHATS_REQ);
  msg.m_first = first;
  msg.m_offset = offset;
  return PostMsg(msg);
}

void CEClient::SendChat(CZulMsg* block, bool group) {
  // The kind must be the one the message was posted under, hence the choice by group.
  CECMsgChat msg(group ? ECMSG_GROUP_CHAT : ECMSG_CHAT);
  if (!msg.Read(*block)) return;
  CECPGroupChat groupChat;
  CECPChat oneToOne;
  // A reference to the base, not a copy: the fields are filled by the same lines for both kinds,
  // while CtrlSend still receives the complete group packet when group is set.
  CECPChat& chat = group ? groupChat : oneToOne;
  chat.m_messageId = msg.m_guid;
  chat.m_sender = m_number;
  chat.m_receiver = msg.m_receiver;
  chat.m_typeWord = msg.m_contentKind;
  chat.m_subtype = msg.m_customType;
  chat.m_mimeType = msg.m_mimeType;
  chat.m_contentFormat = msg.m_format;
  chat.m_flag = msg.m_option;
  chat.SetContent(msg.m_content.c_str());
  // The binary part goes with its size, while the text above goes as a C string and so ends at its
  // first zero byte.
  chat.SetBinaryData(msg.m_binary.data(), msg.m_binary.size());
  // Group chats go without a time: the server stamps them.
  if (!group) chat.m_sendTime = static_cast<uint32_t>(time(nullptr));
  // A chat that does not fit a packet is lost as any lost chat is: no receipt follows.
  if (CtrlSend(chat) == 6) EC_LOG('e', kClass, this, "CEClient::SendChat", "chat packet too large");
}

void CEClient::online_chat(CZulMsg* block) {
  EC_TRACE(kClass, this, "CEClient::online_chat", "");
  // Serves every message posted as ECMSG_CHAT, whether text, file or custom; the content kind
  // inside tells them apart.
  SendChat(block, false);
}

void CEClient::online_groupChat(CZulMsg* block) {
  EC_TRACE(kClass, this, "CEClient::online_groupChat", "");
  SendChat(block, true);
}

void CEClient::online_listOfflineChats(CZulMsg* block) {
  CECMsgListReq msg(ECMSG_LIST_OFFLINE_CHATS_REQ);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_listOfflineChats", "first=%u,offset=%u", msg.m_first,
           msg.m_offset);
  CECPListOfflineChatsReq packet(msg.m_first, msg.m_offset);
  CtrlSend(packet);
}
