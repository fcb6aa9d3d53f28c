// The content of an image, audio, video or file message: where the file is,
// what it is, and a small thumbnail that travels in the binary part.
#pragma once

#include "chat/chat_content.h"

constexpr size_t ECP_MAX_THUMBNAIL = 6000;

class CECPChatFile : public CECPChatTextContent {
 public:
  explicit CECPChatFile(uint8_t contentFormat = 0);
  // Null texts are empty ones.
  CECPChatFile(uint8_t contentFormat, const char* name, const char* url, const char* thumb, const char* title,
               const char* md5, uint64_t size, uint32_t duration, const char* fid, const char* provider);

  void Encode() override;
  // Reads the thumbnail from the chat's binary part even when the text does
  // not parse; a short or oversized thumbnail block throws ECP_UNDERFLOW.
  void Decode(CECPChat* chat) override;
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;
  void DoEncodeJson(void* json) override;
  void DoDecodeJson(void* json) override;

  // 0 and nothing changed for more than 6000 bytes; else 1.
  int SetThumbData(const void* data, size_t length);
  const uint8_t* GetThumbData(uint16_t* length = nullptr) const;
  uint16_t GetThumbLength() const { return m_thumbLength; }

  std::string m_name;
  std::string m_url;
  std::string m_thumb;
  std::string m_title;
  std::string m_md5;
  uint64_t m_size = 0;
  uint32_t m_duration = 0;
  std::string m_fid;
  std::string m_provider;
  uint16_t m_thumbLength = 0;
  uint8_t m_thumbData[ECP_MAX_THUMBNAIL];
};
