// A system notice: level, code, a default text and named parameters.
#pragma once

#include <map>

#include "chat/chat_content.h"

class CECPChatSystem : public CECPChatTextContent {
 public:
  CECPChatSystem() = default;
  // A null text is an empty one.
  CECPChatSystem(uint8_t level, uint32_t code, const char* defaultText);

  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;
  void DoEncodeJson(void* json) override;
  void DoDecodeJson(void* json) override;

  // The first value of a name stays.
  void AddParam(const char* name, const char* value);

  uint8_t m_level = 0;
  uint32_t m_code = 0;
  std::string m_default;
  std::map<std::string, std::string> m_params;  // in byte order of the names
};
