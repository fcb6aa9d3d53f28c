// Calls: creating one, leaving one, and the server's invitation and end notices.
#include <string.h>

#include "chat/call_packets.h"
#include "chat/client/chat_client.h"
#include "chat/client/client_log.h"
#include "chat/client/client_request_messages.h"
#include "chat/client/client_text.h"

namespace {

// Requests and server packets pass through here in opposite directions. A public method checks its
// arguments, puts them in the slots of a CECMsgTexts and posts it; the online_ method for the same
// request reads the block back with the same message kind and slot count, then sends the packet.
// Server packets are decoded, copied into a zeroed record and raised as an event. A request's
// return value therefore covers checking and posting alone.
constexpr const char* kClass = "CEClient";

}  // namespace

uint32_t CEClient::CreateCall(const char* receiver) {
  EC_TRACE(kClass, this, "CEClient::CreateCall", "to=%s", EcText(receiver));
  if (zul_is_empty_str(receiver)) return 6;
  CECMsgTexts<1> msg(ECMSG_CREATE_CALL);
  msg.m_texts[0] = receiver;
  return PostMsg(msg);
}

uint32_t CEClient::LeaveCall(const char* channel, const char* receiver) {
  EC_TRACE(kClass, this, "CEClient::LeaveCall", "channel=%s,to=%s", EcText(channel), EcText(receiver));
  // Only the channel is required: a null or empty receiver is not refused and goes through EcText
  // into slot 1.
  if (zul_is_empty_str(channel)) return 6;
  CECMsgTexts<2> msg(ECMSG_LEAVE_CALL);
  msg.m_texts[0] = channel;
  msg.m_texts[1] = EcText(receiver);
  return PostMsg(msg);
}

void CEClient::online_createCall(CZulMsg* block) {
  CECMsgTexts<1> msg(ECMSG_CREATE_CALL);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_createCall", "to=%s", msg.m_texts[0].c_str());
  CECPCreateCallReq packet;
  // The client's own number is added here, so it is the one held when the packet is built.
  packet.m_from = m_number;
  packet.m_to = msg.m_texts[0];
  CtrlSend(packet);
}

void CEClient::online_leaveCall(CZulMsg* block) {
  CECMsgTexts<2> msg(ECMSG_LEAVE_CALL);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_leaveCall", "channel=%s", msg.m_texts[0].c_str());
  CECPLeaveCallNotify packet(msg.m_texts[0].c_str(), m_number.c_str(), msg.m_texts[1].c_str());
  CtrlSend(packet);
}

void CEClient::online_onCreateCallAns(const _ECPACKET* packet) {
  CECPCreateCallAns answer;
  answer.Decode(packet);
  tagECCREATECALLANS record;
  // The record leaves as raw bytes with its size, so padding and unused text space are zeroed
  // first.
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  EcCopy(record.channel, answer.m_channel);
  EcCopy(record.sender, answer.m_from);
  EcCopy(record.receiver, answer.m_to);
  RaiseEvent(EC_EVENT_CREATE_CALL_ANS, &record, sizeof(record));
}

void CEClient::online_onInviteCallReq(const _ECPACKET* packet) {
  CECPInviteCallReq request;
  request.Decode(packet);
  tagECINVITECALLREQ record;
  memset(&record, 0, sizeof(record));
  EcCopy(record.channel, request.m_channel);
  EcCopy(record.sender, request.m_from);
  EcCopy(record.receiver, request.m_to);
  RaiseEvent(EC_EVENT_INVITE_CALL_REQ, &record, sizeof(record));
}

void CEClient::online_onEndCallNotify(const _ECPACKET* packet) {
  CECPEndCallNotify notice;
  notice.Decode(packet);
  tagECENDCALLNOTIFY record;
  memset(&record, 0, sizeof(record));
  EcCopy(record.channel, notice.m_channel);
  // The notice's m_from goes out as number, where an invitation's goes out as sender.
  EcCopy(record.number, notice.m_from);
  RaiseEvent(EC_EVENT_END_CALL_NOTIFY, &record, sizeof(record));
}
