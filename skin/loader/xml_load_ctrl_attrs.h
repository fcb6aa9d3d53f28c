// Reading a control's attributes by the text rules of skin attributes: texts
// mark when present (even empty), the other kinds only when the text is not
// empty. The element read is the reader's current child (a window's child
// node) or, when there is none, its main element (an element-tree node).
#pragma once

#include <optional>
#include <span>

#include "platform/xml/markup.h"
#include "skin/loader/skin_xml_attrs.h"
#include "skin/model/skin_props.h"
#include "skin/model/skin_values_utf8.h"
#include "skin/toolkit/qv_string.h"

class QvsChildAttrs {
 public:
  // Makes the reader's current child its main element for the reads, and
  // puts the cursor back afterwards.
  explicit QvsChildAttrs(CMarkup* reader) : m_reader(reader), m_saved(reader->GetPos()) {
    // The element's attributes are taken once; each look-up is a short scan.
    if (m_saved.child != 0 ? reader->SetPos(MarkupPos{m_saved.main, m_saved.child, 0}) : m_saved.main != 0)
      m_attrs = &m_own.emplace(reader);
  }
  // The attributes of an element its loader has indexed already; the cursor is not touched.
  explicit QvsChildAttrs(const QvsAttribs& attrs) : m_attrs(&attrs) {}
  ~QvsChildAttrs() {
    if (m_reader != nullptr) m_reader->SetPos(m_saved);
  }
  QvsChildAttrs(const QvsChildAttrs&) = delete;
  QvsChildAttrs& operator=(const QvsChildAttrs&) = delete;

  bool Has(QvsAttrName name) const { return m_attrs && m_attrs->Has(name); }
  // The value as the document has it (UTF-8), or null when absent.
  const char* Find(QvsAttrName name) const { return m_attrs ? m_attrs->Utf8(name) : nullptr; }
  // The value; empty when absent.
  const wchar_t* Get(QvsAttrName name) const { return m_attrs ? m_attrs->Get(name) : L""; }
  // The value as the document has it (UTF-8); empty when absent.
  const char* Utf8(QvsAttrName name) const {
    const char* text = m_attrs ? m_attrs->Utf8(name) : nullptr;
    return text ? text : "";
  }

  // Present: mark; the value replaces the field (empty empties). Whether it was present.
  bool Text(QvsAttrName name, CQVString* field, ULONGLONG* bits, ULONGLONG bit) const {
    const char* text = m_attrs ? m_attrs->Utf8(name) : nullptr;
    if (text == nullptr) return false;
    QvsAssignUtf8(field, text);
    *bits |= bit;
    return true;
  }
  // Not empty: mark; "true" 1, "false" 0, another text keeps the value.
  void Bool(QvsAttrName name, int* field, ULONGLONG* bits, ULONGLONG bit) const {
    const char* text = Utf8(name);
    if (*text == '\0') return;
    *bits |= bit;
    const int value = QvsParseBool(text);
    if (value >= 0) *field = value;
  }
  // Not empty: mark; the current colour stays when the text names none.
  void Color(QvsAttrName name, CQVSColorValue* field, ULONGLONG* bits, ULONGLONG bit) const {
    const char* text = Utf8(name);
    if (*text == '\0') return;
    QvsParseColorValue(field, text, true);
    *bits |= bit;
  }
  // Not empty: mark; the leading number and its screen-scaled value.
  void Size(QvsAttrName name, CQVSSizeValue* field, bool vertical, ULONGLONG* bits, ULONGLONG bit) const {
    const char* text = Utf8(name);
    if (*text == '\0') return;
    QvsParseSize(field, text, vertical);
    *bits |= bit;
  }
  // Not empty: mark; the leading decimal number (0 when there is none).
  void Int(QvsAttrName name, int* field, ULONGLONG* bits, ULONGLONG bit) const {
    const char* text = Utf8(name);
    if (*text == '\0') return;
    *field = QvsLeadingInt(text);
    *bits |= bit;
  }
  // A name of the kind's list (any case): store its index and mark; otherwise
  // the field is left, or set to the fallback when one is given (>= 0).
  void Enum(QvsAttrName name, UINT kind, int* field, ULONGLONG* bits, ULONGLONG bit,
            int fallback = -1) const {
    const int index = QvsParseEnum(kind, Utf8(name));
    if (index >= 0) {
      *field = index;
      *bits |= bit;
    } else if (fallback >= 0) {
      *field = fallback;
    }
  }

 private:
  CMarkup* m_reader = nullptr;
  MarkupPos m_saved;
  std::optional<QvsAttribs> m_own;
  const QvsAttribs* m_attrs = nullptr;
};

// Searches the children of the reader's main element from the first one (an
// element's own node holds its data and items), and puts the cursor back
// afterwards.
class QvsFromFirstChild {
 public:
  explicit QvsFromFirstChild(CMarkup* reader) : m_reader(reader), m_saved(reader->GetPos()) {
    reader->ResetChildPos();
  }
  ~QvsFromFirstChild() { m_reader->SetPos(m_saved); }
  QvsFromFirstChild(const QvsFromFirstChild&) = delete;
  QvsFromFirstChild& operator=(const QvsFromFirstChild&) = delete;

 private:
  CMarkup* m_reader;
  MarkupPos m_saved;
};

// A table of a kind's plain attributes, read in one loop by QvsReadRows
// instead of a read written out for each: the readers of a control's data run
// for every control of a skin, and one loop over a table is a fraction of the
// code that a written-out read per attribute is.
enum class QvsAttrKind : uint8_t {
  kText,      // QvsChildAttrs::Text
  kBool,      // QvsChildAttrs::Bool
  kTrueOnly,  // 1 for "true", else 0 (absent too); marked when not empty
  kInt,       // QvsChildAttrs::Int
  kColor,     // QvsChildAttrs::Color
  kHSize,     // QvsChildAttrs::Size, horizontal
  kVSize,     // QvsChildAttrs::Size, vertical
  kEnum,      // QvsChildAttrs::Enum
};

template <class Data>
struct QvsAttrRow {
  QvsAttrName name;
  QvsAttrKind kind;
  int8_t fallback;  // kEnum: what an absent or unknown name sets, or -1 to keep the member
  int8_t absent;    // what an absent attribute sets (kTrueOnly 0, kEnum the fallback), or -1
  UINT enumKind;    // kEnum: the list of names
  ULONGLONG Data::*bits;
  ULONGLONG bit;
  union Member {
    int Data::*number;
    CQVString Data::*text;
    CQVSColorValue Data::*color;
    CQVSSizeValue Data::*size;
  } member;

  static constexpr QvsAttrRow Text(QvsAttrName name, CQVString Data::*text, ULONGLONG Data::*bits,
                                   ULONGLONG bit) {
    return {name, QvsAttrKind::kText, -1, -1, 0, bits, bit, {.text = text}};
  }
  static constexpr QvsAttrRow Number(QvsAttrName name, QvsAttrKind kind, int Data::*number,
                                     ULONGLONG Data::*bits, ULONGLONG bit) {
    const int8_t absent = kind == QvsAttrKind::kTrueOnly ? 0 : -1;
    return {name, kind, -1, absent, 0, bits, bit, {.number = number}};
  }
  static constexpr QvsAttrRow Enum(QvsAttrName name, UINT list, int Data::*number, ULONGLONG Data::*bits,
                                   ULONGLONG bit, int8_t fallback = -1) {
    return {name, QvsAttrKind::kEnum, fallback, fallback, list, bits, bit, {.number = number}};
  }
  static constexpr QvsAttrRow Color(QvsAttrName name, CQVSColorValue Data::*color, ULONGLONG Data::*bits,
                                    ULONGLONG bit) {
    return {name, QvsAttrKind::kColor, -1, -1, 0, bits, bit, {.color = color}};
  }
  static constexpr QvsAttrRow Size(QvsAttrName name, bool vertical, CQVSSizeValue Data::*size,
                                   ULONGLONG Data::*bits, ULONGLONG bit) {
    return {name, vertical ? QvsAttrKind::kVSize : QvsAttrKind::kHSize, -1, -1, 0, bits, bit, {.size = size}};
  }

  // The row of a property list's entry (skin/model/prop_list.h), read by its value kind.
  static constexpr QvsAttrRow Of(QvsAttrName name, UINT, CQVString Data::*text, ULONGLONG Data::*bits,
                                 ULONGLONG bit) {
    return Text(name, text, bits, bit);
  }
  static constexpr QvsAttrRow Of(QvsAttrName name, UINT kind, int Data::*number, ULONGLONG Data::*bits,
                                 ULONGLONG bit) {
    if (kind == VT_BOOL) return Number(name, QvsAttrKind::kBool, number, bits, bit);
    if ((kind >= QVS_PT_HALIGN && kind <= QVS_PT_ORIENT) || kind >= QVS_PT_SPECIAL)
      return Enum(name, kind, number, bits, bit);
    return Number(name, QvsAttrKind::kInt, number, bits, bit);
  }
  static constexpr QvsAttrRow Of(QvsAttrName name, UINT, CQVSColorValue Data::*color, ULONGLONG Data::*bits,
                                 ULONGLONG bit) {
    return Color(name, color, bits, bit);
  }
  static constexpr QvsAttrRow Of(QvsAttrName name, UINT kind, CQVSSizeValue Data::*size,
                                 ULONGLONG Data::*bits, ULONGLONG bit) {
    return Size(name, kind == QVS_PT_VSIZE, size, bits, bit);
  }
};

// One row of a property list for the data class that Data names, whose
// set-bits word kBits names, where the rows are written:
// constexpr QvsAttrRow<Data> rows[] = {LIST(QVS_ATTR_PROP)}.
#define QVS_ATTR_PROP(name, bit, field, kind, change) \
  QvsAttrRow<Data>::Of(name, kind, &Data::field, kBits, 1ULL << (bit)),

// Each row by its kind's rule, in table order. Most rows name attributes the
// element does not carry: those cost one look-up.
template <class Data>
void QvsReadRows(const QvsChildAttrs& attrs, Data* data, std::span<const QvsAttrRow<Data>> rows) {
  for (const QvsAttrRow<Data>& row : rows) {
    const char* text = attrs.Find(row.name);
    if (text == nullptr) {
      if (row.absent >= 0) data->*row.member.number = row.absent;
      continue;
    }
    ULONGLONG* bits = &(data->*row.bits);
    const bool given = *text != '\0';
    switch (row.kind) {
      case QvsAttrKind::kText:
        QvsAssignUtf8(&(data->*row.member.text), text);
        *bits |= row.bit;
        break;
      case QvsAttrKind::kBool:
        if (!given) break;
        *bits |= row.bit;
        if (const int value = QvsParseBool(text); value >= 0) data->*row.member.number = value;
        break;
      case QvsAttrKind::kTrueOnly:
        data->*row.member.number = given && QvsParseBool(text) == 1 ? 1 : 0;
        if (given) *bits |= row.bit;
        break;
      case QvsAttrKind::kInt:
        if (!given) break;
        data->*row.member.number = QvsLeadingInt(text);
        *bits |= row.bit;
        break;
      case QvsAttrKind::kColor:
        if (!given) break;
        QvsParseColorValue(&(data->*row.member.color), text, true);
        *bits |= row.bit;
        break;
      case QvsAttrKind::kHSize:
      case QvsAttrKind::kVSize:
        if (!given) break;
        QvsParseSize(&(data->*row.member.size), text, row.kind == QvsAttrKind::kVSize);
        *bits |= row.bit;
        break;
      case QvsAttrKind::kEnum:
        if (const int index = given ? QvsParseEnum(row.enumKind, text) : -1; index >= 0) {
          data->*row.member.number = index;
          *bits |= row.bit;
        } else if (row.fallback >= 0) {
          data->*row.member.number = row.fallback;
        }
        break;
    }
  }
}
