/*
 * Manages the content's binary part: zeroed at construction, then replaced by a copy cut to
 * ECP_MAX_BINARY bytes.
 */
#include "chat/chat_content.h"

#include <algorithm>
#include <cstring>

CECPChatContent::CECPChatContent() { std::memset(m_binary, 0, sizeof(m_binary)); }

void CECPChatContent::SetBinary(const void* data, size_t length) {
  length = data ? std::min(length, ECP_MAX_BINARY) : 0;
  if (length) std::memcpy(m_binary, data, length);
  m_binaryLength = static_cast<uint16_t>(length);
}
