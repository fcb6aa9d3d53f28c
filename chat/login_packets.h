// The login cycle: keep-alive (1, 2), registration (3, 4), login (13, 14),
// logout (15; its answer 16 is a bare CECPResponse), forced logout (17) and
// the presence status change (18, 19). A registration or login answer may
// come as a redirect instead (redirect_packet.h).
#pragma once

#include <string>

#include "chat/packet.h"

// The first version whose login request carries the trailer string.
constexpr uint8_t ECP_LOGIN_TRAILER_VERSION = 15;

class CECPKeepAliveReq : public CECPacket {
 public:
  CECPKeepAliveReq();
};

class CECPKeepAliveAns : public CECPResponse {
 public:
  CECPKeepAliveAns();
  // Success answer to the request of that sequence.
  explicit CECPKeepAliveAns(uint32_t requestSequence);
};

class CECPRegisterReq : public CECPacket {
 public:
  CECPRegisterReq();

  // 1 when the sex byte is exactly 1, else 0.
  int IsFemale() const { return m_sex == 1 ? 1 : 0; }

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_business;
  std::string m_user;
  std::string m_text2;
  std::string m_text3;
  uint8_t m_kind = 0;
  uint8_t m_sex = 0;
  std::string m_deviceName;
  std::string m_osType;
  uint32_t m_mask = 0;  // name, mobile, email, extra5 bits of the user attribute mask
  std::string m_name;
  std::string m_mobile;
  std::string m_email;
  std::string m_extra5;
};

class CECPRegisterAns : public CECPResponse {
 public:
  CECPRegisterAns();
  CECPRegisterAns(uint32_t requestSequence, uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_appid;
  std::string m_user;
  std::string m_number;
};

class CECPLoginReq : public CECPacket {
 public:
  CECPLoginReq();

  // The trailer travels only at version 15 or more, in both directions, so a
  // decoded older request encodes again as it came.
  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_business;
  std::string m_mac;
  std::string m_number;
  std::string m_mobile;
  std::string m_email;
  std::string m_password;
  uint8_t m_status = 0;
  std::string m_deviceName;
  std::string m_osType;
  std::string m_trailer;
};

class CECPLoginAns : public CECPResponse {
 public:
  CECPLoginAns();
  CECPLoginAns(uint32_t requestSequence, uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_appid;
  std::string m_number;
  std::string m_user;
  std::string m_mobile;
  std::string m_email;
  std::string m_name;
  uint8_t m_status = 0;
};

class CECPLogoutReq : public CECPacket {
 public:
  CECPLogoutReq();
};

// Sent by the server without an answer prefix.
class CECPForceLogoutN : public CECPacket {
 public:
  CECPForceLogoutN();
  CECPForceLogoutN(uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  uint32_t m_code = 0;
  std::string m_message;
};

class CECPChangeStatusReq : public CECPacket {
 public:
  CECPChangeStatusReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  uint8_t m_status = 0;
};

class CECPChangeStatusAns : public CECPResponse {
 public:
  CECPChangeStatusAns();
  CECPChangeStatusAns(uint32_t requestSequence, uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_number;
  std::string m_user;
  uint8_t m_status = 0;
};
