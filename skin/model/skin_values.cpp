/*
 * Turns the text forms of skin property values into indexes, masks, colours, positions, sizes and
 * borders, and some of them back into text. The parsers of names and positions are templates over
 * the character type: wide text goes to them directly, UTF-8 text only when it is ASCII and
 * otherwise after widening. Positions, sizes and border widths keep the number as written beside
 * its screen-scaled form. Colours keep their source text, which is parsed again on reading until a
 * colour resource is found. While a QvsSharedTexts exists, short UTF-8 texts assigned on its
 * thread come from its table, so a repeated text is decoded once.
 */
#include "skin/model/skin_values.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/codepage.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_values_utf8.h"
#include "skin/toolkit/open_table.h"
#include "skin/toolkit/qv_screen.h"

namespace {

// The position of a name in its list is the number stored for it, so "center" of kHAlign is 2.
// Inserting or reordering names changes what stored numbers mean; new names belong at the end.
struct EnumNames {
  UINT kind;
  const wchar_t* const* names;
  int count;
};

// Names in these lists have to be lower-case ASCII: the comparison folds the text but not the
// name, so a capital letter here would never match.
const wchar_t* const kHAlign[] = {L"undef", L"left", L"center", L"right"};
const wchar_t* const kVAlign[] = {L"undef", L"top", L"center", L"bottom"};
const wchar_t* const kDirection[] = {L"undef", L"horzlr", L"horzrl", L"verttb", L"vertbt"};
const wchar_t* const kOrient[] = {L"horz", L"vert"};
const wchar_t* const kCacheMode[] = {L"auto", L"no", L"yes"};
const wchar_t* const kColorStyle[] = {L"normal", L"auto", L"gray", L"global"};
const wchar_t* const kDispArea[] = {L"inherit", L"client", L"nc", L"all"};
const wchar_t* const kPaintMode[] = {L"normal",          L"scale",           L"tilefill",      L"stretch",
                                     L"stretchpartvert", L"stretchparthorz", L"stretchpartall"};
const wchar_t* const kClipMode[] = {L"auto", L"no", L"ctrl", L"res", L"manual"};
const wchar_t* const kLineStyle[] = {L"solid", L"dash", L"dot", L"dashdot", L"dashdotdot"};
const wchar_t* const kGradient[] = {L"none", L"horiz", L"vert"};
const wchar_t* const kRectStyle[] = {L"hole", L"fill"};
// The empty name holds index 0. ParseEnum refuses an empty text, so this index cannot come from
// text, but QvsEnumName returns it as a non-null name and a numeric write of 0 is accepted.
const wchar_t* const kRgnType[] = {L"", L"combine", L"clipbycolor"};
const wchar_t* const kRgnShape[] = {L"rectangle", L"roundrect", L"ellipse"};
const wchar_t* const kRgnCombine[] = {L"", L"and", L"or", L"xor", L"diff", L"copy"};
const wchar_t* const kHoverRange[] = {L"self", L"parent", L"window"};
const wchar_t* const kButtonType[] = {L"pushbutton", L"radiobutton", L"checkbox", L"groupbox", L"link"};
const wchar_t* const kCheckState[] = {L"unchecked", L"checked", L"indeterminate"};
const wchar_t* const kComboType[] = {L"droplist", L"dropdownlist"};
const wchar_t* const kListMode[] = {L"icon", L"list", L"report"};
const wchar_t* const kArrowStyle[] = {L"menu", L"both", L"left", L"up", L"right", L"down"};

// Takes the count from the array itself, so `names` must be an array and not a pointer.
#define QVS_ENUM(kind, names) \
  { kind, names, static_cast<int>(sizeof(names) / sizeof(names[0])) }
const EnumNames kEnums[] = {
    QVS_ENUM(QVS_PT_HALIGN, kHAlign),         QVS_ENUM(QVS_PT_VALIGN, kVAlign),
    QVS_ENUM(QVS_PT_DIRECTION, kDirection),   QVS_ENUM(QVS_PT_ORIENT, kOrient),
    QVS_ENUM(QVS_PT_CACHEMODE, kCacheMode),   QVS_ENUM(QVS_PT_COLORSTYLE, kColorStyle),
    QVS_ENUM(QVS_PT_DISPAREA, kDispArea),     QVS_ENUM(QVS_PT_PAINTMODE, kPaintMode),
    QVS_ENUM(QVS_PT_CLIPMODE, kClipMode),     QVS_ENUM(QVS_PT_LINESTYLE, kLineStyle),
    QVS_ENUM(QVS_PT_GRADIENT, kGradient),     QVS_ENUM(QVS_PT_GRADIENT2, kGradient),
    QVS_ENUM(QVS_PT_RECTSTYLE, kRectStyle),   QVS_ENUM(QVS_PT_RGNTYPE, kRgnType),
    QVS_ENUM(QVS_PT_RGNSHAPE, kRgnShape),     QVS_ENUM(QVS_PT_RGNCOMBINE, kRgnCombine),
    QVS_ENUM(QVS_PT_HOVERRANGE, kHoverRange), QVS_ENUM(QVS_PT_BUTTONTYPE, kButtonType),
    QVS_ENUM(QVS_PT_CHECKSTATE, kCheckState), QVS_ENUM(QVS_PT_COMBOTYPE, kComboType),
    QVS_ENUM(QVS_PT_LISTMODE, kListMode),     QVS_ENUM(QVS_PT_ARROWSTYLE, kArrowStyle),
};
#undef QVS_ENUM

const EnumNames* FindEnum(UINT kind) {
  for (const EnumNames& e : kEnums) {
    if (e.kind == kind) return &e;
  }
  return nullptr;
}

struct HitName {
  const wchar_t* name;
  int code;
};
// Several names share a code, and QvsHitTestName returns the first in table order: 4 gives
// "growbox" rather than "size", 8 "minbutton" rather than "reduce", -1 "transparent" rather than
// "default". Moving rows changes those answers.
const HitName kHitTest[] = {
    {L"border", 18}, {L"bottom", 15},  {L"bottomleft", 16}, {L"bottomright", 17}, {L"caption", 2},
    {L"client", 1},  {L"close", 20},   {L"error", -2},      {L"growbox", 4},      {L"help", 21},
    {L"hscroll", 6}, {L"left", 10},    {L"menu", 5},        {L"maxbutton", 9},    {L"minbutton", 8},
    {L"nowhere", 0}, {L"reduce", 8},   {L"right", 11},      {L"size", 4},         {L"sysmenu", 3},
    {L"top", 12},    {L"topleft", 13}, {L"topright", 14},   {L"transparent", -1}, {L"vscroll", 7},
    {L"zoom", 9},    {L"default", -1},
};

struct StateName {
  const wchar_t* name;
  DWORD mask;
};
// Order counts, because a shortened name takes the first row it begins: "d" is "down", "di" is
// "disable", "dr" is "drop". "drop" has the same bit as "select", and "all" adds no bit, so alone
// it gives the same 0 as an unknown name.
const StateName kStates[] = {
    {L"normal", 0x1},    {L"over", 0x2},       {L"down", 0x4},      {L"disable", 0x10},
    {L"checked", 0x20},  {L"select", 0x40},    {L"focus", 0x4000},  {L"inactive", 0x80},
    {L"restore", 0x100}, {L"maximize", 0x200}, {L"expand", 0x1000}, {L"collapse", 0x2000},
    {L"drop", 0x40},     {L"all", 0},
};

// Indexed by QvsSide, so the order must stay that of the enum.
const wchar_t* const kSideNames[] = {L"left", L"top", L"right", L"bottom"};

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// RRGGBB or AARRGGBB (alpha dropped); false for another length or a non-digit.
bool ParseHex(const wchar_t* text, COLORREF* color) {
  const size_t length = std::wcslen(text);
  // A refused text leaves *color untouched, which lets callers put their fallback there
  // beforehand.
  if (length != 6 && length != 8) return false;
  DWORD value = 0;
  for (size_t i = 0; i < length; ++i) {
    const int d = HexDigit(text[i]);
    if (d < 0) return false;
    value = (value << 4) | static_cast<DWORD>(d);
  }
  // Text has red first while a COLORREF has it in the low byte: "FF8000" reads as 0xFF8000 and
  // becomes 0x0080FF. With eight digits the first two end up in bits 24 to 31, which no mask here
  // picks up.
  const DWORD r = (value >> 16) & 0xFF, g = (value >> 8) & 0xFF, b = value & 0xFF;
  *color = r | (g << 8) | (b << 16);
  return true;
}

// "RGB(" already matched: three numbers separated by commas, each cut to 8 bits.
COLORREF ParseRgb(const wchar_t* text) {
  int parts[3] = {0, 0, 0};
  const wchar_t* p = text;
  // Parts that are missing stay 0, and the closing bracket is not required, as each number ends at
  // its first non-digit. "RGB(300,16)" gives red 44 (300 & 0xFF), green 16 and blue 0.
  for (int i = 0; i < 3; ++i) {
    parts[i] = QvsLeadingInt(p);
    const wchar_t* comma = std::wcschr(p, L',');
    if (comma == nullptr) break;
    p = comma + 1;
  }
  return static_cast<COLORREF>((parts[0] & 0xFF) | ((parts[1] & 0xFF) << 8) | ((parts[2] & 0xFF) << 16));
}

// The case folding of wcscasecmp, without its locale look-up for ASCII text.
wint_t FoldCase(wchar_t c) {
  if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wint_t>(c - L'A' + L'a') : static_cast<wint_t>(c);
  return std::towlower(static_cast<wint_t>(c));
}
// Narrow text reaches the parsers below only when it is ASCII, where it folds alike.
wint_t FoldCase(char c) { return FoldCase(static_cast<wchar_t>(static_cast<unsigned char>(c))); }

const wchar_t* FindChar(const wchar_t* text, wchar_t c) { return std::wcschr(text, c); }
const char* FindChar(const char* text, char c) { return std::strchr(text, c); }
size_t Length(const wchar_t* text) { return std::wcslen(text); }
size_t Length(const char* text) { return std::strlen(text); }

bool IsAscii(const char* text) {
  for (; *text != '\0'; ++text) {
    if (static_cast<unsigned char>(*text) >= 0x80) return false;
  }
  return true;
}

// Whether the first `length` characters of text are the lower-case ASCII name
// in any case; with `whole`, the name must have no more characters.
template <class Char>
bool MatchesName(const Char* text, size_t length, const wchar_t* name, bool whole) {
  // A text shorter than `length` is not read past its end: its terminator equals no character of
  // the name, so the loop returns there. StartsWithRgb relies on this for texts of fewer than four
  // characters.
  for (size_t i = 0; i < length; ++i) {
    if (name[i] == L'\0' || FoldCase(text[i]) != static_cast<wint_t>(name[i])) return false;
  }
  return !whole || name[length] == L'\0';
}

bool StartsWithRgb(const wchar_t* text) { return MatchesName(text, 4, L"rgb(", false); }

template <class Char>
int SideIndex(const Char* name, int length) {
  // This check also keeps the table index below within 0 to 3. "right" has five letters, so entry
  // 2 is the only candidate and a single comparison settles it.
  if (length < 3 || length > 6) return -1;  // the lengths of the side names
  // Each side name has a length of its own.
  static constexpr int kByLength[] = {QVS_SIDE_TOP, QVS_SIDE_LEFT, QVS_SIDE_RIGHT, QVS_SIDE_BOTTOM};
  const int side = kByLength[length - 3];
  if constexpr (sizeof(Char) == 1) {
    // Narrow text is ASCII here: a letter of the name in either case.
    const wchar_t* want = kSideNames[side];
    for (int i = 0; i < length; ++i) {
      // Setting bit 0x20 turns a capital into its small letter. It makes no false match, since
      // only the two cases of a letter give that letter.
      if ((static_cast<unsigned char>(name[i]) | 0x20u) != static_cast<unsigned>(want[i])) return -1;
    }
    return side;
  }
  return MatchesName(name, static_cast<size_t>(length), kSideNames[side], true) ? side : -1;
}

int ScaleBySide(int offset, int side) {
  return side == QVS_SIDE_TOP || side == QVS_SIDE_BOTTOM ? QvsScaleY(offset) : QvsScaleX(offset);
}

}  // namespace

// The cast drops the fraction on both sides of zero: at scale 1.25, 7 becomes 8 and -7 becomes -8
// (from 8.75).
int QvsScaleX(int value) { return static_cast<int>(static_cast<float>(value) * qvsGetSceenScaleX()); }
int QvsScaleY(int value) { return static_cast<int>(static_cast<float>(value) * qvsGetSceenScaleY()); }

bool QvsIsEmpty(const wchar_t* text) { return text == nullptr || *text == L'\0'; }

namespace {

// A sign and digits from `text` on, moved past them.
template <class Char>
inline int SignedDigits(const Char*& text) {
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // Capping at 2^31 on each round keeps the next multiplication far inside long long, however
    // many digits follow. The loop still consumes all of them, so `text` ends behind the whole
    // number, as PlainInt needs.
    value = value * 10 + (*text - '0');
    if (value > 0x80000000LL) value = 0x80000000LL;  // saturate; the sign decides below
  }
  if (negative) value = -value;
  // 2^31 itself fits only with a minus sign: "-2147483648" comes out exactly, while "2147483648"
  // and anything larger becomes 2147483647.
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  return static_cast<int>(value);
}

template <class Char>
int LeadingInt(const Char* text) {
  if (text == nullptr) return 0;
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  // What follows the digits is ignored: " 12px" gives 12 and "px" gives 0.
  return SignedDigits(text);
}

// Whether the whole text is a sign and digits (as most numbers of a skin are
// written), with their value as LeadingInt reads it.
inline bool PlainInt(const char* text, int* value) {
  *value = SignedDigits(text);
  // Blanks in front are not skipped, so " 5" gives false and the caller has to parse again; *value
  // has been overwritten by then. An empty text or a lone sign passes as 0, the same number
  // LeadingInt gives.
  return *text == '\0';
}

// Compares without measuring the text first. A text that ends early fails in the loop on its
// terminator, and a longer one fails the test after it. Null matches no name, not even an empty
// one.
template <class Char>
bool IsName(const Char* text, const wchar_t* name) {
  if (text == nullptr) return false;
  for (; *name != L'\0'; ++text, ++name) {
    if (FoldCase(*text) != static_cast<wint_t>(*name)) return false;
  }
  return *text == '\0';
}

template <class Char>
int ParseBool(const Char* text) {
  if (text == nullptr) return -1;
  if (IsName(text, L"true")) return 1;
  if (IsName(text, L"false")) return 0;
  return -1;
}

template <class Char>
int ParseEnum(UINT kind, const Char* text) {
  const EnumNames* e = FindEnum(kind);
  // Without the test for an empty text, the empty names in kRgnType and kRgnCombine would match it
  // and give 0 instead of -1.
  if (e == nullptr || text == nullptr || *text == '\0') return -1;
  const wint_t first = FoldCase(*text);  // most names differ in it
  for (int i = 0; i < e->count; ++i) {
    if (static_cast<wint_t>(*e->names[i]) == first && IsName(text, e->names[i])) return i;
  }
  return -1;
}

template <class Char>
bool ParseHitTest(const Char* text, int* code) {
  // On false, *code keeps what the caller put there.
  if (text == nullptr || *text == '\0') return false;
  for (const HitName& h : kHitTest) {
    if (IsName(text, h.name)) {
      *code = h.code;
      return true;
    }
  }
  return false;
}

// Cuts the text at its commas and ORs the masks of the pieces: "over,down" gives 0x2 | 0x4 = 0x6.
// Blanks belong to a piece, so " down" with a leading blank matches no state and adds nothing.
template <class Char>
DWORD ParseStateList(const Char* text) {
  DWORD mask = 0;
  const Char* p = text;
  while (p != nullptr && *p != '\0') {
    const Char* comma = FindChar(p, ',');
    const size_t length = comma ? static_cast<size_t>(comma - p) : Length(p);
    // An empty piece, as between two commas, has to be skipped: zero characters begin every name,
    // so it would select "normal".
    if (length > 0) {
      for (const StateName& s : kStates) {
        // With `whole` false the piece may be just the beginning of a name, so "dis" sets 0x10.
        if (MatchesName(p, length, s.name, false)) {
          mask |= s.mask;
          break;
        }
      }
    }
    if (comma == nullptr) break;
    p = comma + 1;
  }
  return mask;
}

// Other than ASCII, the case rules of wide text decide.
std::wstring WideOf(const char* text) { return win::FromUtf8(text); }

}  // namespace

int QvsLeadingInt(const wchar_t* text) { return LeadingInt(text); }
int QvsLeadingInt(const char* text) { return LeadingInt(text); }

bool QvsIsName(const wchar_t* text, const wchar_t* name) { return IsName(text, name); }
bool QvsIsName(const char* text, const wchar_t* name) {
  // The widened temporary lives until the end of the full expression, so the c_str() pointer is
  // valid throughout the call. Null goes to the template, which handles it, since IsAscii must not
  // see it.
  return text == nullptr || IsAscii(text) ? IsName(text, name) : IsName(WideOf(text).c_str(), name);
}

int QvsParseBool(const wchar_t* text) { return ParseBool(text); }
int QvsParseBool(const char* text) {
  return text == nullptr || IsAscii(text) ? ParseBool(text) : ParseBool(WideOf(text).c_str());
}

int QvsParseEnum(UINT kind, const wchar_t* text) { return ParseEnum(kind, text); }
int QvsParseEnum(UINT kind, const char* text) {
  return text == nullptr || IsAscii(text) ? ParseEnum(kind, text) : ParseEnum(kind, WideOf(text).c_str());
}

const wchar_t* QvsEnumName(UINT kind, int index) {
  const EnumNames* e = FindEnum(kind);
  // Null tells a caller that the number is not valid for the kind, so this doubles as the range
  // check for numeric enum writes.
  if (e == nullptr || index < 0 || index >= e->count) return nullptr;
  return e->names[index];
}

bool QvsParseHitTest(const wchar_t* text, int* code) { return ParseHitTest(text, code); }
bool QvsParseHitTest(const char* text, int* code) {
  return text == nullptr || IsAscii(text) ? ParseHitTest(text, code)
                                          : ParseHitTest(WideOf(text).c_str(), code);
}

const wchar_t* QvsHitTestName(int code) {
  for (const HitName& h : kHitTest) {
    if (h.code == code) return h.name;
  }
  return L"";
}

DWORD QvsParseStateList(const wchar_t* text) { return ParseStateList(text); }
DWORD QvsParseStateList(const char* text) {
  return text == nullptr || IsAscii(text) ? ParseStateList(text) : ParseStateList(WideOf(text).c_str());
}

COLORREF QvsParseColorText(CQVSSet* set, const wchar_t* text, COLORREF fallback, DWORD* resId) {
  if (QvsIsEmpty(text)) return fallback;
  COLORREF color = fallback;
  if (text[0] == L'#') {
    // The resource look-up comes before the hexadecimal reading, so a resource named "FF0000" wins
    // over the literal colour. Without a set there is no look-up, and a '#name' that is not
    // hexadecimal gives the fallback.
    CQVSResColor* res = set ? set->FindColor(text + 1) : nullptr;
    if (res != nullptr) {
      // *resId is written only here. Literal colours and failed look-ups leave it as the caller
      // set it.
      if (resId) *resId = res->GetObjId();
      return res->m_value;
    }
    if (ParseHex(text + 1, &color)) return color;
    return fallback;
  }
  if (StartsWithRgb(text)) return ParseRgb(text + 4);
  // ParseHex would also take eight digits; the length test limits the form without '#' to six.
  if (std::wcslen(text) == 6 && ParseHex(text, &color)) return color;
  return fallback;
}

namespace {

// The colour rule of a write, with the text set by `assign`.
template <class Assign>
void ParseColorValue(CQVSColorValue* value, bool empty, bool keepColor, Assign assign) {
  // Read before the reset below, which would lose it. With keepColor, a text that does not parse
  // leaves the old colour standing; otherwise it gives 0. An empty text gives 0 in both cases.
  const COLORREF fallback = keepColor ? value->m_color : 0;
  value->m_color = 0;
  value->m_dwResId = 0;
  if (empty) {
    value->m_strText.Clear();
    return;
  }
  // The text is stored first because the parse reads it from m_strText, and GetColor needs it
  // later if the resource is not there yet.
  assign(&value->m_strText);
  value->m_color = QvsParseColorText(value->m_pSet, value->m_strText, fallback, &value->m_dwResId);
}

}  // namespace

void QvsParseColorValue(CQVSColorValue* value, const wchar_t* text, bool keepColor) {
  ParseColorValue(value, QvsIsEmpty(text), keepColor, [text](CQVString* out) { out->Assign(text); });
}

void QvsParseColorValue(CQVSColorValue* value, const char* text, bool keepColor) {
  ParseColorValue(value, text == nullptr || *text == '\0', keepColor,
                  [text](CQVString* out) { QvsAssignUtf8(out, text); });
}

// An open-addressing hash table with linear probing that maps UTF-8 text to its wide form. Entries
// are only added, so a probe may stop at the first free slot.
struct QvsSharedTexts::Table {
  static constexpr size_t kLongest = 64;  // bytes; longer texts are seldom repeated

  // The key is a copy of the UTF-8 text in `keys` (the document may drop the
  // attribute); an entry without a text is free (no empty text is kept).
  struct Entry {
    // An offset and not a pointer, because `keys` may move its buffer when it grows.
    uint32_t offset = 0;
    uint32_t length = 0;
    uint32_t hash = 0;
    CQVString text;
  };
  // Find turns a hash into a slot with size() - 1 as a mask, so the number of slots must be a
  // power of two.
  std::vector<Entry> slots = std::vector<Entry>(256);
  std::string keys;
  size_t used = 0;

  // The entry of the text, or the free one where it goes.
  Entry& Find(const char* text, size_t length, uint32_t hash) {
    const size_t mask = slots.size() - 1;
    // The loop has no end test of its own: it relies on a free slot, which the growth rule in Add
    // provides. Hash and length are compared first, so the bytes are looked at only for a likely
    // match.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Entry& e = slots[i];
      if (e.text.IsEmpty() ||
          (e.hash == hash && e.length == length && keys.compare(e.offset, length, text, length) == 0))
        return e;
    }
  }
  // `entry` must be the free slot Find returned for this same text, with no other Add in between.
  // It must not be used after the call, as growing rebuilds the slots.
  void Add(Entry& entry, const char* text, size_t length, uint32_t hash, const CQVString& wide) {
    entry.offset = static_cast<uint32_t>(keys.size());
    entry.length = static_cast<uint32_t>(length);
    entry.hash = hash;
    entry.text = wide;
    keys.append(text, length);
    // Keeps the table at most half full: with 256 slots, the 129th text makes it grow (258 > 256).
    if (2 * ++used > slots.size()) Grow();
  }
  // Only the slots are rebuilt; `keys` is not touched, so the offsets in the entries still hold.
  void Grow() {
    QvsGrowOpenTable(&slots, [](const Entry& e) { return !e.text.IsEmpty(); });
  }
};

namespace {

// The table of the innermost living QvsSharedTexts on this thread, or null when texts are not
// shared. Being per thread, it is used without a lock.
thread_local QvsSharedTexts::Table* t_sharedTexts = nullptr;

// Decodes a sequence the general decoder takes whole (the same lead and second
// byte ranges); false for any other.
bool DecodeSequence(const unsigned char* s, size_t length, size_t* at, wchar_t* out) {
  const unsigned c = s[*at];
  size_t n = 0;
  uint32_t cp = 0;
  // The range of the second byte, narrowed below for four lead bytes: 0xE0 and 0xF0 would
  // otherwise allow overlong forms, 0xED surrogates and 0xF4 values above U+10FFFF. Later bytes
  // need only be continuation bytes.
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    // A four-byte sequence also becomes a single wchar_t, which takes a wchar_t of 32 bits to hold
    // its code point.
    n = 4;
    cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return false;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read. On
  // false, neither *at nor *out has changed.
  if (length - *at < n) return false;
  for (size_t k = 1; k < n; ++k) {
    const unsigned t = s[*at + k];
    if (k == 1 ? (t < lo || t > hi) : (t & 0xC0) != 0x80) return false;
    // Each byte adds six bits: for C3 A9, cp starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (t & 0x3F);
  }
  *out = static_cast<wchar_t>(cp);
  *at += n;
  return true;
}

// The hash of a text of `length` bytes, eight at a time, and whether it is ASCII.
uint32_t HashText(const char* text, size_t length, bool* ascii) {
  // The length is mixed in because the last word is padded with zeros, so that texts differing
  // only in trailing zero bytes start from different values. `high` collects the bits of all
  // bytes; a top bit set in any of them means the text is not ASCII.
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ length, high = 0;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, 8);
    high |= word;
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
  }
  if (i < length) {
    uint64_t word = 0;
    std::memcpy(&word, text + i, length - i);
    high |= word;
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
  }
  *ascii = (high & 0x8080808080808080ull) == 0;
  // Multiplication carries differences upwards only, so the upper bits are folded down: Find picks
  // the slot from the low ones.
  return static_cast<uint32_t>(hash ^ (hash >> 29));
}

// UTF-8 text of `length` bytes as the string's wide text, written straight into
// its buffer: valid text (as a document's is) makes one character of every byte
// that does not continue a sequence. Anything else goes to the general decoder,
// which replaces what does not decode.
void Widen(CQVString* out, const char* text, size_t length, bool ascii) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  if (length == 0) {
    out->Clear();
    return;
  }
  if (ascii && length <= 0x7FFFFFFF) {
    // InitBuffer must come before the write through const_cast, which needs a buffer of this
    // length owned by the string. If it fails, nothing is written.
    if (!out->InitBuffer(static_cast<int>(length))) return;
    wchar_t* chars = const_cast<wchar_t*>(out->GetString());
    for (size_t i = 0; i < length; ++i) chars[i] = static_cast<wchar_t>(s[i]);
    return;
  }
  size_t count = 0;
  // Continuation bytes have the form 10xxxxxx; the others each start a character. The bytes 61 C3
  // A9 give a count of 2.
  for (size_t i = 0; i < length; ++i) count += (s[i] & 0xC0) != 0x80;
  if (count == 0 || length > 0x7FFFFFFF) {
    out->Assign(win::FromUtf8(std::string_view(text, length)).c_str());
    return;
  }
  // A new buffer of exactly `count` characters, terminated, which valid text fills.
  if (!out->InitBuffer(static_cast<int>(count))) return;
  wchar_t* chars = const_cast<wchar_t*>(out->GetString());
  size_t k = 0;
  for (size_t i = 0; i < length;) {
    if (s[i] < 0x80) {
      chars[k++] = static_cast<wchar_t>(s[i++]);
    } else if (k >= count || !DecodeSequence(s, length, &i, &chars[k++])) {
      out->Assign(win::FromUtf8(std::string_view(text, length)).c_str());
      return;
    }
  }
}

}  // namespace

// Remembers the current table before replacing it, so these objects can be nested: the inner one
// hides the outer one's texts until it goes. They must be destroyed on the thread that made them,
// in reverse order.
QvsSharedTexts::QvsSharedTexts() : m_table(std::make_unique<Table>()), m_outer(t_sharedTexts) {
  t_sharedTexts = m_table.get();
}

// Runs before the members are destroyed, so the thread's pointer is moved off this table before
// its memory is freed.
QvsSharedTexts::~QvsSharedTexts() { t_sharedTexts = m_outer; }

namespace {

// UTF-8 text of `length` bytes, shared with an equal text while a document loads.
void AssignShared(CQVString* out, const char* text, size_t length) {
  QvsSharedTexts::Table* table = t_sharedTexts;
  // Long texts, empty ones and those assigned outside a sharing scope bypass the table. Passing
  // false for `ascii` only means "not known": Widen then takes its counting path, which handles
  // ASCII too.
  if (table == nullptr || length == 0 || length > QvsSharedTexts::Table::kLongest) {
    Widen(out, text, length, false);
    return;
  }
  bool ascii = false;
  const uint32_t hash = HashText(text, length, &ascii);
  // Either the stored text or the slot to fill. The reference survives the Widen below, which does
  // not touch the table.
  QvsSharedTexts::Table::Entry& entry = table->Find(text, length, hash);
  if (!entry.text.IsEmpty()) {
    out->Assign(entry.text);
    return;
  }
  Widen(out, text, length, ascii);
  // A text that widens to nothing is not kept: an empty entry is a free one.
  if (!out->IsEmpty()) table->Add(entry, text, length, hash, *out);
}

}  // namespace

// The text must not be null, as strlen reads it at once.
void QvsAssignUtf8(CQVString* out, const char* text) { AssignShared(out, text, std::strlen(text)); }

// Literal colours never get a resource id, so they are parsed on each call. The present colour is
// the fallback, so a name not found yet changes nothing. Once an id is set, the stored colour is
// returned without another look-up.
COLORREF CQVSColorValue::GetColor() {
  if (m_dwResId == 0 && !m_strText.IsEmpty())
    m_color = QvsParseColorText(m_pSet, m_strText, m_color, &m_dwResId);
  return m_color;
}

bool QvsParseIntColor(const wchar_t* text, COLORREF* value) {
  if (QvsIsEmpty(text)) return false;
  if (StartsWithRgb(text)) {
    *value = ParseRgb(text + 4);
    return true;
  }
  // Neither a leading '#' nor the eight-digit form is accepted here, unlike in QvsParseColorText.
  return std::wcslen(text) == 6 && ParseHex(text, value);
}

CQVString QvsFormatRgb(COLORREF color) {
  CQVString text;
  // Red is taken from the low byte, so ParseRgb reads the same colour back; bits 24 to 31 are
  // dropped.
  text.Format(L"RGB(%d,%d,%d)", static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
  return text;
}

// The offset is added whatever the side, so a place inside the right or bottom edge takes a
// negative one: -10 from a right edge at 200 gives 190. A side outside the enum ignores the
// rectangle.
int CQVSPosValue::Resolve(const RECT& ref) const {
  switch (m_side) {
    case QVS_SIDE_LEFT: return m_scaled + ref.left;
    case QVS_SIDE_TOP: return m_scaled + ref.top;
    case QVS_SIDE_RIGHT: return m_scaled + ref.right;
    case QVS_SIDE_BOTTOM: return m_scaled + ref.bottom;
    default: return m_scaled;
  }
}

CQVString CQVSPosValue::Format() const {
  CQVString text;
  // Writes m_offset and not m_scaled, so the text does not depend on the screen scale. A side
  // beyond the four names is written as "left", which keeps the index inside kSideNames.
  if (!m_strRef.IsEmpty())
    text.Format(L"%s:%s,%d", m_strRef.GetString(), kSideNames[m_side > 3 ? 0 : m_side], m_offset);
  else
    text.Format(L"%d", m_offset);
  return text;
}

namespace {

// The reference part of a position's text as the reference.
void AssignRef(CQVString* out, const wchar_t* text, size_t length) {
  out->Clear();
  out->AppendChars(static_cast<int>(length), text);
}
// Narrow text is ASCII here; the skins name few references, so they share their texts.
void AssignRef(CQVString* out, const char* text, size_t length) { AssignShared(out, text, length); }

// One shared text for the reference most positions have, written or not.
const CQVString& DefaultRef() {
  static const CQVString kDefaultRef(L"default");
  return kDefaultRef;
}

template <class Char>
bool IsDefaultRef(const Char* text, size_t length) {
  static constexpr char kDefault[] = "default";
  // size() counts the terminator, hence the 1 taken off. The comparison is exact: "Default" is
  // stored as a reference text of its own.
  if (length != std::size(kDefault) - 1) return false;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != static_cast<Char>(kDefault[i])) return false;
  }
  return true;
}

// Takes "ref:side,number", "ref:side", "side,number", a lone side or a lone number.
// "caption:right,-8" stores "caption", then QVS_SIDE_RIGHT and -8. An empty text leaves the whole
// value as it was, and a text without a colon keeps the reference already there.
template <class Char>
void ParsePos(CQVSPosValue* value, const Char* text, bool vertical) {
  if (text == nullptr || *text == '\0') return;
  const Char* rest = text;
  if (const Char* colon = FindChar(text, ':')) {
    const size_t length = static_cast<size_t>(colon - text);
    if (IsDefaultRef(text, length)) {
      value->m_strRef = DefaultRef();
    } else {
      AssignRef(&value->m_strRef, text, length);
    }
    rest = colon + 1;
  }
  if (const Char* comma = FindChar(rest, ',')) {
    const int side = SideIndex(rest, static_cast<int>(comma - rest));
    // With a comma present, an unknown side name counts as left, for vertical positions too; the
    // number after the comma is still used.
    value->m_side = static_cast<BYTE>(side < 0 ? QVS_SIDE_LEFT : side);
    value->m_offset = LeadingInt(comma + 1);
  } else {
    const int side = SideIndex(rest, static_cast<int>(Length(rest)));
    // A lone side name means the edge itself, offset 0. Anything else is read as a number from the
    // left or top, so a text with no digits gives 0.
    if (side >= 0) {
      value->m_side = static_cast<BYTE>(side);
      value->m_offset = 0;
    } else {
      value->m_side = vertical ? QVS_SIDE_TOP : QVS_SIDE_LEFT;
      value->m_offset = LeadingInt(rest);
    }
  }
  value->m_scaled = ScaleBySide(value->m_offset, value->m_side);
  // Also reached with ":left,3", whose reference part is empty, so that a parsed position has a
  // reference in any case.
  if (value->m_strRef.IsEmpty()) value->m_strRef = DefaultRef();
}

}  // namespace

void QvsParsePos(CQVSPosValue* value, const wchar_t* text, bool vertical) { ParsePos(value, text, vertical); }
void QvsParsePos(CQVSPosValue* value, const char* text, bool vertical) {
  if (text != nullptr && *text != '\0') {
    // Most positions are a plain number: no reference, no side name.
    int offset = 0;
    // This shortcut and the next must store exactly what ParsePos would for the same text, so a
    // change of the rules there has to be made here as well.
    if (PlainInt(text, &offset)) {
      value->m_side = vertical ? QVS_SIDE_TOP : QVS_SIDE_LEFT;
      value->m_offset = offset;
      value->m_scaled = vertical ? QvsScaleY(value->m_offset) : QvsScaleX(value->m_offset);
      if (value->m_strRef.IsEmpty()) value->m_strRef = DefaultRef();
      return;
    }
    // Most of the others are "default:side,number".
    if (std::strncmp(text, "default:", 8) == 0) {
      const char* name = text + 8;
      const char* p = name;
      while ((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z') ++p;
      // Without a comma right behind the letters, as in "default:left", nothing has been stored
      // yet and the general parser below takes over.
      if (*p == ',') {
        const int side = SideIndex(name, static_cast<int>(p - name));
        value->m_strRef = DefaultRef();
        value->m_side = static_cast<BYTE>(side < 0 ? QVS_SIDE_LEFT : side);
        value->m_offset = LeadingInt(p + 1);
        value->m_scaled = ScaleBySide(value->m_offset, value->m_side);
        return;
      }
    }
  }
  if (text == nullptr || IsAscii(text))
    ParsePos(value, text, vertical);
  else
    ParsePos(value, WideOf(text).c_str(), vertical);
}

// Unlike a number given as text, a negative one here counts from the opposite edge: -10 selects
// right or bottom. The scaled value decides, so -1 at scale 0.5 is cut to 0 and stays at left or
// top.
void QvsSetPosInt(CQVSPosValue* value, int offset, bool vertical) {
  value->m_offset = offset;
  value->m_scaled = vertical ? QvsScaleY(offset) : QvsScaleX(offset);
  if (vertical)
    value->m_side = value->m_scaled < 0 ? QVS_SIDE_BOTTOM : QVS_SIDE_TOP;
  else
    value->m_side = value->m_scaled < 0 ? QVS_SIDE_RIGHT : QVS_SIDE_LEFT;
}

void QvsParseSize(CQVSSizeValue* value, const wchar_t* text, bool vertical) {
  value->m_value = LeadingInt(text);
  value->m_scaled = vertical ? QvsScaleY(value->m_value) : QvsScaleX(value->m_value);
}
void QvsParseSize(CQVSSizeValue* value, const char* text, bool vertical) {
  // PlainInt has already stored the number when it succeeds; if not, LeadingInt overwrites it.
  // Null and empty texts set the size to 0, where a position would be left alone.
  if (text == nullptr || !PlainInt(text, &value->m_value)) value->m_value = LeadingInt(text);
  value->m_scaled = vertical ? QvsScaleY(value->m_value) : QvsScaleX(value->m_value);
}

// Reads "width style colour" and stops at the first part that is missing, leaving the remaining
// members as they were. "2 solid #FF0000" gives width 2, style 0 and the colour text "#FF0000".
// The text must not be null, since std::wstring is built from it.
void QvsParseBorder(CQVSBorderValue* value, const wchar_t* text) {
  std::wstring s(text);
  for (wchar_t& c : s) {
    if (c == L'\t') c = L' ';
  }
  // A text of blanks alone returns here with the border unchanged. Trimming also makes sure the
  // width starts at index 0.
  const size_t first = s.find_first_not_of(L" \r\n");
  if (first == std::wstring::npos) return;
  s = s.substr(first, s.find_last_not_of(L" \r\n") - first + 1);
  size_t end = s.find(L' ');
  value->m_width = QvsLeadingInt(s.substr(0, end).c_str());
  // The side is not part of the text, so m_side must be set before this call for the width to be
  // scaled along the right axis.
  const bool vertical = value->m_side == QVS_SIDE_TOP || value->m_side == QVS_SIDE_BOTTOM;
  value->m_scaled = vertical ? QvsScaleY(value->m_width) : QvsScaleX(value->m_width);
  if (end == std::wstring::npos) return;
  size_t start = s.find_first_not_of(L' ', end);
  if (start == std::wstring::npos) return;
  end = s.find(L' ', start);
  if (wcscasecmp(s.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start).c_str(),
                 L"solid") == 0)
    value->m_style = 0;
  if (end == std::wstring::npos) return;
  start = s.find_first_not_of(L' ', end);
  if (start == std::wstring::npos) return;
  // The colour is all the rest of the text, so it may contain blanks, as in "RGB(1, 2, 3)". A
  // colour that does not parse keeps the previous COLORREF.
  QvsParseColorValue(&value->m_color, s.c_str() + start, true);
}

// A kept colour text is written as it stands, so a '#name' stays a name. The raw COLORREF is used
// only when there is no text, and then there is nothing left to resolve. Styles other than 1 are
// written as "solid".
CQVString QvsFormatBorder(CQVSBorderValue* value) {
  static const wchar_t* const kStyles[] = {L"solid", L"hole"};
  CQVString color =
      value->m_color.m_strText.IsEmpty() ? QvsFormatRgb(value->m_color.m_color) : value->m_color.m_strText;
  CQVString text;
  text.Format(L"%d %s %s", value->m_width, kStyles[value->m_style == 1 ? 1 : 0], color.GetString());
  return text;
}
