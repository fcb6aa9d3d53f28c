// The field codec of the chat protocol: a cursor over a byte buffer that
// writes and reads big-endian integers, count-prefixed strings and raw bytes.
//
// Reading past the end of the data throws the integer 0 (the one error the
// packet readers' callers catch). Writing a field that does not fit a fixed
// buffer writes nothing of it and marks the codec overflowed, so a packet
// with a field left out is never taken for a whole one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// What a short body throws.
constexpr int ECP_UNDERFLOW = 0;

class CQVPacketCodec {
 public:
  typedef void* (*ALLOC_FUNC)(size_t);
  typedef void (*FREE_FUNC)(void*);

  // A fixed codec over a buffer of `capacity` bytes: writing starts at the
  // start; for reading, `dataLength` bytes from the start are the data.
  CQVPacketCodec(uint8_t* buffer, size_t capacity, size_t dataLength = 0);
  // A growable codec that allocates its own buffer as it is written.
  CQVPacketCodec();
  virtual ~CQVPacketCodec();
  CQVPacketCodec(const CQVPacketCodec&) = delete;
  CQVPacketCodec& operator=(const CQVPacketCodec&) = delete;

  void PutUInt8(uint8_t value);
  void PutUInt16(uint16_t value);
  void PutUInt32(uint32_t value);
  // A null text is an empty one.
  void PutString(const char* text);
  void PutString(const std::string& text) { PutRun(text.data(), text.size()); }
  // Raw bytes whose count travelled in an earlier field.
  void PutBytes(const void* data, size_t count);

  uint8_t GetUInt8();
  uint16_t GetUInt16();
  uint32_t GetUInt32();
  // The text is cut at its first zero byte.
  void GetString(std::string& text);
  void GetBytes(void* destination, size_t count);

  // Enlarges a growable buffer by at least `need` bytes: 1, or 0 for a fixed one or no memory.
  int Grow(size_t need);

  size_t Written() const { return static_cast<size_t>(m_pWrite - m_pStart); }
  size_t Remaining() const { return static_cast<size_t>(m_pWrite - m_pRead); }
  // A field was left out because it did not fit.
  bool Overflowed() const { return m_bOverflow; }
  const uint8_t* Data() const { return m_pStart; }

 private:
  // Room for n more bytes, growing when allowed; false marks the overflow.
  bool Reserve(size_t n);
  void Need(size_t n) const {
    if (static_cast<size_t>(m_pWrite - m_pRead) < n) throw ECP_UNDERFLOW;
  }
  void PutRun(const char* text, size_t n);

  ALLOC_FUNC m_pfnAlloc = &std::malloc;
  FREE_FUNC m_pfnFree = &std::free;
  bool m_bGrowable = false;
  bool m_bOwnsBuffer = false;
  uint8_t* m_pStart = nullptr;
  size_t m_nCapacity = 0;
  uint8_t* m_pWrite = nullptr;  // for received data: the end of the data
  uint8_t* m_pRead = nullptr;
  bool m_bOverflow = false;
};
