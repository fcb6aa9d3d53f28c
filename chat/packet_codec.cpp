/*
 * Keeps one buffer with two cursors: Put methods append at m_pWrite, Get methods advance m_pRead,
 * and m_pWrite is also the end of what may be read. A Put asks Reserve for room before it touches
 * memory, and Reserve may call Grow; a Get asks Need, which throws before an out-of-range read.
 * Overflow is sticky: nothing here clears m_bOverflow, so one check after the last field is
 * enough.
 */
#include "chat/packet_codec.h"

#include <cstring>

CQVPacketCodec::CQVPacketCodec(uint8_t* buffer, size_t capacity, size_t dataLength)
    : m_pStart(buffer), m_nCapacity(capacity), m_pWrite(buffer + dataLength), m_pRead(buffer) {}

CQVPacketCodec::CQVPacketCodec() : m_bGrowable(true) {}

CQVPacketCodec::~CQVPacketCodec() {
  // A fixed codec never sets m_bOwnsBuffer, so the caller keeps its buffer.
  if (m_pStart && m_nCapacity && m_bOwnsBuffer) m_pfnFree(m_pStart);
}

bool CQVPacketCodec::Reserve(size_t n) {
  if (static_cast<size_t>(m_pStart + m_nCapacity - m_pWrite) >= n) return true;
  if (m_bGrowable && Grow(n - static_cast<size_t>(m_pStart + m_nCapacity - m_pWrite))) return true;
  m_bOverflow = true;
  return false;
}

int CQVPacketCodec::Grow(size_t need) {
  if (!m_bGrowable) return 0;
  // Rounds up past need in 1024-byte steps: need 1 adds 1024, need 1500 adds 2048. The gain is
  // larger than need, so Reserve can rely on a return of 1.
  size_t capacity = m_nCapacity + (need / 1024) * 1024 + 1024;
  uint8_t* buffer = static_cast<uint8_t*>(m_pfnAlloc(capacity));
  if (!buffer) return 0;
  // Both cursors are saved as offsets, since the old block may be freed before they are set again.
  size_t written = Written();
  size_t read = static_cast<size_t>(m_pRead - m_pStart);
  if (m_pStart) std::memcpy(buffer, m_pStart, m_nCapacity);
  if (m_pStart && m_bOwnsBuffer) m_pfnFree(m_pStart);
  m_pStart = buffer;
  m_nCapacity = capacity;
  m_pWrite = buffer + written;
  m_pRead = buffer + read;
  m_bOwnsBuffer = true;
  return 1;
}

void CQVPacketCodec::PutUInt8(uint8_t value) {
  if (!Reserve(1)) return;
  *m_pWrite++ = value;
}

void CQVPacketCodec::PutUInt16(uint16_t value) {
  if (!Reserve(2)) return;
  m_pWrite[0] = static_cast<uint8_t>(value >> 8);
  m_pWrite[1] = static_cast<uint8_t>(value);
  m_pWrite += 2;
}

void CQVPacketCodec::PutUInt32(uint32_t value) {
  if (!Reserve(4)) return;
  m_pWrite[0] = static_cast<uint8_t>(value >> 24);
  m_pWrite[1] = static_cast<uint8_t>(value >> 16);
  m_pWrite[2] = static_cast<uint8_t>(value >> 8);
  m_pWrite[3] = static_cast<uint8_t>(value);
  m_pWrite += 4;
}

void CQVPacketCodec::PutString(const char* text) { PutRun(text, text ? std::strlen(text) : 0); }

void CQVPacketCodec::PutRun(const char* text, size_t n) {
  // The count and the bytes go together or not at all.
  if (n > UINT32_MAX || !Reserve(4 + n)) {
    // A count above UINT32_MAX gets here without Reserve having set the flag.
    m_bOverflow = true;
    return;
  }
  PutUInt32(static_cast<uint32_t>(n));
  if (n) std::memcpy(m_pWrite, text, n);
  m_pWrite += n;
}

void CQVPacketCodec::PutBytes(const void* data, size_t count) {
  if (!Reserve(count)) return;
  if (count) std::memcpy(m_pWrite, data, count);
  m_pWrite += count;
}

uint8_t CQVPacketCodec::GetUInt8() {
  Need(1);
  return *m_pRead++;
}

uint16_t CQVPacketCodec::GetUInt16() {
  Need(2);
  uint16_t value = static_cast<uint16_t>((m_pRead[0] << 8) | m_pRead[1]);
  m_pRead += 2;
  return value;
}

uint32_t CQVPacketCodec::GetUInt32() {
  Need(4);
  // Widening before the shift keeps a first byte of 0x80 or more out of int's sign bit.
  uint32_t value = (static_cast<uint32_t>(m_pRead[0]) << 24) | (static_cast<uint32_t>(m_pRead[1]) << 16) |
                   (static_cast<uint32_t>(m_pRead[2]) << 8) | m_pRead[3];
  m_pRead += 4;
  return value;
}

void CQVPacketCodec::GetString(std::string& text) {
  uint32_t n = GetUInt32();
  text.clear();
  if (n == 0) return;
  Need(n);
  const char* bytes = reinterpret_cast<const char*>(m_pRead);
  const void* zero = std::memchr(bytes, 0, n);
  text.assign(bytes, zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : n);
  // Skips all n bytes even after a cut: for the 5 bytes ab, zero, cd the text is ab, but the next
  // field starts after cd.
  m_pRead += n;
}

void CQVPacketCodec::GetBytes(void* destination, size_t count) {
  Need(count);
  if (count) std::memcpy(destination, m_pRead, count);
  m_pRead += count;
}
