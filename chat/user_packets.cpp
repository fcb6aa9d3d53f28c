/*
 * Writes and reads the bodies of the get, set and search user packets. Fields carry no tags, so
 * each DoDecode must take them in the same order and width as its DoEncode puts them. Answers run
 * the CECPResponse part first and their own fields after it. The attribute and profile blocks are
 * shared between packets, so a change to one alters the wire form of every packet built on it.
 */
#include "chat/user_packets.h"

#include "chat/packet_text.h"
#include "chat/packet_types.h"

void CECPUserAttributes::EncodeAttributes(CQVPacketCodec& codec) const {
  codec.PutUInt32(m_mask);
  codec.PutString(m_name);
  codec.PutString(m_mobile);
  codec.PutString(m_email);
  codec.PutUInt8(m_sex);
  codec.PutUInt8(m_status);
  codec.PutString(m_extra5);
  codec.PutString(m_extra6);
}

// The two single bytes sit between strings, so one line moved here without its twin in
// EncodeAttributes shifts everything read after it.
void CECPUserAttributes::DecodeAttributes(CQVPacketCodec& codec) {
  m_mask = codec.GetUInt32();
  codec.GetString(m_name);
  codec.GetString(m_mobile);
  codec.GetString(m_email);
  m_sex = codec.GetUInt8();
  m_status = codec.GetUInt8();
  codec.GetString(m_extra5);
  codec.GetString(m_extra6);
}

// m_extra7 follows the attribute block instead of being part of it, because the set request uses
// the same block and has no seventh text.
void CECPUserProfile::EncodeProfile(CQVPacketCodec& codec) const {
  codec.PutString(m_user);
  codec.PutString(m_number);
  EncodeAttributes(codec);
  codec.PutString(m_extra7);
}

void CECPUserProfile::DecodeProfile(CQVPacketCodec& codec) {
  codec.GetString(m_user);
  codec.GetString(m_number);
  DecodeAttributes(codec);
  codec.GetString(m_extra7);
}

CECPGetUserReq::CECPGetUserReq() { m_type = ECP_TYPE_GET_USER_REQ; }

void CECPGetUserReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_user);
  codec.PutUInt32(m_option);
}

void CECPGetUserReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_user);
  m_option = codec.GetUInt32();
}

CECPGetUserAns::CECPGetUserAns() { m_type = ECP_TYPE_GET_USER_ANS; }

// The user and number are assigned in the body because they belong to the CECPUserProfile base and
// cannot stand in this initializer list. The other attributes keep their defaults, with a mask of
// 0, until the caller fills them.
CECPGetUserAns::CECPGetUserAns(const char* user, const char* number, uint32_t requestSequence, uint32_t code,
                               const char* message)
    : CECPResponse(ECP_TYPE_GET_USER_ANS, requestSequence, code, message) {
  m_user = ECPText(user);
  m_number = ECPText(number);
}

// The profile is written whatever the response code, so a failed answer still has all its fields
// and DoDecode needs no branch.
void CECPGetUserAns::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  EncodeProfile(codec);
}

void CECPGetUserAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  DecodeProfile(codec);
}

CECPSetUserReq::CECPSetUserReq() { m_type = ECP_TYPE_SET_USER_REQ; }

void CECPSetUserReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_user);
  EncodeAttributes(codec);
}

void CECPSetUserReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_user);
  DecodeAttributes(codec);
}

CECPSetUserAns::CECPSetUserAns() { m_type = ECP_TYPE_SET_USER_ANS; }

CECPSetUserAns::CECPSetUserAns(const char* echo, uint32_t requestSequence, uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_SET_USER_ANS, requestSequence, code, message), m_echo(ECPText(echo)) {}

void CECPSetUserAns::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_echo);
}

void CECPSetUserAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_echo);
}

CECPSearchUserReq::CECPSearchUserReq() { m_type = ECP_TYPE_SEARCH_USER_REQ; }

void CECPSearchUserReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_keyword);
  codec.PutUInt32(m_option1);
  codec.PutUInt32(m_option2);
}

void CECPSearchUserReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_keyword);
  m_option1 = codec.GetUInt32();
  m_option2 = codec.GetUInt32();
}

// The list base does the encoding and decoding; this class only gives it the packet type.
CECPSearchUserAns::CECPSearchUserAns() : CECPListAnsBase(ECP_TYPE_SEARCH_USER_ANS) {}

CECPSearchUserAns::CECPSearchUserAns(uint32_t requestSequence, uint32_t code, const char* message)
    : CECPListAnsBase(ECP_TYPE_SEARCH_USER_ANS, requestSequence, code, message) {}
