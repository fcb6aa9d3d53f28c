// The Windows-rule printf engine, for wide and narrow formats.
//
// Specs are parsed here; single numbers are rendered by the C library's
// snprintf, whose integer and floating-point output matches Windows once the
// argument has been read with the Windows size rules.
#include "platform/win/format.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/win/codepage.h"

namespace {

// How wide an integer argument is when it is read from the argument list. kLongDouble matters to
// the floating-point conversions only; the integer readers treat it like kDefault.
enum class Size { kDefault, kChar, kShort, kLongLong, kPtr, kLongDouble };

// One parsed % spec. Run fills a fresh one for each spec, and the Append functions take flags,
// width and precision from it.
struct Directive {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  size_t width = 0;
  int precision = -1;  // -1: none
  Size size = Size::kDefault;
  bool wideMod = false;    // l or w: wide string/char
  bool narrowMod = false;  // h: narrow string/char
};

// Renders one number through snprintf with the given conversion and length.
template <class C, class V>
void AppendNumber(std::basic_string<C>& out, const Directive& s, const char* length, char conv, V value) {
  // Rebuilds the spec for snprintf, for example "%-#*.*llx". Even with all five flags and a
  // two-letter length it needs 13 characters with the terminator, well within the array.
  char directive[64];
  char* p = directive;
  *p++ = '%';
  if (s.left) *p++ = '-';
  if (s.plus) *p++ = '+';
  if (s.space) *p++ = ' ';
  if (s.alt) *p++ = '#';
  if (s.zero) *p++ = '0';
  // Width and precision are passed as arguments rather than printed into the directive. A width of
  // 0 adds no padding, and C treats a negative precision as absent, so the -1 default needs no
  // case of its own.
  p += std::snprintf(p, 24, "*.*");
  while (*length != '\0') *p++ = *length++;
  *p++ = conv;
  *p = '\0';
  const int width = s.width > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(s.width);
  char buf[128];
  // The first call formats into the stack buffer and also tells the full length. Only a longer
  // result, such as one with a large width, is formatted a second time into a string of exactly n
  // + 1 characters.
  const int n = std::snprintf(buf, sizeof(buf), directive, width, s.precision, value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof(buf)) {
    // Appending by iterator converts character by character, which lets the narrow snprintf output
    // serve wide strings too.
    out.append(buf, buf + n);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), directive, width, s.precision, value);
  out.append(big.begin(), big.begin() + n);
}

// A plain %d, %i or %u (no flags, width or precision), the most common number
// in log lines and SQL, is written here: snprintf costs more than the rest of
// such a line.
bool IsPlain(const Directive& s) {
  return !s.left && !s.plus && !s.space && !s.alt && !s.zero && s.width == 0 && s.precision < 0;
}

template <class C>
void AppendDecimal(std::basic_string<C>& out, unsigned long long magnitude, bool negative) {
  // Room for the 20 digits of the largest 64-bit value, or for a sign and the 19 digits of the
  // lowest negative one. Digits are stored from the end backwards: for -42 come '2', '4' and then
  // '-'.
  C digits[21];
  C* const end = digits + 21;
  C* q = end;
  // The test comes after the first digit so that 0 is written as "0" and not as nothing.
  do {
    *--q = static_cast<C>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (negative) *--q = C('-');
  out.append(q, end);
}

template <class C>
void AppendPadded(std::basic_string<C>& out, const Directive& s, const C* text, size_t len) {
  // With width 5, "abc" becomes "  abc", or "00abc" with the zero flag. The left flag wins over
  // zero and gives "abc  ". Text longer than the width is never cut here; the callers apply the
  // precision first.
  const size_t pad = s.width > len ? s.width - len : 0;
  // Windows pads strings and characters with zeros too when asked to.
  if (!s.left && pad != 0) out.append(pad, s.zero ? C('0') : C(' '));
  out.append(text, len);
  if (s.left && pad != 0) out.append(pad, C(' '));
}

template <class C>
size_t BoundedLength(const C* p, int precision) {
  size_t n = 0;
  // Without a precision the text must be terminated. With one, the loop checks the count before it
  // reads a character, so an array of exactly that many characters needs no terminator.
  if (precision < 0) return std::char_traits<C>::length(p);
  while (n < static_cast<size_t>(precision) && p[n] != C(0)) ++n;
  return n;
}

// Bytes that hold the first `chars` characters of ANSI text, without reading
// past its terminator.
size_t AnsiPrefixBytes(const char* p, int chars) {
  if (chars < 0) return std::strlen(p);
  const bool utf8 = GetACP() == CP_UTF8;
  size_t i = 0;
  for (int c = 0; c < chars && p[i] != '\0'; ++c) {
    const auto b = static_cast<unsigned char>(p[i]);
    size_t step = 1;
    if (utf8) {
      // The lead byte tells how many bytes the character takes. For the bytes C3 A9 and one
      // character wanted, step is 2 and the function returns 2, so the character is not split.
      step = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    } else if (win::IsLeadByte(b)) {
      step = 2;
    }
    ++i;
    // Stops at the terminator even inside a character, so a truncated sequence cannot carry the
    // index past the end of the text.
    for (size_t k = 1; k < step && p[i] != '\0'; ++k) ++i;
  }
  return i;
}

void AppendString(std::wstring& out, const Directive& s, const void* arg, bool wideArg) {
  if (arg == nullptr) {
    static const wchar_t kNull[] = L"(null)";
    AppendPadded(out, s, kNull, BoundedLength(kNull, s.precision));
    return;
  }
  if (wideArg) {
    const auto* p = static_cast<const wchar_t*>(arg);
    AppendPadded(out, s, p, BoundedLength(p, s.precision));
    return;
  }
  const auto* p = static_cast<const char*>(arg);
  // The precision counts characters of the wide result, so only the bytes behind that many
  // characters are converted. The resize below enforces the limit if the conversion still yields
  // more.
  std::wstring text = win::FromAnsi(std::string_view(p, AnsiPrefixBytes(p, s.precision)));
  if (s.precision >= 0 && text.size() > static_cast<size_t>(s.precision)) text.resize(s.precision);
  AppendPadded(out, s, text.data(), text.size());
}

void AppendString(std::string& out, const Directive& s, const void* arg, bool wideArg) {
  if (arg == nullptr) {
    static const char kNull[] = "(null)";
    AppendPadded(out, s, kNull, BoundedLength(kNull, s.precision));
    return;
  }
  if (!wideArg) {
    const auto* p = static_cast<const char*>(arg);
    AppendPadded(out, s, p, BoundedLength(p, s.precision));
    return;
  }
  const auto* p = static_cast<const wchar_t*>(arg);
  if (s.precision < 0) {
    const std::string text = win::ToAnsi(p);
    AppendPadded(out, s, text.data(), text.size());
    return;
  }
  // The precision counts bytes; a character that would not fit whole is left out.
  std::string text;
  // At most precision wide characters are looked at, so the argument need not be terminated beyond
  // them. In UTF-8 with precision 2, "aéb" gives just "a": the second character needs two bytes
  // and would make three.
  const size_t chars = BoundedLength(p, s.precision);
  for (size_t i = 0; i < chars; ++i) {
    const std::string one = win::ToAnsi(std::wstring_view(p + i, 1));
    if (text.size() + one.size() > static_cast<size_t>(s.precision)) break;
    text += one;
  }
  AppendPadded(out, s, text.data(), text.size());
}

void AppendChar(std::wstring& out, const Directive& s, int value, bool wideArg) {
  if (wideArg) {
    const auto ch = static_cast<wchar_t>(value);
    // The length is passed explicitly, so a zero character is appended and counted like any other.
    // The precision plays no part for characters.
    AppendPadded(out, s, &ch, 1);
    return;
  }
  const char byte = static_cast<char>(value);
  const std::wstring text = win::FromAnsi(std::string_view(&byte, 1));
  AppendPadded(out, s, text.data(), text.size());
}

void AppendChar(std::string& out, const Directive& s, int value, bool wideArg) {
  if (!wideArg) {
    const char ch = static_cast<char>(value);
    AppendPadded(out, s, &ch, 1);
    return;
  }
  const auto wc = static_cast<wchar_t>(value);
  const std::string text = win::ToAnsi(std::wstring_view(&wc, 1));
  AppendPadded(out, s, text.data(), text.size());
}

template <class C>
void AppendPointer(std::basic_string<C>& out, Directive s, const void* value) {
  // Two digits for each byte of a pointer, filled from the last digit backwards, four bits at a
  // time. On a 64-bit system 0x1A2B becomes "0000000000001A2B", without a "0x" prefix.
  C digits[2 * sizeof(void*)];
  auto v = reinterpret_cast<uintptr_t>(value);
  for (size_t i = sizeof(digits) / sizeof(C); i-- > 0; v >>= 4) digits[i] = C("0123456789ABCDEF"[v & 0xF]);
  // The number already has its full digits, so a wider field is filled with blanks. The directive
  // is taken by value, which keeps this change local.
  s.zero = false;
  AppendPadded(out, s, digits, sizeof(digits) / sizeof(C));
}

// Takes the list by reference so that each read moves the position held by Run. char and short
// arguments arrive promoted to int, so they are read as int and then narrowed: 300 under %hhd
// gives 44.
long long ReadSigned(const Directive& s, va_list& args) {
  switch (s.size) {
    case Size::kChar: return static_cast<signed char>(va_arg(args, int));
    case Size::kShort: return static_cast<short>(va_arg(args, int));
    case Size::kLongLong: return va_arg(args, long long);
    case Size::kPtr: return va_arg(args, intptr_t);
    default: return va_arg(args, int);  // int, and l: LONG is 32-bit
  }
}

// Kept apart from ReadSigned so that widening adds zeros: -1 passed to %x prints ffffffff, whereas
// a sign-extended value would print sixteen digits.
unsigned long long ReadUnsigned(const Directive& s, va_list& args) {
  switch (s.size) {
    case Size::kChar: return static_cast<unsigned char>(va_arg(args, unsigned));
    case Size::kShort: return static_cast<unsigned short>(va_arg(args, unsigned));
    case Size::kLongLong: return va_arg(args, unsigned long long);
    case Size::kPtr: return va_arg(args, uintptr_t);
    default: return va_arg(args, unsigned);
  }
}

// Appends the formatted text to out and returns how many characters were added, or -1 for a null
// format or a count beyond INT_MAX. In the second case the text is still in out. The public
// functions all end up here and differ only in how they deliver the result.
template <class C>
int Run(std::basic_string<C>& out, const C* fmt, va_list ap) {
  if (fmt == nullptr) return -1;
  const size_t start = out.size();
  va_list args;
  // Reading from a copy leaves the caller's list where it was. A local va_list also binds to the
  // readers' reference parameter where va_list is an array type and a parameter would have decayed
  // to a pointer.
  va_copy(args, ap);
  const C* p = fmt;
  while (*p != C(0)) {
    if (*p != C('%')) {
      const C* run = p;
      while (*p != C(0) && *p != C('%')) ++p;
      out.append(run, static_cast<size_t>(p - run));
      continue;
    }
    // Remembers where the '%' stands so that an incomplete or unknown spec can be copied out
    // unchanged.
    const C* specStart = p++;
    if (*p == C('%')) {
      out.push_back(C('%'));
      ++p;
      continue;
    }
    Directive s;
    // Flags may come in any order and repeat. A '0' at this point is a flag; the width starts at
    // the first other digit.
    for (;; ++p) {
      if (*p == C('-'))
        s.left = true;
      else if (*p == C('+'))
        s.plus = true;
      else if (*p == C(' '))
        s.space = true;
      else if (*p == C('#'))
        s.alt = true;
      else if (*p == C('0'))
        s.zero = true;
      else
        break;
    }
    if (*p == C('*')) {
      const int w = va_arg(args, int);
      // A negative width argument means left alignment: -8 acts like "-8" in the format. Negating
      // as long long keeps INT_MIN from overflowing.
      if (w < 0) s.left = true;
      s.width = static_cast<size_t>(w < 0 ? -static_cast<long long>(w) : w);
      ++p;
    } else {
      while (*p >= C('0') && *p <= C('9')) {
        // Once the width reaches a tenth of INT_MAX, further digits are consumed but not added, so
        // it cannot overflow. The precision below is capped in the same way.
        if (s.width < static_cast<size_t>(INT_MAX) / 10)
          s.width = s.width * 10 + static_cast<size_t>(*p - C('0'));
        ++p;
      }
    }
    if (*p == C('.')) {
      ++p;
      // A '.' without digits means precision 0, which differs from having none: "%.s" prints an
      // empty string.
      s.precision = 0;
      if (*p == C('*')) {
        s.precision = va_arg(args, int);
        // A negative precision argument counts as no precision at all, so it is brought back to
        // the -1 marker.
        if (s.precision < 0) s.precision = -1;
        ++p;
      } else {
        while (*p >= C('0') && *p <= C('9')) {
          if (s.precision < INT_MAX / 10) s.precision = s.precision * 10 + static_cast<int>(*p - C('0'));
          ++p;
        }
      }
    }
    switch (*p) {
      case C('h'):
        // The modifier comes before the conversion letter, so h records both meanings: a short
        // integer and a narrow string. The conversion then uses the one that applies.
        s.narrowMod = true;
        if (p[1] == C('h')) {
          s.size = Size::kChar;
          p += 2;
        } else {
          s.size = Size::kShort;
          ++p;
        }
        break;
      case C('l'):
        if (p[1] == C('l')) {
          s.size = Size::kLongLong;
          p += 2;
        } else {
          s.wideMod = true;  // and 32-bit for integers: the default size
          ++p;
        }
        break;
      case C('w'):
        s.wideMod = true;
        ++p;
        break;
      case C('L'):
        s.size = Size::kLongDouble;
        ++p;
        break;
      case C('q'):
      case C('j'):
        s.size = Size::kLongLong;
        ++p;
        break;
      case C('z'):
      case C('t'):
        s.size = Size::kPtr;
        ++p;
        break;
      case C('I'):
        if (p[1] == C('6') && p[2] == C('4')) {
          s.size = Size::kLongLong;
          p += 3;
        } else if (p[1] == C('3') && p[2] == C('2')) {
          p += 3;
        } else {
          s.size = Size::kPtr;
          ++p;
        }
        break;
      default: break;
    }
    const C conv = *p;
    // The format ended inside a spec. Its text is kept as written, and the loop must stop here
    // because stepping on would pass the terminator.
    if (conv == C(0)) {
      out.append(specStart, static_cast<size_t>(p - specStart));
      break;
    }
    ++p;
    // Without a modifier, %s/%c match the format's width and %S/%C the other one.
    const bool sameAsFormat = conv == C('s') || conv == C('c');
    const bool formatWide = sizeof(C) == sizeof(wchar_t);
    // h decides first, then l or w, then the letter. Without a modifier, %s in a wide format reads
    // wide text and %S narrow text; in a narrow format it is the other way round.
    const bool wideArg = s.narrowMod ? false : s.wideMod ? true : sameAsFormat == formatWide;
    switch (conv) {
      case C('d'):
      case C('i'): {
        const long long value = ReadSigned(s, args);
        // The magnitude is computed by unsigned subtraction from zero, which is defined for the
        // lowest 64-bit value too, where negating the signed value would overflow.
        if (IsPlain(s))
          AppendDecimal(out, value < 0 ? 0ull - static_cast<unsigned long long>(value) : value, value < 0);
        else
          AppendNumber(out, s, "ll", static_cast<char>(conv), value);
        break;
      }
      case C('u'):
        if (IsPlain(s)) {
          AppendDecimal(out, ReadUnsigned(s, args), false);
          break;
        }
        // The readers have already widened the value to 64 bits, so the length is "ll" whatever
        // size the spec named.
        AppendNumber(out, s, "ll", static_cast<char>(conv), ReadUnsigned(s, args));
        break;
      case C('o'):
      case C('x'):
      case C('X'): AppendNumber(out, s, "ll", static_cast<char>(conv), ReadUnsigned(s, args)); break;
      case C('f'):
      case C('F'):
      case C('e'):
      case C('E'):
      case C('g'):
      case C('G'):
      case C('a'):
      case C('A'):
        if (s.size == Size::kLongDouble) {
          AppendNumber(out, s, "L", static_cast<char>(conv), va_arg(args, long double));
        } else {
          AppendNumber(out, s, "", static_cast<char>(conv), va_arg(args, double));
        }
        break;
      case C('s'):
      // The pointer is read untyped; wideArg tells AppendString which character type it points to.
      case C('S'): AppendString(out, s, va_arg(args, const void*), wideArg); break;
      case C('c'):
      case C('C'): AppendChar(out, s, va_arg(args, int), wideArg); break;
      case C('p'): AppendPointer(out, s, va_arg(args, const void*)); break;
      case C('n'):
        // Writing through an argument pointer is a classic exploit; Windows
        // disables it too. Consume the argument and write nothing.
        (void)va_arg(args, void*);
        break;
      // No argument is read for an unknown letter, so the next spec takes the argument that
      // follows in the list.
      default:
        // Unknown conversion: keep the text as written.
        out.append(specStart, static_cast<size_t>(p - specStart));
        break;
    }
  }
  va_end(args);
  const size_t n = out.size() - start;
  return n > static_cast<size_t>(INT_MAX) ? -1 : static_cast<int>(n);
}

// A per-thread scratch string for the buffer functions, released when a
// large text has made it big.
template <class C>
class Scratch {
 public:
  // Clearing keeps the capacity, so repeated calls on a thread reuse the memory. Objects of the
  // same character type on one thread share one string, so a second must not be created while the
  // first is in use.
  Scratch() : m_text(Storage()) { m_text.clear(); }
  ~Scratch() {
    // clear() would keep the allocation; swapping with an empty string gives it back.
    if (m_text.capacity() > 64 * 1024) std::basic_string<C>().swap(m_text);
  }
  std::basic_string<C>& text() { return m_text; }

 private:
  static std::basic_string<C>& Storage() {
    thread_local std::basic_string<C> s;
    return s;
  }
  std::basic_string<C>& m_text;
};

template <class C>
void Copy(C* dst, const std::basic_string<C>& src, size_t n) {
  std::char_traits<C>::copy(dst, src.data(), n);
}

// With count 4, "abc" is stored with its terminator and returns 3; "abcd" fills the buffer without
// a terminator and returns 4; "abcde" stores "abcd", also unterminated, and returns -1. A null
// buffer with count 0 returns the length needed.
template <class C>
int LegacyBounded(C* buf, size_t count, const C* fmt, va_list ap) {
  Scratch<C> scratch;
  std::basic_string<C>& s = scratch.text();
  const int n = Run(s, fmt, ap);
  if (n < 0) return -1;
  if (buf == nullptr) return count == 0 ? n : -1;
  if (s.size() < count) {
    Copy(buf, s, s.size());
    buf[s.size()] = C(0);
    return n;
  }
  Copy(buf, s, count);
  return s.size() == count ? n : -1;
}

// With size 4 and _TRUNCATE, "abcdef" is stored as "abc" and returns -1. With size 4 and count 2,
// "abc" is cut to "ab" and also returns -1. When count is not below size, a result that does not
// fit leaves an empty string.
template <class C>
int SecureBounded(C* buf, size_t size, size_t count, const C* fmt, va_list ap) {
  if (buf == nullptr || size == 0) return -1;
  Scratch<C> scratch;
  std::basic_string<C>& s = scratch.text();
  const int n = Run(s, fmt, ap);
  const size_t len = s.size();
  if (n >= 0 && len < size && (count == _TRUNCATE || len <= count)) {
    Copy(buf, s, len);
    buf[len] = C(0);
    return n;
  }
  if (n >= 0 && (count == _TRUNCATE || count < size)) {
    // The text is known to be longer than keep here: it either did not fit in size or exceeded
    // count. Copy therefore stays inside it, and the terminator lands within the buffer.
    const size_t keep = count == _TRUNCATE ? size - 1 : count;
    Copy(buf, s, keep);
    buf[keep] = C(0);
    return -1;
  }
  buf[0] = C(0);
  return -1;
}

template <class C>
int User32Bounded(C* buf, const C* fmt, va_list ap) {
  // The limit includes the terminator. No buffer size is passed in, so the caller must provide
  // room for the result up to this many characters. Longer text is cut to 1023 characters and 1023
  // is returned, not -1.
  constexpr size_t kMax = 1024;
  if (buf == nullptr) return -1;
  Scratch<C> scratch;
  std::basic_string<C>& s = scratch.text();
  if (Run(s, fmt, ap) < 0) {
    buf[0] = C(0);
    return -1;
  }
  const size_t keep = s.size() < kMax ? s.size() : kMax - 1;
  Copy(buf, s, keep);
  buf[keep] = C(0);
  return static_cast<int>(keep);
}

template <class C>
int Measure(const C* fmt, va_list ap) {
  Scratch<C> scratch;
  // Formats the text in full just to count it; the result leaves out the terminator.
  return Run(scratch.text(), fmt, ap);
}

}  // namespace

namespace win {

int vformat(std::wstring& out, const wchar_t* fmt, va_list args) {
  // out is emptied before formatting, so neither fmt nor a string argument may point into it.
  out.clear();
  return Run(out, fmt, args);
}
int vformat(std::string& out, const char* fmt, va_list args) {
  out.clear();
  return Run(out, fmt, args);
}
int vformat_append(std::wstring& out, const wchar_t* fmt, va_list args) { return Run(out, fmt, args); }
int vformat_append(std::string& out, const char* fmt, va_list args) { return Run(out, fmt, args); }

namespace detail {

// Forms the whole body of a variadic function, return included. It is a macro because va_start has
// to run in the function that owns the "..."; last must name its final fixed parameter.
#define PELK_FORWARD_VARARGS(last, call) \
  va_list args;                          \
  va_start(args, last);                  \
  const int r = call;                    \
  va_end(args);                          \
  return r

int snwprintf(wchar_t* buf, size_t count, const wchar_t* fmt, ...) {
  PELK_FORWARD_VARARGS(fmt, LegacyBounded(buf, count, fmt, args));
}
int snprintf(char* buf, size_t count, const char* fmt, ...) {
  PELK_FORWARD_VARARGS(fmt, LegacyBounded(buf, count, fmt, args));
}
int snwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* fmt, ...) {
  PELK_FORWARD_VARARGS(fmt, SecureBounded(buf, size, count, fmt, args));
}
int snprintf_s(char* buf, size_t size, size_t count, const char* fmt, ...) {
  PELK_FORWARD_VARARGS(fmt, SecureBounded(buf, size, count, fmt, args));
}
int swprintf_s(wchar_t* buf, size_t size, const wchar_t* fmt, ...) {
  // Passing size as count too selects the strict behaviour: text that does not fit empties the
  // buffer instead of being cut.
  PELK_FORWARD_VARARGS(fmt, SecureBounded(buf, size, size, fmt, args));
}
int sprintf_s(char* buf, size_t size, const char* fmt, ...) {
  PELK_FORWARD_VARARGS(fmt, SecureBounded(buf, size, size, fmt, args));
}
int wsprintfW(wchar_t* buf, const wchar_t* fmt, ...) {
  PELK_FORWARD_VARARGS(fmt, User32Bounded(buf, fmt, args));
}
int wsprintfA(char* buf, const char* fmt, ...) { PELK_FORWARD_VARARGS(fmt, User32Bounded(buf, fmt, args)); }
int scwprintf(const wchar_t* fmt, ...) { PELK_FORWARD_VARARGS(fmt, Measure(fmt, args)); }
int scprintf(const char* fmt, ...) { PELK_FORWARD_VARARGS(fmt, Measure(fmt, args)); }

#undef PELK_FORWARD_VARARGS

std::wstring wformat(const wchar_t* fmt, ...) {
  std::wstring out;
  va_list args;
  va_start(args, fmt);
  // The return code is dropped, so a null format simply yields an empty string.
  Run(out, fmt, args);
  va_end(args);
  return out;
}

std::string nformat(const char* fmt, ...) {
  std::string out;
  va_list args;
  va_start(args, fmt);
  Run(out, fmt, args);
  va_end(args);
  return out;
}

}  // namespace detail
}  // namespace win

// The list forms work like their variadic counterparts. Since Run reads from a copy, a caller can
// measure with _vscwprintf and then format with the same list.
int _vsnwprintf(wchar_t* buf, size_t count, const wchar_t* fmt, va_list args) {
  return LegacyBounded(buf, count, fmt, args);
}
int _vsnprintf(char* buf, size_t count, const char* fmt, va_list args) {
  return LegacyBounded(buf, count, fmt, args);
}
int _vsnwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* fmt, va_list args) {
  return SecureBounded(buf, size, count, fmt, args);
}
int _vsnprintf_s(char* buf, size_t size, size_t count, const char* fmt, va_list args) {
  return SecureBounded(buf, size, count, fmt, args);
}
int vswprintf_s(wchar_t* buf, size_t size, const wchar_t* fmt, va_list args) {
  return SecureBounded(buf, size, size, fmt, args);
}
int vsprintf_s(char* buf, size_t size, const char* fmt, va_list args) {
  return SecureBounded(buf, size, size, fmt, args);
}
int wvsprintfW(wchar_t* buf, const wchar_t* fmt, va_list args) { return User32Bounded(buf, fmt, args); }
int wvsprintfA(char* buf, const char* fmt, va_list args) { return User32Bounded(buf, fmt, args); }
int _vscwprintf(const wchar_t* fmt, va_list args) { return Measure(fmt, args); }
int _vscprintf(const char* fmt, va_list args) { return Measure(fmt, args); }
