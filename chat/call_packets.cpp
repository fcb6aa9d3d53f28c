/*
 * Carries the bodies of the create, invite, leave and end call packets to and from the codec. The
 * constructors fix the packet type, so a default-built packet is ready to be decoded into.
 * DoEncode puts the strings in a set order and DoDecode gets them in that same order; no names or
 * tags are written between them. A field added or moved on one side must therefore change on the
 * other, or the strings land in the wrong members.
 */
#include "chat/call_packets.h"

#include "chat/packet_text.h"
#include "chat/packet_types.h"

CECPCreateCallReq::CECPCreateCallReq() { m_type = ECP_TYPE_CREATE_CALL_REQ; }

void CECPCreateCallReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_from);
  codec.PutString(m_to);
}

void CECPCreateCallReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_from);
  codec.GetString(m_to);
}

CECPCreateCallAns::CECPCreateCallAns() { m_type = ECP_TYPE_CREATE_CALL_ANS; }

CECPCreateCallAns::CECPCreateCallAns(uint32_t requestSequence, const char* channel, const char* from,
                                     const char* to)
    : CECPResponse(ECP_TYPE_CREATE_CALL_ANS, requestSequence, 0, ECP_SUCCESS_TEXT),
      m_channel(ECPText(channel)),
      m_from(ECPText(from)),
      m_to(ECPText(to)) {}

// A refusal leaves m_channel empty, but DoEncode still writes it, so success and failure answers
// share one layout and the reader needs no branch on the code.
CECPCreateCallAns::CECPCreateCallAns(uint32_t requestSequence, uint32_t code, const char* message,
                                     const char* from, const char* to)
    : CECPResponse(ECP_TYPE_CREATE_CALL_ANS, requestSequence, code, message),
      m_from(ECPText(from)),
      m_to(ECPText(to)) {}

void CECPCreateCallAns::DoEncode(CQVPacketCodec& codec) {
  // The response's own part goes first; DoDecode calls the base in the same place, before it reads
  // the channel.
  CECPResponse::DoEncode(codec);
  codec.PutString(m_channel);
  codec.PutString(m_from);
  codec.PutString(m_to);
}

void CECPCreateCallAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_channel);
  codec.GetString(m_from);
  codec.GetString(m_to);
}

CECPInviteCallReq::CECPInviteCallReq() { m_type = ECP_TYPE_INVITE_CALL_REQ; }

CECPInviteCallReq::CECPInviteCallReq(const char* channel, const char* from, const char* to)
    : m_channel(ECPText(channel)), m_from(ECPText(from)), m_to(ECPText(to)) {
  // m_type is inherited, so it cannot stand in the initializer list and is set in the body.
  m_type = ECP_TYPE_INVITE_CALL_REQ;
}

void CECPInviteCallReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_channel);
  codec.PutString(m_from);
  codec.PutString(m_to);
}

void CECPInviteCallReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_channel);
  codec.GetString(m_from);
  codec.GetString(m_to);
}

CECPLeaveCallNotify::CECPLeaveCallNotify() { m_type = ECP_TYPE_LEAVE_CALL_NOTIFY; }

CECPLeaveCallNotify::CECPLeaveCallNotify(const char* channel, const char* from, const char* to)
    : m_channel(ECPText(channel)), m_from(ECPText(from)), m_to(ECPText(to)) {
  m_type = ECP_TYPE_LEAVE_CALL_NOTIFY;
}

void CECPLeaveCallNotify::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_channel);
  codec.PutString(m_from);
  codec.PutString(m_to);
}

void CECPLeaveCallNotify::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_channel);
  codec.GetString(m_from);
  codec.GetString(m_to);
}

CECPEndCallNotify::CECPEndCallNotify() { m_type = ECP_TYPE_END_CALL_NOTIFY; }

CECPEndCallNotify::CECPEndCallNotify(const char* channel, const char* from)
    : m_channel(ECPText(channel)), m_from(ECPText(from)) {
  m_type = ECP_TYPE_END_CALL_NOTIFY;
}

// Ending a call names no m_to, unlike leaving one: this body has two strings where the leave
// notice has three.
void CECPEndCallNotify::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_channel);
  codec.PutString(m_from);
}

void CECPEndCallNotify::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_channel);
  codec.GetString(m_from);
}
