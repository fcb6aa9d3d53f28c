/*
 * The reference count in front of the characters decides how a write proceeds: at 1 the buffer may
 * change in place if its capacity suffices, above 1 it is left to its other holders, and -1 marks
 * the shared empty buffer. Where a new buffer is needed, it is usually filled before the old one
 * is released, so the source may lie in the string itself and a failed allocation leaves the text
 * as it was. Text written directly goes through GetWritableBuffer and then SyncLength, as FormatV
 * and LoadResourceString do.
 */
#include "skin/toolkit/qv_string.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/resources.h"
#include "skin/toolkit/qv_string_buffer.h"

namespace qvskin {

// The count of -1 marks it as uncounted: Release and CopyInto test for a negative count before
// they decrement or free.
EmptyBuffer g_emptyBuffer{{-1, 0, 0}, 0};

StringHeader* AllocHeader(int capacity) {
  if (capacity < 0) return nullptr;
  // Capacity excludes the terminator, so a capacity of 5 reserves six characters after the header.
  const size_t bytes = sizeof(StringHeader) + (static_cast<size_t>(capacity) + 1) * sizeof(wchar_t);
  void* memory = std::malloc(bytes);
  if (!memory) return nullptr;
  auto* h = new (memory) StringHeader{{1}, 0, capacity};  // placed in the block the string frees
  h->chars()[0] = 0;
  return h;
}

}  // namespace qvskin

using qvskin::AllocHeader;
using qvskin::EmptyChars;
using qvskin::HeaderOf;
using qvskin::StringHeader;

namespace {

// Sets the string to `n` characters copied from `src` (which may lie in its
// own buffer); n = 0 empties it as the assignment rules say.
bool CopyInto(wchar_t*& data, const wchar_t* src, int n) {
  StringHeader* h = HeaderOf(data);
  const int32_t refs = h->refs.load();
  if (n <= 0) {
    // A sole owner keeps its buffer and capacity for the next text; a sharer only gives up its
    // reference.
    if (refs == 1) {
      h->length = 0;
      data[0] = 0;
    } else if (refs > 1) {
      if (h->refs.fetch_sub(1) <= 1) std::free(h);
      data = EmptyChars();
    }
    return true;
  }
  if (refs == 1 && h->capacity >= n) {
    // memmove, because the source may overlap the target, as when TrimLeftChars shifts the text
    // down.
    std::wmemmove(data, src, static_cast<size_t>(n));
    data[n] = 0;
    h->length = n;
    return true;
  }
  StringHeader* nh = AllocHeader(n);
  if (!nh) return false;
  std::wmemcpy(nh->chars(), src, static_cast<size_t>(n));
  nh->chars()[n] = 0;
  nh->length = n;
  // The old buffer goes only after the copy, since src may point into it. fetch_sub returns the
  // count before the decrement, so 1 means this was the last holder.
  if (refs >= 0 && h->refs.fetch_sub(1) <= 1) std::free(h);
  data = nh->chars();
  return true;
}

int TextLength(const wchar_t* text) { return text ? static_cast<int>(std::wcslen(text)) : 0; }

}  // namespace

CQVString::CQVString(const wchar_t* text) : m_pszData(EmptyChars()) {
  if (!text) return;
  const uintptr_t value = reinterpret_cast<uintptr_t>(text);
  // Such a value is an id, not an address, and must not be read as text.
  if (value <= 0xFFFF) {
    // A resource id: the executable's strings, not this library's.
    LoadResourceString(GetModuleHandleW(nullptr), static_cast<UINT>(value));
    return;
  }
  if (!CopyInto(m_pszData, text, TextLength(text))) m_pszData = EmptyChars();
}

CQVString::CQVString(const char* ansiText) : m_pszData(EmptyChars()) { Assign(ansiText); }

// Leaves the string on the empty buffer, so it is valid at once and can be released again.
void CQVString::Release() {
  StringHeader* h = HeaderOf(m_pszData);
  if (h->refs.load() >= 0 && h->refs.fetch_sub(1) <= 1) std::free(h);
  m_pszData = EmptyChars();
}

void CQVString::Assign(const CQVString& other) {
  if (other.m_pszData == m_pszData) return;
  StringHeader* h = HeaderOf(other.m_pszData);
  if (h->refs.load() < 0) {
    CopyInto(m_pszData, other.m_pszData, 0);
    return;
  }
  // The new reference is counted before the old buffer is let go.
  h->refs.fetch_add(1);
  Release();
  m_pszData = other.m_pszData;
}

void CQVString::Assign(const wchar_t* text) { CopyInto(m_pszData, text, TextLength(text)); }

void CQVString::Assign(const char* ansiText) {
  if (!ansiText) {
    CopyInto(m_pszData, nullptr, 0);
    return;
  }
  const std::wstring wide = win::FromAnsi(ansiText);
  CopyInto(m_pszData, wide.data(), static_cast<int>(wide.size()));
}

// Takes the length from the BSTR itself, so embedded zeros are kept; null empties the string.
void CQVString::AssignBstr(BSTR text) {
  CopyInto(m_pszData, text, text ? static_cast<int>(SysStringLen(text)) : 0);
}

// Gives the buffer up, unlike assigning an empty text, which keeps a private one.
void CQVString::Clear() {
  if (GetLength() == 0) return;
  Release();
}

// The old text is not carried over: the new buffer starts empty, and on failure the string is
// unchanged.
bool CQVString::AllocPrivate(int capacity) {
  StringHeader* nh = AllocHeader(capacity);
  if (!nh) return false;
  Release();
  m_pszData = nh->chars();
  return true;
}

// The length is set to n before any text exists, so the caller must fill all n characters. The old
// text is gone even when this returns 0.
int CQVString::InitBuffer(int n) {
  Release();
  if (n <= 0) return 1;
  StringHeader* nh = AllocHeader(n);
  if (!nh) return 0;
  nh->length = n;
  nh->chars()[n] = 0;
  m_pszData = nh->chars();
  return 1;
}

void CQVString::MakeUnique() {
  StringHeader* h = HeaderOf(m_pszData);
  if (h->refs.load() <= 1) return;
  StringHeader* nh = AllocHeader(h->length);
  if (!nh) return;  // stays shared: callers that must write check GetRefCount
  std::wmemcpy(nh->chars(), m_pszData, static_cast<size_t>(h->length) + 1);
  nh->length = h->length;
  Release();
  m_pszData = nh->chars();
}

// For callers that overwrite the whole text: a fitting private buffer is kept with its content,
// any other is replaced by an empty one. Failure empties the string.
int CQVString::PrepareWrite(int n) {
  StringHeader* h = HeaderOf(m_pszData);
  const int32_t refs = h->refs.load();
  if (n <= 0 && refs < 0) return 1;
  if (refs > 1 || refs < 0 || h->capacity < n) {
    if (!AllocPrivate(n < 0 ? 0 : n)) {
      Release();
      return 0;
    }
  }
  return 1;
}

// Unlike PrepareWrite this carries the old text over, and capacity never falls below its length.
// The stored length stays the old one until SyncLength; null means no memory and an unchanged
// string.
wchar_t* CQVString::GetWritableBuffer(int n) {
  StringHeader* h = HeaderOf(m_pszData);
  const int capacity = n > h->length ? n : h->length;
  const int32_t refs = h->refs.load();
  if (capacity == 0 && refs < 0) return m_pszData;
  if (refs == 1 && h->capacity >= capacity) return m_pszData;
  StringHeader* nh = AllocHeader(capacity);
  if (!nh) return nullptr;
  std::wmemcpy(nh->chars(), m_pszData, static_cast<size_t>(h->length) + 1);
  nh->length = h->length;
  Release();
  m_pszData = nh->chars();
  return m_pszData;
}

void CQVString::SyncLength() {
  StringHeader* h = HeaderOf(m_pszData);
  if (h->refs.load() < 0) return;
  // The search stops at the buffer's end: with capacity 255 it looks at 256 characters at most,
  // and if none is zero the text is cut at 255.
  const size_t n = wcsnlen(m_pszData, static_cast<size_t>(h->capacity) + 1);
  h->length = static_cast<int32_t>(n > static_cast<size_t>(h->capacity) ? h->capacity : n);
  m_pszData[h->length] = 0;
}

int CQVString::GetRefCount() const { return HeaderOf(m_pszData)->refs.load(); }
int CQVString::GetCapacity() const { return HeaderOf(m_pszData)->capacity; }

CQVString CQVString::Concat(const CQVString& s, const wchar_t* text) {
  CQVString result;
  const int a = s.GetLength(), b = TextLength(text);
  if (a + b == 0) return result;
  StringHeader* nh = AllocHeader(a + b);
  if (!nh) return result;
  std::wmemcpy(nh->chars(), s.m_pszData, static_cast<size_t>(a));
  if (b) std::wmemcpy(nh->chars() + a, text, static_cast<size_t>(b));
  nh->length = a + b;
  nh->chars()[a + b] = 0;
  result.m_pszData = nh->chars();
  return result;
}

CQVString CQVString::Concat(const wchar_t* text, const CQVString& s) {
  CQVString result;
  const int a = TextLength(text), b = s.GetLength();
  if (a + b == 0) return result;
  StringHeader* nh = AllocHeader(a + b);
  if (!nh) return result;
  if (a) std::wmemcpy(nh->chars(), text, static_cast<size_t>(a));
  std::wmemcpy(nh->chars() + a, s.m_pszData, static_cast<size_t>(b));
  nh->length = a + b;
  nh->chars()[a + b] = 0;
  result.m_pszData = nh->chars();
  return result;
}

void CQVString::AppendChars(int count, const wchar_t* chars) {
  if (count <= 0 || !chars) return;
  StringHeader* h = HeaderOf(m_pszData);
  const int length = h->length;
  const int newLength = length + count;
  // The empty buffer also passes the count test, but its capacity of 0 sends it on to the
  // allocation.
  if (h->refs.load() <= 1 && h->capacity >= newLength) {
    std::wmemmove(m_pszData + length, chars, static_cast<size_t>(count));
    m_pszData[newLength] = 0;
    h->length = newLength;
    return;
  }
  StringHeader* nh = AllocHeader(newLength);
  if (!nh) return;
  std::wmemcpy(nh->chars(), m_pszData, static_cast<size_t>(length));
  std::wmemcpy(nh->chars() + length, chars, static_cast<size_t>(count));
  nh->chars()[newLength] = 0;
  nh->length = newLength;
  Release();
  m_pszData = nh->chars();
}

CQVString CQVString::Substring(int start, int count) const {
  CQVString result;
  const int length = GetLength();
  if (start < 0) start = 0;
  if (count < 0) count = 0;
  if (start >= length) return result;
  // Comparing with the remainder avoids the overflow start + count could cause. For length 5,
  // start 3 and count 10 the result has 2 characters.
  if (count > length - start) count = length - start;
  if (count == 0) return result;
  if (!CopyInto(result.m_pszData, m_pszData + start, count)) result.m_pszData = EmptyChars();
  return result;
}

CQVString CQVString::Prefix(int n) const {
  if (n < 0) return CQVString();
  if (n >= GetLength()) return *this;
  return Substring(0, n);
}

// Splits at the first separator of either kind: "a\b\c" returns "a" and leaves "b\c". A loop over
// the parts must stop at an empty head, since a leading separator is not consumed.
CQVString CQVString::PopPathHead() {
  const int length = GetLength();
  int i = 0;
  while (i < length && m_pszData[i] != L'\\' && m_pszData[i] != L'/') ++i;
  if (i == 0) return CQVString();  // empty, or a leading separator: unchanged
  if (i == length) {
    CQVString head(*this);
    Clear();
    return head;
  }
  CQVString head = Substring(0, i);
  Assign(SubstringFrom(i + 1));
  return head;
}

// Looks for '\' only, so it finds nothing in a path completed by QvsMakeFullPath, which uses '/'.
int CQVString::FindLastBackslash() const {
  for (int i = GetLength() - 1; i >= 0; --i) {
    if (m_pszData[i] == L'\\') return i;
  }
  return -1;
}

void CQVString::FormatArgs(const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
}

void CQVString::FormatV(const wchar_t* fmt, va_list args) {
  if (!fmt) return;
  va_list a;
  // Each pass over the arguments uses up a va_list, so every one works on its own copy.
  va_copy(a, args);
  int capacity = EstimateFormatLength(fmt, a);
  va_end(a);
  // Holds the old text while it may still be an argument of this call.
  const CQVString keep(*this);
  for (int attempt = 0; attempt < 2; ++attempt) {
    wchar_t* buf = GetWritableBuffer(capacity);
    if (!buf) return;
    va_copy(a, args);
    const int n = _vsnwprintf_s(buf, static_cast<size_t>(GetCapacity()) + 1, _TRUNCATE, fmt, a);
    va_end(a);
    if (n >= 0) break;
    // The estimate fell short: measure exactly and format once more.
    va_copy(a, args);
    const int needed = _vscwprintf(fmt, a);
    va_end(a);
    if (needed < 0) break;
    capacity = needed;
  }
  MakeUnique();
  SyncLength();
}

// Measures to the first zero, so anything behind an embedded zero is dropped as well. "ab \r\n"
// goes from length 5 to 2.
void CQVString::TrimRight() {
  const int zeroLength = static_cast<int>(std::wcslen(m_pszData));
  int n = zeroLength;
  while (n > 0 && (m_pszData[n - 1] == L' ' || m_pszData[n - 1] == L'\t' || m_pszData[n - 1] == L'\r' ||
                   m_pszData[n - 1] == L'\n')) {
    --n;
  }
  if (n == zeroLength && n == GetLength()) return;
  if (n == 0) {
    CopyInto(m_pszData, nullptr, 0);
    return;
  }
  MakeUnique();
  // Without a private copy the text is left alone; writing would change it for the other holders.
  if (GetRefCount() != 1) return;
  m_pszData[n] = 0;
  HeaderOf(m_pszData)->length = n;
}

void CQVString::TrimLeftChars(const wchar_t* set) {
  if (!set || !*set) return;
  int k = 0;
  while (m_pszData[k] && std::wcschr(set, m_pszData[k])) ++k;
  if (k == 0) return;
  const int length = GetLength();
  CopyInto(m_pszData, m_pszData + k, length - k);
}

int CQVString::Replace(wchar_t oldChar, wchar_t newChar) {
  if (oldChar == newChar) return 0;
  const int length = GetLength();
  int count = 0;
  // Counting first keeps the buffer shared when there is nothing to replace.
  for (int i = 0; i < length; ++i) count += m_pszData[i] == oldChar;
  if (count == 0) return 0;
  MakeUnique();
  if (GetRefCount() != 1) return 0;
  for (int i = 0; i < length; ++i) {
    if (m_pszData[i] == oldChar) m_pszData[i] = newChar;
  }
  return count;
}

// Turns a written backslash and n into CR LF. Both are two characters, so the length stands and
// the text changes in place; -1 means no private copy could be made.
int CQVString::ExpandNewlines() {
  const int length = GetLength();
  int count = 0;
  for (int i = 0; i + 1 < length; ++i) {
    if (m_pszData[i] == L'\\' && m_pszData[i + 1] == L'n') {
      ++count;
      ++i;
    }
  }
  if (count == 0) return 0;
  MakeUnique();
  if (GetRefCount() != 1) return -1;
  for (int i = 0; i + 1 < length; ++i) {
    if (m_pszData[i] == L'\\' && m_pszData[i + 1] == L'n') {
      m_pszData[i] = L'\r';
      m_pszData[i + 1] = L'\n';
      ++i;
    }
  }
  return count;
}

BOOL CQVString::LoadResourceString(HMODULE module, UINT id) {
  wchar_t local[256];
  int n = LoadStringW(module, id, local, 256);
  // LoadStringW cuts the text to 255 characters here, so a result of 255 may be incomplete while
  // 254 or fewer is the whole text.
  if (256 - n > 1) {
    CopyInto(m_pszData, local, n);
    return n > 0;
  }
  // The text filled the buffer: grow in steps of 256 until a load leaves room.
  for (int size = 512;; size += 256) {
    wchar_t* buf = GetWritableBuffer(size - 1);
    if (!buf) return FALSE;
    n = LoadStringW(module, id, buf, size);
    if (size - n > 1) break;
  }
  SyncLength();
  return GetLength() > 0;
}
