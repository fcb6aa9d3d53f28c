// Attribute readers of the skin document's loaders. QvsAttribs takes the
// attributes of the reader's main element in one walk into a small hash table
// keyed by the folded name; every name a loader asks for carries its hash from
// compile time (QvsAttrName), so a look-up is one probe, and most of an
// element's look-ups, for names it does not carry, end at an empty slot. The
// values stay the document's UTF-8 text: numbers, names and positions are
// parsed from it, and wide text is made only for what keeps text.
//
// An absent or empty attribute changes and marks nothing (text attributes:
// present marks, even empty); a value that does not parse marks and keeps the
// member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/xml/markup.h"
#include "skin/model/skin_values_utf8.h"

// The name of an attribute the loaders read: ASCII, matched in any case.
class QvsAttrName {
 public:
  template <size_t N>
  consteval QvsAttrName(const wchar_t (&text)[N])  // NOLINT: names are written as literals
      : m_text(text), m_length(static_cast<uint32_t>(N - 1)), m_hash(0) {
    static_assert(N > 1, "attribute names are not empty");
    for (size_t i = 0; i + 1 < N; ++i) {
      if (text[i] <= 0 || text[i] >= 0x80) throw "attribute names are ASCII";
    }
    m_hash = Mix(static_cast<unsigned>(text[0]), static_cast<unsigned>(text[(N - 1) / 2]),
                 static_cast<unsigned>(text[N - 2]), static_cast<uint32_t>(N - 1));
  }

  const wchar_t* Text() const { return m_text; }
  uint32_t Length() const { return m_length; }
  uint32_t Hash() const { return m_hash; }

  // The same hash over a name of the document (UTF-8, not empty), and its length in bytes.
  static uint32_t HashOf(const char* name, uint32_t* length) {
    const char* p = name + 1;
    while (*p != '\0') ++p;
    const auto n = static_cast<uint32_t>(p - name);
    *length = n;
    return Mix(static_cast<unsigned char>(name[0]), static_cast<unsigned char>(name[n / 2]),
               static_cast<unsigned char>(p[-1]), n);
  }
  static constexpr unsigned Fold(unsigned c) { return c - 'A' < 26u ? c + ('a' - 'A') : c; }

 private:
  // The length and the first, middle and last characters, as if lower case:
  // equal names in any case hash alike, and the names the loaders read differ
  // in these (names that share a hash are compared in full). Multiplied so
  // that the high bits, which pick the presence bit, take from all of them.
  static constexpr uint32_t Mix(unsigned first, unsigned middle, unsigned last, uint32_t length) {
    const uint32_t key = ((first | 0x20u) & 0xFFu) | ((middle | 0x20u) & 0xFFu) << 8 |
                         ((last | 0x20u) & 0xFFu) << 16 | length << 24;
    return (key ^ (key >> 13)) * 0x9E3779B1u;
  }

  const wchar_t* m_text;
  uint32_t m_length;
  uint32_t m_hash;
};

class QvsAttribs {
 public:
  explicit QvsAttribs(CMarkup* reader);
  QvsAttribs(const QvsAttribs&) = delete;
  QvsAttribs& operator=(const QvsAttribs&) = delete;

  // The value as the document has it (UTF-8), or null when the element has
  // no such attribute (the first of the name in document order). Valid while
  // the document keeps the attribute.
  const char* Utf8(QvsAttrName name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : m_attribs[index].value;
  }
  bool Has(QvsAttrName name) const { return IndexOf(name) >= 0; }
  // The value as wide text, or null when absent. Valid while this object lives.
  const wchar_t* Find(QvsAttrName name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : Wide(index);
  }
  // The wide value, empty when absent.
  const wchar_t* Get(QvsAttrName name) const {
    const wchar_t* value = Find(name);
    return value ? value : L"";
  }
  // Removes the attribute from the document as well.
  void Remove(QvsAttrName name);

 private:
  static constexpr int kInline = 32;  // attributes; more than any element of a skin carries
  static constexpr int kInlineSlots = 2 * kInline;
  static constexpr size_t kBlock = 512;  // wide characters of values per block

  struct Attrib {
    const char* name;  // null once removed
    const char* value;
    uint32_t hash;
    uint32_t length;  // of the name
    mutable const wchar_t* wide;
  };

  static uint32_t SlotOf(uint32_t hash) { return hash ^ (hash >> 15); }
  // One bit a hash: most names asked for are absent, and most of those end here.
  static uint64_t PresenceBit(uint32_t hash) { return uint64_t{1} << (hash >> 26); }
  static bool SameName(const char* a, const wchar_t* b, uint32_t length) {
    // Names are nearly always written as asked for: fold only where they differ.
    for (uint32_t i = 0; i < length; ++i) {
      const unsigned x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned>(b[i]);
      if (x != y && QvsAttrName::Fold(x) != QvsAttrName::Fold(y)) return false;
    }
    return true;
  }
  // -1 when absent.
  int IndexOf(const QvsAttrName& name) const {
    if ((m_present & PresenceBit(name.Hash())) == 0) return -1;
    for (uint32_t s = SlotOf(name.Hash()) & m_mask;; s = (s + 1) & m_mask) {
      const int index = m_slots[s];
      if (index < 0) return -1;
      const Attrib& a = m_attribs[index];
      if (a.hash == name.Hash() && a.length == name.Length() && a.name != nullptr &&
          SameName(a.name, name.Text(), a.length))
        return index;
    }
  }
  void Add(const char* name, const char* value);
  // Room for one more attribute past the inline table; false when there is none.
  bool MakeRoom();
  const wchar_t* Wide(int index) const;

  CMarkup* m_reader;
  Attrib* m_attribs = m_inline;
  int m_count = 0;
  uint64_t m_present = 0;  // the presence bits of the names taken
  int16_t* m_slots = m_inlineSlots;
  uint32_t m_mask = kInlineSlots - 1;
  Attrib m_inline[kInline];
  int16_t m_inlineSlots[kInlineSlots];
  std::vector<Attrib> m_more;  // all of them, when the element carries more than kInline
  std::vector<int16_t> m_moreSlots;
  // The wide values, in blocks that never move.
  mutable wchar_t m_text[kBlock];
  mutable wchar_t* m_free = m_text;
  mutable size_t m_left = kBlock;
  mutable std::vector<std::unique_ptr<wchar_t[]>> m_blocks;
};

namespace qvsattr {

inline void Mark(ULONGLONG* bits, ULONGLONG bit) { *bits |= bit; }

// The value when present and not empty, else null.
inline const char* Given(const QvsAttribs& a, QvsAttrName name) {
  const char* text = a.Utf8(name);
  return text != nullptr && *text != '\0' ? text : nullptr;
}

// Present: assigned (empty empties it) and marked. Whether it was present.
inline bool Text(const QvsAttribs& a, QvsAttrName name, CQVString* out, ULONGLONG* bits, ULONGLONG bit) {
  const char* text = a.Utf8(name);
  if (text == nullptr) return false;
  QvsAssignUtf8(out, text);
  Mark(bits, bit);
  return true;
}

inline bool Bool(const QvsAttribs& a, QvsAttrName name, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const char* text = Given(a, name);
  if (text == nullptr) return false;
  const int parsed = QvsParseBool(text);
  if (parsed >= 0) *out = parsed;
  Mark(bits, bit);
  return true;
}

inline bool Int(const QvsAttribs& a, QvsAttrName name, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const char* text = Given(a, name);
  if (text == nullptr) return false;
  *out = QvsLeadingInt(text);
  Mark(bits, bit);
  return true;
}

inline bool Enum(const QvsAttribs& a, QvsAttrName name, UINT kind, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const char* text = Given(a, name);
  if (text == nullptr) return false;
  const int parsed = QvsParseEnum(kind, text);
  if (parsed >= 0) *out = parsed;
  Mark(bits, bit);
  return true;
}

inline bool Pos(const QvsAttribs& a, QvsAttrName name, CQVSPosValue* out, bool vertical, ULONGLONG* bits,
                ULONGLONG bit) {
  const char* text = Given(a, name);
  if (text == nullptr) return false;
  QvsParsePos(out, text, vertical);
  Mark(bits, bit);
  return true;
}

inline bool Size(const QvsAttribs& a, QvsAttrName name, CQVSSizeValue* out, bool vertical, ULONGLONG* bits,
                 ULONGLONG bit) {
  const char* text = Given(a, name);
  if (text == nullptr) return false;
  QvsParseSize(out, text, vertical);
  Mark(bits, bit);
  return true;
}

// A text that names no colour keeps the colour the member had.
inline bool Color(const QvsAttribs& a, QvsAttrName name, CQVSColorValue* out, ULONGLONG* bits,
                  ULONGLONG bit) {
  const char* text = Given(a, name);
  if (text == nullptr) return false;
  QvsParseColorValue(out, text, true);
  Mark(bits, bit);
  return true;
}

}  // namespace qvsattr
