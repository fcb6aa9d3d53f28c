// Writers and readers of a pooled message block.
#include <string.h>

#include "runtime/zul_queue.h"

bool CZulMsg::Put(const void* data, uint32_t length) {
  if (Failed() || length > GetSpace()) {
    write_failed_ = true;
    return false;
  }
  if (length != 0) memcpy(write_, data, length);
  write_ += length;
  return true;
}

bool CZulMsg::Get(void* buffer, uint32_t length, bool advance) {
  if (Failed() || length > GetAvailable()) {
    read_failed_ = true;
    return false;
  }
  if (length != 0) memcpy(buffer, read_, length);
  if (advance) read_ += length;
  return true;
}

CZulMsg& CZulMsg::WriteUInt8(uint8_t value) {
  Put(&value, sizeof(value));
  return *this;
}

CZulMsg& CZulMsg::WriteUInt16(uint16_t value) {
  Put(&value, sizeof(value));
  return *this;
}

CZulMsg& CZulMsg::WriteUInt32(uint32_t value) {
  Put(&value, sizeof(value));
  return *this;
}

CZulMsg& CZulMsg::WriteString(const char* text) {
  size_t len = text != nullptr ? strlen(text) : 0;
  // Length and bytes go in together or not at all.
  if (len > UINT32_MAX - sizeof(uint32_t) || len + sizeof(uint32_t) > GetSpace()) {
    write_failed_ = true;
    return *this;
  }
  uint32_t len32 = static_cast<uint32_t>(len);
  if (Put(&len32, sizeof(len32))) Put(text, len32);
  return *this;
}

CZulMsg& CZulMsg::WriteString(const std::string& text) { return WriteString(text.c_str()); }

CZulMsg& CZulMsg::WriteBytes(const void* data, uint32_t length) {
  if (data == nullptr && length != 0) {
    write_failed_ = true;
    return *this;
  }
  Put(data, length);
  return *this;
}

CZulMsg& CZulMsg::ReadUInt8(uint8_t& value) {
  Get(&value, sizeof(value), true);
  return *this;
}

CZulMsg& CZulMsg::ReadUInt16(uint16_t& value) {
  Get(&value, sizeof(value), true);
  return *this;
}

CZulMsg& CZulMsg::ReadUInt32(uint32_t& value) {
  Get(&value, sizeof(value), true);
  return *this;
}

CZulMsg& CZulMsg::ReadString(std::string& text) {
  uint32_t len = 0;
  if (!Get(&len, sizeof(len), true)) return *this;
  // The length stays consumed; a length beyond the data (it may come from the
  // network) fails without reading past the block.
  if (len > GetAvailable()) {
    read_failed_ = true;
    return *this;
  }
  const char* bytes = reinterpret_cast<const char*>(read_);
  // Up to the first NUL, as the text would read in C.
  text.assign(bytes, strnlen(bytes, len));
  read_ += len;
  return *this;
}

CZulMsg& CZulMsg::ReadBytes(void* buffer, uint32_t length) {
  if (buffer == nullptr && length != 0) {
    read_failed_ = true;
    return *this;
  }
  Get(buffer, length, true);
  return *this;
}

CZulMsg& CZulMsg::PeekBytes(void* buffer, uint32_t length) {
  if (buffer == nullptr && length != 0) {
    read_failed_ = true;
    return *this;
  }
  Get(buffer, length, false);
  return *this;
}
