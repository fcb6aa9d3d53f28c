/*
 * Encodes and decodes the contact packets. Requests pass their fields straight through the codec;
 * the add, reply and remove answers inherit one body, the response prefix followed by a number,
 * and differ only in type code. The list packets leave their bodies to the shared list bases, and
 * the information notice leaves its body to the user profile. Each decoder must read in exactly
 * the order its encoder writes.
 */
#include "chat/contact_packets.h"

#include "chat/packet_text.h"
#include "chat/packet_types.h"

CECPAddContactReq::CECPAddContactReq() { m_type = ECP_TYPE_ADD_CONTACT_REQ; }

void CECPAddContactReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_number);
  codec.PutString(m_reason);
}

void CECPAddContactReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_number);
  codec.GetString(m_reason);
}

CECPReplyAddContactReq::CECPReplyAddContactReq() { m_type = ECP_TYPE_REPLY_ADD_CONTACT_REQ; }

void CECPReplyAddContactReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_number);
  // The accept value sits between the two strings: accepting 2002 with the text welcome is written
  // as 2002, 1, welcome.
  codec.PutUInt32(m_accept);
  codec.PutString(m_reason);
}

void CECPReplyAddContactReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_number);
  m_accept = codec.GetUInt32();
  codec.GetString(m_reason);
}

CECPRemoveContactReq::CECPRemoveContactReq() { m_type = ECP_TYPE_REMOVE_CONTACT_REQ; }

void CECPRemoveContactReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_number);
  codec.PutString(m_reason);
}

void CECPRemoveContactReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_number);
  codec.GetString(m_reason);
}

CECPContactAnsBase::CECPContactAnsBase(uint16_t type, const char* number, uint32_t requestSequence,
                                       uint32_t code, const char* message)
    : CECPResponse(type, requestSequence, code, message), m_number(ECPText(number)) {}

void CECPContactAnsBase::DoEncode(CQVPacketCodec& codec) {
  // The prefix goes first, so the number follows the code and message in all three answers.
  CECPResponse::DoEncode(codec);
  codec.PutString(m_number);
}

void CECPContactAnsBase::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_number);
}

// The short constructors leave the number empty for DoDecode to fill; the long ones take a
// complete answer, ready to encode.
CECPAddContactAns::CECPAddContactAns() : CECPContactAnsBase(ECP_TYPE_ADD_CONTACT_ANS) {}

CECPAddContactAns::CECPAddContactAns(const char* number, uint32_t requestSequence, uint32_t code,
                                     const char* message)
    : CECPContactAnsBase(ECP_TYPE_ADD_CONTACT_ANS, number, requestSequence, code, message) {}

CECPReplyAddContactAns::CECPReplyAddContactAns() : CECPContactAnsBase(ECP_TYPE_REPLY_ADD_CONTACT_ANS) {}

CECPReplyAddContactAns::CECPReplyAddContactAns(const char* number, uint32_t requestSequence, uint32_t code,
                                               const char* message)
    : CECPContactAnsBase(ECP_TYPE_REPLY_ADD_CONTACT_ANS, number, requestSequence, code, message) {}

// The remove request has this same type code, so the code alone cannot tell the bodies apart:
// number and reason there, prefix and number here.
CECPRemoveContactAns::CECPRemoveContactAns() : CECPContactAnsBase(ECP_TYPE_REMOVE_CONTACT_ANS) {}

CECPRemoveContactAns::CECPRemoveContactAns(const char* number, uint32_t requestSequence, uint32_t code,
                                           const char* message)
    : CECPContactAnsBase(ECP_TYPE_REMOVE_CONTACT_ANS, number, requestSequence, code, message) {}

CECPListContactReq::CECPListContactReq() : CECPListReqBase(ECP_TYPE_LIST_CONTACT_REQ) {}

CECPListContactAns::CECPListContactAns() : CECPListAnsBase(ECP_TYPE_LIST_CONTACT_ANS) {}

CECPListContactAns::CECPListContactAns(uint32_t requestSequence, uint32_t code, const char* message)
    : CECPListAnsBase(ECP_TYPE_LIST_CONTACT_ANS, requestSequence, code, message) {}

CECPContactInfoNotify::CECPContactInfoNotify() { m_type = ECP_TYPE_CONTACT_INFO_NOTIFY; }

void CECPContactInfoNotify::DoEncode(CQVPacketCodec& codec) { EncodeProfile(codec); }

void CECPContactInfoNotify::DoDecode(CQVPacketCodec& codec) { DecodeProfile(codec); }
