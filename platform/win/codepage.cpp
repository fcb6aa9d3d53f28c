// Code-page conversions: our own UTF-8 codec, iconv for the rest.
#include "platform/win/codepage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

std::atomic<UINT> g_ansiCodePage{936};

UINT Resolve(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP: return g_ansiCodePage.load(std::memory_order_relaxed);
    default: return codePage;
  }
}

std::string IconvName(UINT cp) {
  switch (cp) {
    case 20127: return "ASCII";
    case 20936: return "GB2312";
    case 54936: return "GB18030";
    case 28591: return "ISO-8859-1";
    case 20866: return "KOI8-R";
    case 51949: return "EUC-KR";
    case 20932: return "EUC-JP";
    default: return "CP" + std::to_string(cp);
  }
}

// Returns (iconv_t)-1 when the code page is not supported.
iconv_t OpenIconv(UINT cp, bool toWide) {
  const std::string name = IconvName(cp);
  return toWide ? iconv_open("WCHAR_T", name.c_str()) : iconv_open(name.c_str(), "WCHAR_T");
}

// Set when this thread's cache is gone. A bool needs no destructor, so it can
// still be read while static objects are destroyed after the thread's own
// objects (a destructor that logs converts text then).
thread_local bool t_cacheGone = false;

// One iconv handle per code page and direction, per thread: handles keep
// conversion state and must not be shared between threads.
class IconvCache {
 public:
  ~IconvCache() {
    for (auto& e : m_entries) iconv_close(e.cd);
    t_cacheGone = true;
  }

  // Returns (iconv_t)-1 when the code page is not supported.
  iconv_t Get(UINT cp, bool toWide) {
    for (auto& e : m_entries) {
      if (e.cp == cp && e.toWide == toWide) return e.cd;
    }
    iconv_t cd = OpenIconv(cp, toWide);
    if (cd == reinterpret_cast<iconv_t>(-1)) return cd;
    m_entries.push_back({cp, toWide, cd});
    return cd;
  }

 private:
  struct Entry {
    UINT cp;
    bool toWide;
    iconv_t cd;
  };
  std::vector<Entry> m_entries;
};

// A conversion handle for one call: this thread's cached one, or, once the
// cache is gone, a handle of its own that is closed afterwards.
class IconvHandle {
 public:
  IconvHandle(UINT cp, bool toWide) {
    if (!t_cacheGone) {
      thread_local IconvCache cache;
      m_cd = cache.Get(cp, toWide);
      return;
    }
    m_cd = OpenIconv(cp, toWide);
    m_owned = Valid();
  }
  ~IconvHandle() {
    if (m_owned) iconv_close(m_cd);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return m_cd; }

 private:
  iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
  bool m_owned = false;
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes UTF-8. Each maximal invalid subsequence becomes one U+FFFD, or the
// whole conversion fails when `strict`.
DWORD DecodeUtf8(const unsigned char* s, size_t n, bool strict, std::wstring& out) {
  out.reserve(out.size() + n);
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(static_cast<wchar_t>(c));
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    size_t k = 1;
    if (len != 0) {
      for (; k < len && i + k < n; ++k) {
        const unsigned char t = s[i + k];
        if (k == 1 ? (t < lo || t > hi) : !IsContinuation(t)) break;
        cp = (cp << 6) | (t & 0x3F);
      }
    }
    if (len != 0 && k == len) {
      out.push_back(static_cast<wchar_t>(cp));
      i += len;
      continue;
    }
    if (strict) return ERROR_NO_UNICODE_TRANSLATION;
    out.push_back(kReplacement);
    i += k;
  }
  return ERROR_SUCCESS;
}

bool IsValidScalar(wchar_t wc) {
  const auto v = static_cast<uint32_t>(wc);
  return v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF);
}

DWORD EncodeUtf8(const wchar_t* s, size_t n, bool strict, std::string& out) {
  out.reserve(out.size() + n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t v = static_cast<uint32_t>(s[i]);
    if (v < 0x80) {
      out.push_back(static_cast<char>(v));
      continue;
    }
    if (!IsValidScalar(s[i])) {
      if (strict) return ERROR_NO_UNICODE_TRANSLATION;
      v = kReplacement;
    }
    if (v < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (v >> 6)));
    } else if (v < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (v >> 12)));
      out.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (v >> 18)));
      out.push_back(static_cast<char>(0x80 | ((v >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  }
  return ERROR_SUCCESS;
}

// Code pages whose bytes below 0x80 are ASCII and never part of a multi-byte
// sequence's lead: their ASCII runs are copied without iconv (log lines, SQL).
bool AsciiCompatible(UINT cp) {
  switch (cp) {
    case 874:
    case 936:
    case 949:
    case 950:
    case 20127:
    case 54936: return true;
    default: return (cp >= 1250 && cp <= 1258) || (cp >= 28591 && cp <= 28605);
  }
}

// What an undefined double-byte pair decodes to: the code page's own default
// character (the East Asian code pages use KATAKANA MIDDLE DOT), else '?'.
wchar_t UnicodeDefaultChar(UINT cp) {
  switch (cp) {
    case 932:
    case 936:
    case 949:
    case 950: return 0x30FB;
    default: return L'?';
  }
}

DWORD DecodeIconv(UINT cp, const char* s, size_t n, bool strict, std::wstring& out) {
  const IconvHandle handle(cp, true);
  if (!handle.Valid()) return ERROR_INVALID_PARAMETER;
  iconv_t cd = handle.Get();
  if (AsciiCompatible(cp)) {
    size_t ascii = 0;
    while (ascii < n && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
    out.append(s, s + ascii);
    s += ascii;
    n -= ascii;
    if (n == 0) return ERROR_SUCCESS;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(s);
  size_t inLeft = n;
  wchar_t chunk[256];
  while (inLeft > 0) {
    char* outp = reinterpret_cast<char*>(chunk);
    size_t outLeft = sizeof(chunk);
    const size_t r = iconv(cd, &in, &inLeft, &outp, &outLeft);
    out.append(chunk, static_cast<size_t>(reinterpret_cast<wchar_t*>(outp) - chunk));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or a truncated sequence at the end. A lead byte with a trail byte
    // is one character even when the pair is undefined, so that the trail byte
    // (which may be '\\' or '[') is never read as a character of its own, and
    // 8-bit text is split where win::CharBytes splits it; any other bad byte
    // is one default character.
    if (strict) return ERROR_NO_UNICODE_TRANSLATION;
    const size_t bad = win::CharBytes(std::string_view(in, inLeft), cp);
    out.push_back(bad == 2 ? UnicodeDefaultChar(cp) : L'?');
    in += bad;
    inLeft -= bad;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return ERROR_SUCCESS;
}

DWORD EncodeIconv(UINT cp, const wchar_t* s, size_t n, const char* defaultChar, bool* usedDefault,
                  std::string& out) {
  const IconvHandle handle(cp, false);
  if (!handle.Valid()) return ERROR_INVALID_PARAMETER;
  iconv_t cd = handle.Get();
  if (AsciiCompatible(cp)) {
    size_t ascii = 0;
    while (ascii < n && static_cast<unsigned>(s[ascii]) < 0x80) ++ascii;
    const size_t start = out.size();
    out.resize(start + ascii);
    char* d = out.data() + start;
    for (size_t i = 0; i < ascii; ++i) d[i] = static_cast<char>(s[i]);
    s += ascii;
    n -= ascii;
    if (n == 0) return ERROR_SUCCESS;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(s));
  size_t inLeft = n * sizeof(wchar_t);
  char chunk[512];
  while (inLeft > 0) {
    char* outp = chunk;
    size_t outLeft = sizeof(chunk);
    const size_t r = iconv(cd, &in, &inLeft, &outp, &outLeft);
    out.append(chunk, static_cast<size_t>(outp - chunk));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    out.append(defaultChar != nullptr && *defaultChar != '\0' ? defaultChar : "?");
    *usedDefault = true;
    in += sizeof(wchar_t);
    inLeft -= sizeof(wchar_t);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state of stateful encodings.
  char* outp = chunk;
  size_t outLeft = sizeof(chunk);
  iconv(cd, nullptr, nullptr, &outp, &outLeft);
  out.append(chunk, static_cast<size_t>(outp - chunk));
  return ERROR_SUCCESS;
}

DWORD Decode(UINT cp, const char* s, size_t n, bool strict, std::wstring& out) {
  cp = Resolve(cp);
  if (cp == CP_UTF8) return DecodeUtf8(reinterpret_cast<const unsigned char*>(s), n, strict, out);
  return DecodeIconv(cp, s, n, strict, out);
}

DWORD Encode(UINT cp, const wchar_t* s, size_t n, bool strict, const char* defaultChar, bool* usedDefault,
             std::string& out) {
  cp = Resolve(cp);
  if (cp == CP_UTF8) return EncodeUtf8(s, n, strict, out);
  return EncodeIconv(cp, s, n, defaultChar, usedDefault, out);
}

// Copies a conversion's result out by the rules of the two functions: a
// null destination or a size of 0 asks for the size needed, and a destination
// too small is left untouched.
template <class C>
int Deliver(const std::basic_string<C>& out, C* dst, int size) {
  if (out.size() > static_cast<size_t>(INT_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int needed = static_cast<int>(out.size());
  if (dst == nullptr || size == 0) return needed;
  if (needed > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::char_traits<C>::copy(dst, out.data(), out.size());
  return needed;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int cbSrc, LPWSTR dst, int cchDst) {
  if (src == nullptr || cbSrc == 0 || cbSrc < -1 || cchDst < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t n = cbSrc == -1 ? std::strlen(src) + 1 : static_cast<size_t>(cbSrc);
  std::wstring out;
  const DWORD err = Decode(codePage, src, n, (flags & MB_ERR_INVALID_CHARS) != 0, out);
  if (err != ERROR_SUCCESS) {
    SetLastError(err);
    return 0;
  }
  return Deliver(out, dst, cchDst);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int cchSrc, LPSTR dst, int cbDst,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  if (src == nullptr || cchSrc == 0 || cchSrc < -1 || cbDst < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // As on Windows, UTF-8 has no default character.
  if (Resolve(codePage) == CP_UTF8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t n = cchSrc == -1 ? std::wcslen(src) + 1 : static_cast<size_t>(cchSrc);
  std::string out;
  bool used = false;
  const DWORD err = Encode(codePage, src, n, (flags & WC_ERR_INVALID_CHARS) != 0, defaultChar, &used, out);
  if (err != ERROR_SUCCESS) {
    SetLastError(err);
    return 0;
  }
  if (usedDefaultChar != nullptr) *usedDefaultChar = used ? TRUE : FALSE;
  return Deliver(out, dst, cbDst);
}

UINT GetACP() { return g_ansiCodePage.load(std::memory_order_relaxed); }

// Chinese installations use the same code page for OEM text.
UINT GetOEMCP() { return GetACP(); }

BOOL IsValidCodePage(UINT codePage) {
  if (codePage == CP_UTF8) return TRUE;
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP) return FALSE;
  return IconvHandle(codePage, true).Valid() ? TRUE : FALSE;
}

BOOL IsDBCSLeadByte(BYTE ch) { return win::IsLeadByte(ch) ? TRUE : FALSE; }

namespace win {

BOOL SetAnsiCodePage(UINT codePage) {
  if (!IsValidCodePage(codePage)) return FALSE;
  g_ansiCodePage.store(codePage, std::memory_order_relaxed);
  return TRUE;
}

std::string ToCodePage(std::wstring_view text, UINT codePage) {
  std::string out;
  bool used = false;
  Encode(codePage, text.data(), text.size(), false, nullptr, &used, out);
  return out;
}

std::wstring FromCodePage(std::string_view text, UINT codePage) {
  std::wstring out;
  Decode(codePage, text.data(), text.size(), false, out);
  return out;
}

std::string ToUtf8(std::wstring_view text) { return ToCodePage(text, CP_UTF8); }

namespace {

constexpr size_t kAsciiBlock = 16;

// One block of characters narrowed without a branch per character, which the
// compiler vectorises: every log line and statement comes this way. False
// when one of them is above 0x7F.
bool NarrowAsciiBlock(char* __restrict bytes, const wchar_t* __restrict chars) {
  uint32_t high = 0;
  for (size_t k = 0; k < kAsciiBlock; ++k) {
    const auto ch = static_cast<uint32_t>(chars[k]);
    high |= ch;
    bytes[k] = static_cast<char>(ch);
  }
  return high < 0x80;
}

}  // namespace

bool AssignAscii(std::string& out, std::wstring_view text) {
  out.resize(text.size());
  char* bytes = out.data();
  const wchar_t* chars = text.data();
  size_t i = 0;
  for (; i + kAsciiBlock <= text.size(); i += kAsciiBlock)
    if (!NarrowAsciiBlock(bytes + i, chars + i)) return false;
  for (; i < text.size(); ++i) {
    if (static_cast<uint32_t>(chars[i]) >= 0x80) return false;
    bytes[i] = static_cast<char>(chars[i]);
  }
  return true;
}
std::wstring FromUtf8(std::string_view text) { return FromCodePage(text, CP_UTF8); }
std::string ToAnsi(std::wstring_view text) { return ToCodePage(text, CP_ACP); }
std::wstring FromAnsi(std::string_view text) { return FromCodePage(text, CP_ACP); }

bool IsLeadByte(unsigned char ch, UINT codePage) {
  switch (Resolve(codePage)) {
    case 936:
    case 949:
    case 950:
    case 20936:
    case 54936: return ch >= 0x81 && ch <= 0xFE;
    case 932: return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC);
    default: return false;
  }
}

bool IsTrailByte(unsigned char ch, UINT codePage) {
  switch (Resolve(codePage)) {
    case 936:
    case 54936: return ch >= 0x40 && ch <= 0xFE && ch != 0x7F;
    case 20936: return ch >= 0xA1 && ch <= 0xFE;
    case 949: return (ch >= 0x41 && ch <= 0x5A) || (ch >= 0x61 && ch <= 0x7A) || (ch >= 0x81 && ch <= 0xFE);
    case 950: return (ch >= 0x40 && ch <= 0x7E) || (ch >= 0xA1 && ch <= 0xFE);
    case 932: return (ch >= 0x40 && ch <= 0x7E) || (ch >= 0x80 && ch <= 0xFC);
    default: return false;
  }
}

size_t CharBytes(const char* p, UINT codePage) {
  // p[1] is there: at worst it is the terminator, which is no trail byte.
  return *p ? CharBytes(std::string_view(p, 2), codePage) : 0;
}

size_t CharBytes(std::string_view text, UINT codePage) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  return text.size() > 1 && IsLeadByte(lead, codePage) &&
                 IsTrailByte(static_cast<unsigned char>(text[1]), codePage)
             ? 2
             : 1;
}

}  // namespace win

CW2A::CW2A(LPCWSTR src, UINT codePage) : m_null(src == nullptr) {
  if (src != nullptr) m_text = win::ToCodePage(src, codePage);
}

CA2W::CA2W(LPCSTR src, UINT codePage) : m_null(src == nullptr) {
  if (src != nullptr) m_text = win::FromCodePage(src, codePage);
}

CW2W::CW2W(LPCWSTR src, UINT) : m_null(src == nullptr) {
  if (src != nullptr) m_text = src;
}
