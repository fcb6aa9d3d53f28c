// The contact requests and answers, and the three contact notices that
// arrive inside one-to-one chats ("acq", "becn", "racn").
#include <string.h>

#include "chat/client/chat_client.h"
#include "chat/client/client_content.h"
#include "chat/client/client_log.h"
#include "chat/client/client_request_messages.h"
#include "chat/client/client_text.h"
#include "chat/contact_packets.h"
#include "chat/notice_contents.h"

namespace {

// Contact traffic takes two routes. Requests are checked, posted as a message and turned into a
// packet by the online_ method for the same kind, and their answers come back as packets of their
// own. The three notices instead arrive as the content of one-to-one chats: online_onChat
// acknowledges the chat, finds the handler by its type word and calls it here. Both routes end in
// a zeroed record passed to RaiseEvent.
constexpr const char* kClass = "CEClient";

// The three contact answers: result and the contact's number.
template <class T>
tagECCONTACTANS ContactAns(const _ECPACKET* packet) {
  // T can be any answer packet with Decode, m_code, m_message and m_number, which lets one body
  // serve the add, reply and remove answers.
  T answer;
  answer.Decode(packet);
  tagECCONTACTANS record;
  // These answers set no name, so the record's name field stays empty; OnRecvBecomeContact fills
  // it in the same record type.
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  EcCopy(record.number, answer.m_number);
  return record;
}

}  // namespace

uint32_t CEClient::AddContact(const char* number, const char* text) {
  EC_TRACE(kClass, this, "CEClient::AddContact", "number=%s", EcText(number));
  if (zul_is_empty_str(number)) return 6;
  // Slot 0 is the number and slot 1 the text; online_addContact relies on this order when it fills
  // m_number and m_reason.
  CECMsgTexts<2> msg(ECMSG_ADD_CONTACT_REQ);
  msg.m_texts[0] = number;
  msg.m_texts[1] = EcText(text);
  return PostMsg(msg);
}

uint32_t CEClient::ReplyAddContact(const char* number, uint32_t accept, const char* reason) {
  EC_TRACE(kClass, this, "CEClient::ReplyAddContact", "number=%s,accept=%u", EcText(number), accept);
  if (zul_is_empty_str(number)) return 6;
  // The accept value is a number, so this request has its own message instead of text slots.
  CECMsgReplyAddContactReq msg;
  msg.m_number = number;
  // Passed on as given, without a range check.
  msg.m_accept = accept;
  msg.m_reason = EcText(reason);
  return PostMsg(msg);
}

uint32_t CEClient::RemoveContact(const char* number, const char* text) {
  EC_TRACE(kClass, this, "CEClient::RemoveContact", "number=%s", EcText(number));
  if (zul_is_empty_str(number)) return 6;
  // Same two slots as AddContact; only the message kind tells the requests apart.
  CECMsgTexts<2> msg(ECMSG_REMOVE_CONTACT_REQ);
  msg.m_texts[0] = number;
  msg.m_texts[1] = EcText(text);
  return PostMsg(msg);
}

uint32_t CEClient::ListContact(uint32_t first, uint32_t offset) {
  EC_TRACE(kClass, this, "CEClient::ListContact", "first=%u,offset=%u", first, offset);
  // ListOfflineChats uses this message type too, so the kind given here has to match the one
  // online_listContact reads with.
  CECMsgListReq msg(ECMSG_LIST_CONTACT_REQ);
  msg.m_first = first;
  msg.m_offset = offset;
  return PostMsg(msg);
}

void CEClient::online_addContact(CZulMsg* block) {
  CECMsgTexts<2> msg(ECMSG_ADD_CONTACT_REQ);
  // A block that cannot be read ends the request here, with no packet sent and no event raised.
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_addContact", "number=%s", msg.m_texts[0].c_str());
  CECPAddContactReq packet;
  packet.m_number = msg.m_texts[0];
  packet.m_reason = msg.m_texts[1];
  CtrlSend(packet);
}

void CEClient::online_replyAddContact(CZulMsg* block) {
  CECMsgReplyAddContactReq msg;
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_replyAddContact", "number=%s", msg.m_number.c_str());
  CECPReplyAddContactReq packet;
  packet.m_number = msg.m_number;
  packet.m_accept = msg.m_accept;
  packet.m_reason = msg.m_reason;
  CtrlSend(packet);
}

void CEClient::online_removeContact(CZulMsg* block) {
  CECMsgTexts<2> msg(ECMSG_REMOVE_CONTACT_REQ);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_removeContact", "number=%s", msg.m_texts[0].c_str());
  CECPRemoveContactReq packet;
  packet.m_number = msg.m_texts[0];
  packet.m_reason = msg.m_texts[1];
  CtrlSend(packet);
}

void CEClient::online_listContact(CZulMsg* block) {
  CECMsgListReq msg(ECMSG_LIST_CONTACT_REQ);
  if (!msg.Read(*block)) return;
  CECPListContactReq packet;
  // The packet names its two numbers only by position: first goes into m_option1 and offset into
  // m_option2.
  packet.m_option1 = msg.m_first;
  packet.m_option2 = msg.m_offset;
  CtrlSend(packet);
}

void CEClient::online_onAddContactAns(const _ECPACKET* packet) {
  // The answers to adding, replying and removing fill the same record, so the event code alone
  // says which request was answered.
  tagECCONTACTANS record = ContactAns<CECPAddContactAns>(packet);
  RaiseEvent(EC_EVENT_ADD_CONTACT_ANS, &record, sizeof(record));
}

void CEClient::online_onReplyAddContactAns(const _ECPACKET* packet) {
  tagECCONTACTANS record = ContactAns<CECPReplyAddContactAns>(packet);
  RaiseEvent(EC_EVENT_REPLY_ADD_CONTACT_ANS, &record, sizeof(record));
}

void CEClient::online_onRemoveContactAns(const _ECPACKET* packet) {
  tagECCONTACTANS record = ContactAns<CECPRemoveContactAns>(packet);
  RaiseEvent(EC_EVENT_REMOVE_CONTACT_ANS, &record, sizeof(record));
}

void CEClient::online_onListContactAns(const _ECPACKET* packet) {
  CECPListContactAns answer;
  answer.Decode(packet);
  tagECLISTCONTACTANS record;
  // No memset is needed before this call because EcFillListAnswer clears the record itself.
  EcFillListAnswer(record, answer);
  RaiseEvent(EC_EVENT_LIST_CONTACT_ANS, &record, sizeof(record));
}

void CEClient::OnRecvAddContactReq(CECPChat& chat, uint32_t /*receiverKind*/) {
  CECPChatAddContactReq content;
  // A content that cannot be decoded is left empty rather than dropped, so the event is still
  // raised, without a number or name from the peer.
  EcDecodeContent(this, content, chat);
  tagECADDCONTACTREQ record;
  memset(&record, 0, sizeof(record));
  // The number comes from the notice's content, not from the sender of the chat that carried it.
  EcCopy(record.number, content.m_peer);
  EcCopy(record.name, content.m_name);
  EcCopy(record.message, content.m_text);
  RaiseEvent(EC_EVENT_ADD_CONTACT_REQ, &record, sizeof(record));
}

void CEClient::OnRecvBecomeContact(CECPChat& chat, uint32_t /*receiverKind*/) {
  CECPChatBecomeContact content;
  EcDecodeContent(this, content, chat);
  // Borrows the answers' record: code stays 0 and text stays empty, since the notice supplies only
  // number and name.
  tagECCONTACTANS record;
  memset(&record, 0, sizeof(record));
  EcCopy(record.number, content.m_peer);
  EcCopy(record.name, content.m_name);
  RaiseEvent(EC_EVENT_BECOME_CONTACT_NOTIFY, &record, sizeof(record));
}

void CEClient::OnRecvRefuseAddContact(CECPChat& chat, uint32_t /*receiverKind*/) {
  CECPChatRefuseAddContact content;
  EcDecodeContent(this, content, chat);
  tagECREFUSEADDCONTACT record;
  memset(&record, 0, sizeof(record));
  EcCopy(record.number, content.m_peer);
  EcCopy(record.name, content.m_name);
  // The text sent with the refusal is delivered too, which is why this notice has a record with a
  // message field.
  EcCopy(record.message, content.m_text);
  RaiseEvent(EC_EVENT_REFUSE_ADD_CONTACT_NOTIFY, &record, sizeof(record));
}
