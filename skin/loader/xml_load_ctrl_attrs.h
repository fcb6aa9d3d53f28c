// Reading a control's attributes by the text rules of skin attributes: texts
// mark when present (even empty), the other kinds only when the text is not
// empty. The element read is the reader's current child (a window's child
// node) or, when there is none, its main element (an element-tree node).
#pragma once

#include <optional>

#include "platform/xml/markup.h"
#include "skin/loader/skin_xml_attrs.h"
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
