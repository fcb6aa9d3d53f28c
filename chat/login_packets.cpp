/*
 * Gives the login-cycle packets their type numbers and turns their fields into body bytes and
 * back. CECPacket::Encode calls DoEncode and then writes the header, while Decode reads the header
 * first and then calls DoDecode, so m_version and m_type are already known there. The body carries
 * no field names: each DoDecode must read the same fields, widths and order as its DoEncode.
 * Answers let CECPResponse handle its prefix before their own fields. Classes without a DoEncode
 * here add no body fields of their own.
 */
#include "chat/login_packets.h"

#include "chat/packet_text.h"
#include "chat/packet_types.h"

CECPKeepAliveReq::CECPKeepAliveReq() { m_type = ECP_TYPE_KEEP_ALIVE_REQ; }

CECPKeepAliveAns::CECPKeepAliveAns() { m_type = ECP_TYPE_KEEP_ALIVE_ANS; }

// Code 0 goes with the success text, and the request's sequence lets the receiver match the answer
// to its request.
CECPKeepAliveAns::CECPKeepAliveAns(uint32_t requestSequence)
    : CECPResponse(ECP_TYPE_KEEP_ALIVE_ANS, requestSequence, 0, ECP_SUCCESS_TEXT) {}

CECPRegisterReq::CECPRegisterReq() { m_type = ECP_TYPE_REGISTER_REQ; }

// The put calls are not checked one by one: Encode looks at the codec's overflow state afterwards
// and returns null if a field did not fit.
void CECPRegisterReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_business);
  codec.PutString(m_user);
  codec.PutString(m_text2);
  codec.PutString(m_text3);
  codec.PutUInt8(m_kind);
  codec.PutUInt8(m_sex);
  // Two zero bytes follow the two single-byte fields, so the group takes 1 + 1 + 2 = 4 bytes.
  codec.PutUInt16(0);
  codec.PutString(m_deviceName);
  codec.PutString(m_osType);
  // The mask does not decide what is written: the four strings after it go out whatever its bits
  // are, so the layout stays the same.
  codec.PutUInt32(m_mask);
  codec.PutString(m_name);
  codec.PutString(m_mobile);
  codec.PutString(m_email);
  codec.PutString(m_extra5);
}

void CECPRegisterReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_business);
  codec.GetString(m_user);
  codec.GetString(m_text2);
  codec.GetString(m_text3);
  m_kind = codec.GetUInt8();
  m_sex = codec.GetUInt8();
  // The value is dropped, but the read is needed to move past the two filler bytes to the device
  // name.
  codec.GetUInt16();
  codec.GetString(m_deviceName);
  codec.GetString(m_osType);
  m_mask = codec.GetUInt32();
  codec.GetString(m_name);
  codec.GetString(m_mobile);
  codec.GetString(m_email);
  codec.GetString(m_extra5);
}

CECPRegisterAns::CECPRegisterAns() { m_type = ECP_TYPE_REGISTER_ANS; }

CECPRegisterAns::CECPRegisterAns(uint32_t requestSequence, uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_REGISTER_ANS, requestSequence, code, message) {}

void CECPRegisterAns::DoEncode(CQVPacketCodec& codec) {
  // The prefix of request sequence, code and message must come first, since DoDecode reads it
  // through the base class before the strings.
  CECPResponse::DoEncode(codec);
  codec.PutString(m_appid);
  codec.PutString(m_user);
  codec.PutString(m_number);
}

void CECPRegisterAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_appid);
  codec.GetString(m_user);
  codec.GetString(m_number);
}

CECPLoginReq::CECPLoginReq() { m_type = ECP_TYPE_LOGIN_REQ; }

void CECPLoginReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_business);
  codec.PutString(m_mac);
  codec.PutString(m_number);
  codec.PutString(m_mobile);
  codec.PutString(m_email);
  codec.PutString(m_password);
  codec.PutUInt8(m_status);
  codec.PutUInt8(0);
  codec.PutUInt16(0);
  codec.PutString(m_deviceName);
  codec.PutString(m_osType);
  // Encode writes m_version into the header only after this body, so set the version before
  // encoding. At 14 the body ends with the OS type; at 15, the default, the trailer follows.
  if (m_version >= ECP_LOGIN_TRAILER_VERSION) codec.PutString(m_trailer);
}

void CECPLoginReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_business);
  codec.GetString(m_mac);
  codec.GetString(m_number);
  codec.GetString(m_mobile);
  codec.GetString(m_email);
  codec.GetString(m_password);
  m_status = codec.GetUInt8();
  codec.GetUInt8();
  codec.GetUInt16();
  codec.GetString(m_deviceName);
  codec.GetString(m_osType);
  if (m_version >= ECP_LOGIN_TRAILER_VERSION)
    codec.GetString(m_trailer);
  else
    m_trailer.clear();
}

CECPLoginAns::CECPLoginAns() { m_type = ECP_TYPE_LOGIN_ANS; }

CECPLoginAns::CECPLoginAns(uint32_t requestSequence, uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_LOGIN_ANS, requestSequence, code, message) {}

void CECPLoginAns::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_appid);
  // The number comes before the user here, the reverse of CECPRegisterAns. Both are strings, so a
  // mix-up would decode without an error and swap the values.
  codec.PutString(m_number);
  codec.PutString(m_user);
  codec.PutString(m_mobile);
  codec.PutString(m_email);
  codec.PutString(m_name);
  codec.PutUInt8(m_status);
  codec.PutUInt8(0);
  codec.PutUInt16(0);
}

void CECPLoginAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_appid);
  codec.GetString(m_number);
  codec.GetString(m_user);
  codec.GetString(m_mobile);
  codec.GetString(m_email);
  codec.GetString(m_name);
  m_status = codec.GetUInt8();
  codec.GetUInt8();
  codec.GetUInt16();
}

CECPLogoutReq::CECPLogoutReq() { m_type = ECP_TYPE_LOGOUT_REQ; }

CECPForceLogoutN::CECPForceLogoutN() { m_type = ECP_TYPE_FORCE_LOGOUT_N; }

CECPForceLogoutN::CECPForceLogoutN(uint32_t code, const char* message)
    : m_code(code), m_message(ECPText(message)) {
  // Set in the body because m_type belongs to CECPacket, whose constructors take no type.
  m_type = ECP_TYPE_FORCE_LOGOUT_N;
}

void CECPForceLogoutN::DoEncode(CQVPacketCodec& codec) {
  codec.PutUInt32(m_code);
  codec.PutString(m_message);
}

void CECPForceLogoutN::DoDecode(CQVPacketCodec& codec) {
  m_code = codec.GetUInt32();
  codec.GetString(m_message);
}

CECPChangeStatusReq::CECPChangeStatusReq() { m_type = ECP_TYPE_CHANGE_STATUS_REQ; }

void CECPChangeStatusReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutUInt8(m_status);
  codec.PutUInt8(0);
  codec.PutUInt16(0);
}

void CECPChangeStatusReq::DoDecode(CQVPacketCodec& codec) {
  m_status = codec.GetUInt8();
  // These two reads skip the three filler bytes written after the status.
  codec.GetUInt8();
  codec.GetUInt16();
}

CECPChangeStatusAns::CECPChangeStatusAns() { m_type = ECP_TYPE_CHANGE_STATUS_ANS; }

CECPChangeStatusAns::CECPChangeStatusAns(uint32_t requestSequence, uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_CHANGE_STATUS_ANS, requestSequence, code, message) {}

void CECPChangeStatusAns::DoEncode(CQVPacketCodec& codec) {
  // A refused request's answer has the same layout: the fields below are written whatever the code
  // is.
  CECPResponse::DoEncode(codec);
  codec.PutString(m_number);
  codec.PutString(m_user);
  codec.PutUInt8(m_status);
  codec.PutUInt8(0);
  codec.PutUInt16(0);
}

void CECPChangeStatusAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_number);
  codec.GetString(m_user);
  m_status = codec.GetUInt8();
  codec.GetUInt8();
  codec.GetUInt16();
}
