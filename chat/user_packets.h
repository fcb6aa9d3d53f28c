// User packets: get, set and search a user (types 7 to 12), and the user
// attribute mask that they and the contact and registration packets carry.
#pragma once

#include <string>

#include "chat/list_packets.h"
#include "chat/packet.h"

// Which user attributes hold a value. Every attribute a packet lists travels
// whatever its bit; the mask only says which of them are meant.
enum : uint32_t {
  ECP_USER_NAME = 0x01,
  ECP_USER_MOBILE = 0x02,
  ECP_USER_EMAIL = 0x04,
  ECP_USER_SEX = 0x08,
  ECP_USER_STATUS = 0x10,
  ECP_USER_EXTRA5 = 0x20,
  ECP_USER_EXTRA6 = 0x40,
  ECP_USER_EXTRA7 = 0x80,
};

// The attributes a user's record and a change of it carry, in their order on the wire.
struct CECPUserAttributes {
  void EncodeAttributes(CQVPacketCodec& codec) const;
  void DecodeAttributes(CQVPacketCodec& codec);

  uint32_t m_mask = 0;
  std::string m_name;
  std::string m_mobile;
  std::string m_email;
  uint8_t m_sex = 0;
  uint8_t m_status = 0;
  std::string m_extra5;
  std::string m_extra6;
};

// A user's record as the read answer and the contact notice carry it: the
// user, the number, the attributes and the seventh text.
struct CECPUserProfile : CECPUserAttributes {
  void EncodeProfile(CQVPacketCodec& codec) const;
  void DecodeProfile(CQVPacketCodec& codec);

  std::string m_user;
  std::string m_number;
  std::string m_extra7;
};

class CECPGetUserReq : public CECPacket {
 public:
  CECPGetUserReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_user;
  uint32_t m_option = 0;
};

class CECPGetUserAns : public CECPResponse, public CECPUserProfile {
 public:
  CECPGetUserAns();
  CECPGetUserAns(const char* user, const char* number, uint32_t requestSequence, uint32_t code,
                 const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;
};

class CECPSetUserReq : public CECPacket, public CECPUserAttributes {
 public:
  CECPSetUserReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_user;  // the mask: bits 0 to 6 only
};

class CECPSetUserAns : public CECPResponse {
 public:
  CECPSetUserAns();
  CECPSetUserAns(const char* echo, uint32_t requestSequence, uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_echo;
};

class CECPSearchUserReq : public CECPacket {
 public:
  CECPSearchUserReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_keyword;
  uint32_t m_option1 = 0;
  uint32_t m_option2 = 0;
};

class CECPSearchUserAns : public CECPListAnsBase {
 public:
  CECPSearchUserAns();
  CECPSearchUserAns(uint32_t requestSequence, uint32_t code, const char* message);
};
