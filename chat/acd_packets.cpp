/*
 * Builds the call-centre packets and converts their bodies to and from the codec's byte stream.
 * Each constructor sets the packet type; DoEncode then writes the fields, and DoDecode reads them
 * back in the same order, since the stream carries no field names. Packets derived from
 * CECPResponse let the base class handle its part first and append their own fields. The connect,
 * accept and end-call notices share one body through CECPAcdCustomerNotifyBase and differ in type.
 * Changing a field's order or width means changing both methods of the pair, and the program at
 * the other end.
 */
#include "chat/acd_packets.h"

#include "chat/packet_text.h"
#include "chat/packet_types.h"

// m_type belongs to the base class, so it cannot stand in this constructor's initializer list and
// is assigned in the body.
CECPAcdLoginReq::CECPAcdLoginReq() { m_type = ECP_TYPE_ACD_LOGIN_REQ; }

void CECPAcdLoginReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_group);
  codec.PutUInt8(m_status);
}

void CECPAcdLoginReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_group);
  m_status = codec.GetUInt8();
}

CECPAcdLoginAns::CECPAcdLoginAns() { m_type = ECP_TYPE_ACD_LOGIN_ANS; }

CECPAcdLoginAns::CECPAcdLoginAns(uint32_t requestSequence, const char* group, uint8_t status, uint16_t value)
    : CECPResponse(ECP_TYPE_ACD_LOGIN_ANS, requestSequence, 0, ECP_SUCCESS_TEXT),
      m_group(ECPText(group)),
      m_status(status),
      m_value(value) {}

// Takes no value, so m_value keeps its default of 0 and is still written by DoEncode.
CECPAcdLoginAns::CECPAcdLoginAns(uint32_t requestSequence, uint32_t code, const char* message,
                                 const char* group, uint8_t status)
    : CECPResponse(ECP_TYPE_ACD_LOGIN_ANS, requestSequence, code, message),
      m_group(ECPText(group)),
      m_status(status) {}

void CECPAcdLoginAns::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_group);
  codec.PutUInt8(m_status);
  // A zero byte keeps the place between status and value. Status 2 with value 300 is written as
  // the byte 2, the byte 0 and then 300 in 16 bits.
  codec.PutUInt8(0);
  codec.PutUInt16(m_value);
}

void CECPAcdLoginAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_group);
  m_status = codec.GetUInt8();
  // Reads the filler byte and drops it; without this, m_value would start one byte too early and
  // take the filler as half of its number.
  codec.GetUInt8();
  m_value = codec.GetUInt16();
}

// The log-out request has no fields of its own and overrides neither DoEncode nor DoDecode.
CECPAcdLogoutReq::CECPAcdLogoutReq() { m_type = ECP_TYPE_ACD_LOGOUT_REQ; }

CECPAcdLogoutNotify::CECPAcdLogoutNotify() { m_type = ECP_TYPE_ACD_LOGOUT_NOTIFY; }

// Adds nothing to the response fields, so the inherited DoEncode and DoDecode serve it.
CECPAcdLogoutNotify::CECPAcdLogoutNotify(uint32_t requestSequence, uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_ACD_LOGOUT_NOTIFY, requestSequence, code, message) {}

CECPAcdLogoutNotify::CECPAcdLogoutNotify(uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_ACD_LOGOUT_NOTIFY, 0, code, message) {}

CECPAcdChangeStatus::CECPAcdChangeStatus() { m_type = ECP_TYPE_ACD_CHANGE_STATUS; }

CECPAcdChangeStatus::CECPAcdChangeStatus(const char* group, uint8_t status)
    : m_group(ECPText(group)), m_status(status) {
  // This packet is a plain CECPacket, whose default constructor runs here, so the type is assigned
  // afterwards. The response packets hand theirs to CECPResponse instead.
  m_type = ECP_TYPE_ACD_CHANGE_STATUS;
}

void CECPAcdChangeStatus::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_group);
  codec.PutUInt8(m_status);
}

void CECPAcdChangeStatus::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_group);
  m_status = codec.GetUInt8();
}

CECPAcdStatusNotify::CECPAcdStatusNotify() { m_type = ECP_TYPE_ACD_STATUS_NOTIFY; }

CECPAcdStatusNotify::CECPAcdStatusNotify(uint32_t requestSequence, uint32_t code, const char* message,
                                         const char* group, uint8_t status, uint8_t state, uint16_t value)
    : CECPResponse(ECP_TYPE_ACD_STATUS_NOTIFY, requestSequence, code, message),
      m_group(ECPText(group)),
      m_status(status),
      m_state(state),
      m_value(value) {}

// Delegates to the full constructor, so both forms fill the fields in one place.
CECPAcdStatusNotify::CECPAcdStatusNotify(const char* group, uint8_t status, uint8_t state, uint16_t value)
    : CECPAcdStatusNotify(0, 0, ECP_SUCCESS_TEXT, group, status, state, value) {}

// After the response part and the group come six bytes: status, state, a 16-bit value and a 16-bit
// zero. Status and state have the same width, so swapping them on one side would go unnoticed by
// the codec.
void CECPAcdStatusNotify::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_group);
  codec.PutUInt8(m_status);
  codec.PutUInt8(m_state);
  codec.PutUInt16(m_value);
  codec.PutUInt16(0);
}

void CECPAcdStatusNotify::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_group);
  m_status = codec.GetUInt8();
  m_state = codec.GetUInt8();
  m_value = codec.GetUInt16();
  // Reads past the closing 16-bit zero, so decoding ends where encoding did.
  codec.GetUInt16();
}

CECPAcdCallAgentReq::CECPAcdCallAgentReq() { m_type = ECP_TYPE_ACD_CALL_AGENT_REQ; }

void CECPAcdCallAgentReq::DoEncode(CQVPacketCodec& codec) { codec.PutString(m_group); }

void CECPAcdCallAgentReq::DoDecode(CQVPacketCodec& codec) { codec.GetString(m_group); }

CECPAcdCallAgentAnswer::CECPAcdCallAgentAnswer() { m_type = ECP_TYPE_ACD_CALL_AGENT_ANSWER; }

// The answer carries only the response fields; the group named in the request is not repeated.
CECPAcdCallAgentAnswer::CECPAcdCallAgentAnswer(uint32_t requestSequence, uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_ACD_CALL_AGENT_ANSWER, requestSequence, code, message) {}

CECPAcdAcceptCallReq::CECPAcdAcceptCallReq() { m_type = ECP_TYPE_ACD_ACCEPT_CALL_REQ; }

// Three strings in a row are told apart only by position, so number, name and mobile must keep
// this order in both methods.
void CECPAcdAcceptCallReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_number);
  codec.PutString(m_name);
  codec.PutString(m_mobile);
}

void CECPAcdAcceptCallReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_number);
  codec.GetString(m_name);
  codec.GetString(m_mobile);
}

CECPAcdAcceptCallAnswer::CECPAcdAcceptCallAnswer() { m_type = ECP_TYPE_ACD_ACCEPT_CALL_ANSWER; }

CECPAcdAcceptCallAnswer::CECPAcdAcceptCallAnswer(uint32_t requestSequence, uint32_t code, const char* message,
                                                 const char* number)
    : CECPResponse(ECP_TYPE_ACD_ACCEPT_CALL_ANSWER, requestSequence, code, message),
      m_number(ECPText(number)) {}

// The number follows the response part, so the answer names the call as well as the request
// sequence.
void CECPAcdAcceptCallAnswer::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_number);
}

void CECPAcdAcceptCallAnswer::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_number);
}

// The derived class supplies the type, which is all that separates the notices built on this body.
CECPAcdCustomerNotifyBase::CECPAcdCustomerNotifyBase(uint16_t type, uint32_t requestSequence, uint32_t code,
                                                     const char* message, const char* number,
                                                     const char* name)
    : CECPResponse(type, requestSequence, code, message), m_number(ECPText(number)), m_name(ECPText(name)) {}

// A field added here changes the connect, accept and end-call notices together.
void CECPAcdCustomerNotifyBase::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_number);
  codec.PutString(m_name);
}

void CECPAcdCustomerNotifyBase::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_number);
  codec.GetString(m_name);
}

// Sets the type alone; number and name stay empty until DoDecode or the caller fills them.
CECPAcdCallConnectNotify::CECPAcdCallConnectNotify()
    : CECPAcdCustomerNotifyBase(ECP_TYPE_ACD_CALL_CONNECT_NOTIFY) {}

CECPAcdCallConnectNotify::CECPAcdCallConnectNotify(uint32_t requestSequence, uint32_t code,
                                                   const char* message, const char* number, const char* name)
    : CECPAcdCustomerNotifyBase(ECP_TYPE_ACD_CALL_CONNECT_NOTIFY, requestSequence, code, message, number,
                                name) {}

CECPAcdAcceptCallNotify::CECPAcdAcceptCallNotify()
    : CECPAcdCustomerNotifyBase(ECP_TYPE_ACD_ACCEPT_CALL_NOTIFY) {}

CECPAcdAcceptCallNotify::CECPAcdAcceptCallNotify(uint32_t code, const char* message, const char* number,
                                                 const char* name)
    : CECPAcdCustomerNotifyBase(ECP_TYPE_ACD_ACCEPT_CALL_NOTIFY, 0, code, message, number, name) {}

CECPAcdEndCallReq::CECPAcdEndCallReq() { m_type = ECP_TYPE_ACD_END_CALL_REQ; }

// The customer's number goes first, then the agent's own. Both are strings, so a swap would decode
// without error and exchange the two parties.
void CECPAcdEndCallReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_number);
  codec.PutString(m_own);
}

void CECPAcdEndCallReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_number);
  codec.GetString(m_own);
}

CECPAcdEndCallNotify::CECPAcdEndCallNotify() : CECPAcdCustomerNotifyBase(ECP_TYPE_ACD_END_CALL_NOTIFY) {}

CECPAcdEndCallNotify::CECPAcdEndCallNotify(uint32_t requestSequence, uint32_t code, const char* message,
                                           const char* number, const char* name)
    : CECPAcdCustomerNotifyBase(ECP_TYPE_ACD_END_CALL_NOTIFY, requestSequence, code, message, number, name) {}

// Takes no code, so a notice that reports a failure needs the longer constructor.
CECPAcdEndCallNotify::CECPAcdEndCallNotify(const char* number, const char* name)
    : CECPAcdCustomerNotifyBase(ECP_TYPE_ACD_END_CALL_NOTIFY, 0, 0, ECP_SUCCESS_TEXT, number, name) {}
