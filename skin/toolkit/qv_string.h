// CQVString: the skin engine's reference-counted string with copy before write.
//
// The object holds one pointer, the first character of a heap buffer that
// starts with a header (reference count, length, capacity). Copies share the
// buffer; every write first makes it private. Empty strings point at one
// process-wide buffer that is never written or freed. Buffers are sized
// exactly; allocation failure leaves an empty (or unchanged) string, never
// an exception.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "platform/win/format.h"
#include "platform/win/oleauto.h"
#include "platform/win/types.h"
#include "skin/toolkit/qv_string_buffer.h"

class CQVString {
 public:
  CQVString() noexcept : m_pszData(qvskin::EmptyChars()) {}
  // Shares the buffer; only the empty buffer is never counted.
  CQVString(const CQVString& other) noexcept : m_pszData(other.m_pszData) {
    if (m_pszData != qvskin::EmptyChars()) qvskin::HeaderOf(m_pszData)->refs.fetch_add(1);
  }
  // A value up to 0xFFFF is a string-resource id of the executable.
  CQVString(const wchar_t* text);  // NOLINT: converts like the texts it stands for
  explicit CQVString(const char* ansiText);
  ~CQVString() {
    if (m_pszData != qvskin::EmptyChars()) Release();
  }
  CQVString& operator=(const CQVString& other) {
    Assign(other);
    return *this;
  }
  CQVString& operator=(const wchar_t* text) {
    Assign(text);
    return *this;
  }

  void Assign(const CQVString& other);
  void Assign(const wchar_t* text);
  void Assign(const char* ansiText);
  void AssignBstr(BSTR text);
  void Clear();

  // Buffer management; the int results are 1 for success, 0 when memory ran out.
  int InitBuffer(int n);
  void MakeUnique();
  int PrepareWrite(int n);
  wchar_t* GetWritableBuffer(int n);
  // After writing through GetWritableBuffer: the length from the zero-terminated text.
  void SyncLength();

  static CQVString Concat(const CQVString& s, const wchar_t* text);
  static CQVString Concat(const wchar_t* text, const CQVString& s);
  void AppendChars(int count, const wchar_t* chars);
  CQVString Substring(int start, int count) const;
  CQVString SubstringFrom(int start) const { return Substring(start, GetLength() - (start < 0 ? 0 : start)); }
  CQVString Prefix(int n) const;
  CQVString PopPathHead();
  int FindLastBackslash() const;

  // printf-style with the layer's Windows formatting rules (%s wide, %S narrow).
  template <class... A>
  void Format(const wchar_t* fmt, const A&... a) {
    FormatArgs(fmt, win::detail::FormatArg(a)...);
  }
  void FormatV(const wchar_t* fmt, va_list args);

  void TrimRight();
  void TrimLeftChars(const wchar_t* set);
  int Replace(wchar_t oldChar, wchar_t newChar);
  int ExpandNewlines();
  BOOL LoadResourceString(HMODULE module, UINT id);

  const wchar_t* GetString() const { return m_pszData; }
  operator const wchar_t*() const { return m_pszData; }  // NOLINT
  int GetLength() const { return qvskin::HeaderOf(m_pszData)->length; }
  bool IsEmpty() const { return GetLength() == 0; }
  // The buffer's reference count (-1 for the shared empty buffer) and capacity.
  int GetRefCount() const;
  int GetCapacity() const;

  // The upper bound FormatV reserves before formatting.
  static int EstimateFormatLength(const wchar_t* fmt, va_list args);

 private:
  void FormatArgs(const wchar_t* fmt, ...);
  void Release();
  bool AllocPrivate(int capacity);

  wchar_t* m_pszData;
};
