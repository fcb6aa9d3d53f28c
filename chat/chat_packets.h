// The packets that carry chat messages: a chat to one account (29), a group
// chat (30), the receipt of a chat (31) and the offline chat list (32, 33).
#pragma once

#include "chat/packet.h"

class CECPChatContent;
class CECPChatTextContent;

// The most binary data a chat carries, and the most content text set from a plain text.
constexpr size_t ECP_MAX_BINARY = 7462;
// Content formats: JSON; anything else is XML.
constexpr uint8_t ECP_FORMAT_JSON = 2;

class CECPChat : public CECPacket {
 public:
  CECPChat();
  CECPChat(const CECPChat& src);
  CECPChat& operator=(const CECPChat& src);

  void DoEncode(CQVPacketCodec& codec) override;
  // A binary length above 7462 is refused as malformed (ECP_UNDERFLOW).
  void DoDecode(CQVPacketCodec& codec) override;

  // Keeps at most the first 7462 bytes.
  void SetContent(const char* text);
  // Encodes the content and takes its text and binary part; the format stays.
  void SetContent(CECPChatContent& content);
  // Gives the content this chat's format first, then as SetContent.
  void SetTextContent(CECPChatTextContent& content);
  // Keeps at most the first 7462 bytes.
  void SetBinaryData(const void* data, size_t length);

  std::string m_messageId;
  std::string m_sender;
  std::string m_receiver;
  std::string m_typeWord;
  std::string m_subtype;
  std::string m_mimeType = "text/plain";
  uint32_t m_sendTime = 0;
  std::string m_content;
  uint8_t m_contentFormat = ECP_FORMAT_JSON;
  uint8_t m_flag = 0;
  uint16_t m_binaryLength = 0;
  uint8_t m_binary[ECP_MAX_BINARY];

 protected:
  void CopyFields(const CECPChat& src);
};

class CECPGroupChat : public CECPChat {
 public:
  CECPGroupChat();
};

class CECPChatReceipt : public CECPResponse {
 public:
  CECPChatReceipt();
  CECPChatReceipt(const char* messageId, uint32_t requestSequence, uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_messageId;
};

class CECPListOfflineChatsReq : public CECPacket {
 public:
  CECPListOfflineChatsReq();
  CECPListOfflineChatsReq(uint32_t first, uint32_t second);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  uint32_t m_arg1 = 0;
  uint32_t m_arg2 = 0;
};

class CECPListOfflineChatsAns : public CECPResponse {
 public:
  CECPListOfflineChatsAns();
  CECPListOfflineChatsAns(uint32_t requestSequence, uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  uint32_t m_total = 0;
  uint32_t m_offset = 0;
  uint32_t m_returned = 0;
};
