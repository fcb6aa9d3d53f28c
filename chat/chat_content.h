// Chat contents: the structured payload of a chat packet, written into the
// chat's content text (XML, or JSON in content format 2) and its binary part,
// and read back from them. A content is not a packet.
#pragma once

#include <cstdint>
#include <string>

#include "chat/chat_packets.h"

class CQVMarkup;

class CECPChatContent {
 public:
  CECPChatContent();
  virtual ~CECPChatContent() = default;
  CECPChatContent(const CECPChatContent& src) = default;
  CECPChatContent& operator=(const CECPChatContent& src) = default;

  virtual void Encode() {}
  virtual void Decode(CECPChat*) {}

  void SetContent(const char* text) { m_content = text ? text : ""; }
  // Keeps at most the first 7462 bytes.
  void SetBinary(const void* data, size_t length);

  std::string m_content;
  uint16_t m_binaryLength = 0;
  uint8_t m_binary[ECP_MAX_BINARY];
};

// A content with both an XML and a JSON form, chosen by its content format.
class CECPChatTextContent : public CECPChatContent {
 public:
  explicit CECPChatTextContent(uint8_t contentFormat = 0) : m_contentFormat(contentFormat) {}

  void Encode() override;
  void Decode(CECPChat* chat) override;
  virtual void DoEncode(CQVMarkup& xml);
  virtual void DoDecode(CQVMarkup& xml);
  // The JSON value travels as an untyped pointer (a Json::Value*).
  virtual void DoEncodeJson(void* json);
  virtual void DoDecodeJson(void* json);

  uint8_t m_contentFormat;
};
