// Call packets (58 to 62): create a call, invite to it, leave it and end it.
// A call is named by its channel text; from is the acting user's number.
#pragma once

#include <string>

#include "chat/packet.h"

class CECPCreateCallReq : public CECPacket {
 public:
  CECPCreateCallReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_from;
  std::string m_to;
};

class CECPCreateCallAns : public CECPResponse {
 public:
  CECPCreateCallAns();
  // Success: code 0, "SUCCESS".
  CECPCreateCallAns(uint32_t requestSequence, const char* channel, const char* from, const char* to);
  // Failure: no channel.
  CECPCreateCallAns(uint32_t requestSequence, uint32_t code, const char* message, const char* from,
                    const char* to);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_channel;
  std::string m_from;
  std::string m_to;
};

class CECPInviteCallReq : public CECPacket {
 public:
  CECPInviteCallReq();
  CECPInviteCallReq(const char* channel, const char* from, const char* to);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_channel;
  std::string m_from;
  std::string m_to;
};

class CECPLeaveCallNotify : public CECPacket {
 public:
  CECPLeaveCallNotify();
  CECPLeaveCallNotify(const char* channel, const char* from, const char* to);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_channel;
  std::string m_from;
  std::string m_to;
};

class CECPEndCallNotify : public CECPacket {
 public:
  CECPEndCallNotify();
  CECPEndCallNotify(const char* channel, const char* from);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_channel;
  std::string m_from;
};
