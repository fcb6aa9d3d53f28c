// Call-centre packets (63 to 76): an agent logs in to an agent group, changes
// its status, is offered customer calls and ends them. The status, state and
// value numbers are the server's; they are carried without being read.
#pragma once

#include <string>

#include "chat/packet.h"

// The code of an accept-call answer that rejects the offered call.
constexpr uint32_t ECP_CODE_CALL_REJECTED = 10005;

class CECPAcdLoginReq : public CECPacket {
 public:
  CECPAcdLoginReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  uint8_t m_status = 0;
};

class CECPAcdLoginAns : public CECPResponse {
 public:
  CECPAcdLoginAns();
  // Success: code 0, "SUCCESS".
  CECPAcdLoginAns(uint32_t requestSequence, const char* group, uint8_t status, uint16_t value);
  CECPAcdLoginAns(uint32_t requestSequence, uint32_t code, const char* message, const char* group,
                  uint8_t status);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  uint8_t m_status = 0;
  uint16_t m_value = 0;
};

class CECPAcdLogoutReq : public CECPacket {
 public:
  CECPAcdLogoutReq();
};

class CECPAcdLogoutNotify : public CECPResponse {
 public:
  CECPAcdLogoutNotify();
  CECPAcdLogoutNotify(uint32_t requestSequence, uint32_t code, const char* message);
  // Sent by the server of its own accord: requestSequence 0.
  CECPAcdLogoutNotify(uint32_t code, const char* message);
};

class CECPAcdChangeStatus : public CECPacket {
 public:
  CECPAcdChangeStatus();
  CECPAcdChangeStatus(const char* group, uint8_t status);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  uint8_t m_status = 0;
};

class CECPAcdStatusNotify : public CECPResponse {
 public:
  CECPAcdStatusNotify();
  CECPAcdStatusNotify(uint32_t requestSequence, uint32_t code, const char* message, const char* group,
                      uint8_t status, uint8_t state, uint16_t value);
  // Unprompted: requestSequence 0, code 0, "SUCCESS".
  CECPAcdStatusNotify(const char* group, uint8_t status, uint8_t state, uint16_t value);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  uint8_t m_status = 0;
  uint8_t m_state = 0;
  uint16_t m_value = 0;
};

class CECPAcdCallAgentReq : public CECPacket {
 public:
  CECPAcdCallAgentReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
};

class CECPAcdCallAgentAnswer : public CECPResponse {
 public:
  CECPAcdCallAgentAnswer();
  CECPAcdCallAgentAnswer(uint32_t requestSequence, uint32_t code, const char* message);
};

// A customer call offered to the agent.
class CECPAcdAcceptCallReq : public CECPacket {
 public:
  CECPAcdAcceptCallReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_number;
  std::string m_name;
  std::string m_mobile;
};

// Built by the agent's client: requestSequence is the offer's header
// sequence; code 0 "SUCCESS" accepts, ECP_CODE_CALL_REJECTED with the reason rejects.
class CECPAcdAcceptCallAnswer : public CECPResponse {
 public:
  CECPAcdAcceptCallAnswer();
  CECPAcdAcceptCallAnswer(uint32_t requestSequence, uint32_t code, const char* message, const char* number);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_number;
};

// The body of the notices that name a customer: the prefix, number and name.
class CECPAcdCustomerNotifyBase : public CECPResponse {
 public:
  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_number;
  std::string m_name;

 protected:
  explicit CECPAcdCustomerNotifyBase(uint16_t type) { m_type = type; }
  CECPAcdCustomerNotifyBase(uint16_t type, uint32_t requestSequence, uint32_t code, const char* message,
                            const char* number, const char* name);
};

class CECPAcdCallConnectNotify : public CECPAcdCustomerNotifyBase {
 public:
  CECPAcdCallConnectNotify();
  CECPAcdCallConnectNotify(uint32_t requestSequence, uint32_t code, const char* message, const char* number,
                           const char* name);
};

class CECPAcdAcceptCallNotify : public CECPAcdCustomerNotifyBase {
 public:
  CECPAcdAcceptCallNotify();
  // requestSequence 0.
  CECPAcdAcceptCallNotify(uint32_t code, const char* message, const char* number, const char* name);
};

class CECPAcdEndCallReq : public CECPacket {
 public:
  CECPAcdEndCallReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_number;  // the customer's
  std::string m_own;     // the agent's own
};

class CECPAcdEndCallNotify : public CECPAcdCustomerNotifyBase {
 public:
  CECPAcdEndCallNotify();
  CECPAcdEndCallNotify(uint32_t requestSequence, uint32_t code, const char* message, const char* number,
                       const char* name);
  // Unprompted: requestSequence 0, code 0, "SUCCESS".
  CECPAcdEndCallNotify(const char* number, const char* name);
};
