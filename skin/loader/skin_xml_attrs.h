// Attribute readers of the skin document's loaders. QvsAttribs indexes the
// reader's main element's attributes once, by name length and first and last
// letter, so each of the many look-ups of an element (most of them for names
// the element does not carry) costs a bucket check. An absent or empty
// attribute changes and marks nothing (text attributes: present marks, even
// empty); a value that does not parse marks and keeps the member.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/xml/markup.h"
#include "skin/model/skin_values.h"

class QvsAttribs {
 public:
  explicit QvsAttribs(CMarkup* reader);
  QvsAttribs(const QvsAttribs&) = delete;
  QvsAttribs& operator=(const QvsAttribs&) = delete;
  // The value, or null when the element has no such attribute (names in any
  // case; the first in document order). Valid while this object lives.
  const wchar_t* Find(const wchar_t* name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : Wide(index);
  }
  // The value, empty when absent.
  const wchar_t* Get(const wchar_t* name) const {
    const wchar_t* value = Find(name);
    return value ? value : L"";
  }
  // Removes the attribute from the document as well.
  void Remove(const wchar_t* name);

 private:
  static constexpr int kBuckets = 64;
  static constexpr int kInline = 32;     // attributes; more than any element of a skin carries
  static constexpr size_t kBlock = 512;  // wide characters of values per block

  static unsigned Fold(unsigned c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
  // By the first two letters: a look-up needs no length, and most of an
  // element's look-ups end at an empty bucket.
  static int Bucket(unsigned first, unsigned second) {
    return static_cast<int>((Fold(first) * 7 + Fold(second)) & (kBuckets - 1));
  }
  // -1 when absent.
  int IndexOf(const wchar_t* name) const {
    if (name == nullptr || *name == L'\0') return -1;
    const int head = m_heads[Bucket(static_cast<unsigned>(name[0]), static_cast<unsigned>(name[1]))];
    return head < 0 ? -1 : Match(head, name);
  }
  int Match(int index, const wchar_t* name) const;
  const wchar_t* Wide(int index) const;

  // Names and values point into the document (UTF-8; attribute names are
  // ASCII); a value becomes wide text the first time it is asked for.
  struct Attrib {
    const char* name;  // null once removed
    const char* utf8;
    int next;  // the next attribute of the bucket, in document order; -1 ends
    mutable const wchar_t* wide;
  };
  CMarkup* m_reader;
  Attrib* m_attribs = m_inline;
  int m_count = 0;
  int16_t m_heads[kBuckets];
  Attrib m_inline[kInline];
  std::vector<Attrib> m_more;  // all of them, when the element carries more than kInline
  // The wide values, in blocks that never move.
  mutable wchar_t m_text[kBlock];
  mutable wchar_t* m_free = m_text;
  mutable size_t m_left = kBlock;
  mutable std::vector<std::unique_ptr<wchar_t[]>> m_blocks;
};

namespace qvsattr {

inline void Mark(ULONGLONG* bits, ULONGLONG bit) { *bits |= bit; }

// Present: assigned (empty empties it) and marked. Whether it was present.
inline bool Text(const QvsAttribs& a, const wchar_t* name, CQVString* out, ULONGLONG* bits, ULONGLONG bit) {
  const wchar_t* text = a.Find(name);
  if (text == nullptr) return false;
  out->Assign(text);
  Mark(bits, bit);
  return true;
}

inline bool Bool(const QvsAttribs& a, const wchar_t* name, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  const int parsed = QvsParseBool(text);
  if (parsed >= 0) *out = parsed;
  Mark(bits, bit);
  return true;
}

inline bool Int(const QvsAttribs& a, const wchar_t* name, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  *out = QvsLeadingInt(text);
  Mark(bits, bit);
  return true;
}

inline bool Enum(const QvsAttribs& a, const wchar_t* name, UINT kind, int* out, ULONGLONG* bits,
                 ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  const int parsed = QvsParseEnum(kind, text);
  if (parsed >= 0) *out = parsed;
  Mark(bits, bit);
  return true;
}

inline bool Pos(const QvsAttribs& a, const wchar_t* name, CQVSPosValue* out, bool vertical, ULONGLONG* bits,
                ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  QvsParsePos(out, text, vertical);
  Mark(bits, bit);
  return true;
}

inline bool Size(const QvsAttribs& a, const wchar_t* name, CQVSSizeValue* out, bool vertical, ULONGLONG* bits,
                 ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  QvsParseSize(out, text, vertical);
  Mark(bits, bit);
  return true;
}

// A text that names no colour keeps the colour the member had.
inline bool Color(const QvsAttribs& a, const wchar_t* name, CQVSColorValue* out, ULONGLONG* bits,
                  ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  QvsParseColorValue(out, text, true);
  Mark(bits, bit);
  return true;
}

}  // namespace qvsattr
