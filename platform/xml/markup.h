// CMarkup: a cursor over a small XML document, as the chat protocol and the
// sync tasks use it.
//
// The position is three elements: the parent (the level we are inside; the
// document at the start), the main element at that level and the current child
// of the main element. Adding, finding and reading all work relative to it.
//
// CMarkupA holds UTF-8 text; CMarkup takes and returns wide text and converts at
// its boundary over a CMarkupA. GetDoc writes the document raw: no declaration,
// no indentation, attributes in the order they were set, CDATA kept as CDATA.
//
// Both are copyable (the copy gets its own document at the same position) and
// movable; a moved-from markup is an empty document.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// AddElem/AddChildElem/SetData flag: write the data as a CDATA section.
#define MNF_WITHCDATA 8

// A saved cursor: the positions of the parent, main and child elements (0: the
// document, or none). Positions exist in skin mode only.
struct MarkupPos {
  uint32_t parent = 0;
  uint32_t main = 0;
  uint32_t child = 0;
};

// A number read the way the markup kit reads attributes and data: leading blanks,
// an optional sign and decimal digits up to the first other character, clamped to
// the 32-bit range; null, empty or no digits give 0.
LONG MarkupStrToLong(const char* text);
// The same for 64-bit values, clamped to that range.
int64_t MarkupStrToInt64(const char* text);
// A decimal number with an optional fraction and exponent, read in the C locale
// whatever the process locale; no number gives 0.
float MarkupStrToFloat(const char* text);

class CMarkupA {
 public:
  CMarkupA();
  explicit CMarkupA(const char* doc);
  CMarkupA(const CMarkupA& other);
  CMarkupA(CMarkupA&& other) noexcept;
  CMarkupA& operator=(const CMarkupA& other);
  CMarkupA& operator=(CMarkupA&& other) noexcept;
  ~CMarkupA();

  // False, leaving an empty document, unless the text is well-formed XML with
  // exactly one root element. Resets the position either way.
  bool SetDoc(const char* doc);
  std::string GetDoc() const;

  // Adds after the main element (or last at this level) and makes it the main
  // element. At the top level only one root is allowed.
  bool AddElem(const char* name, const char* data = nullptr, int flags = 0);
  // Adds a child of the main element after the current child (or last).
  bool AddChildElem(const char* name, const char* data = nullptr, int flags = 0);
  // The value is written as decimal text.
  bool AddElem(const char* name, int value, int flags = 0);

  // Replaces an existing attribute's value in place, else appends the attribute.
  bool SetAttrib(const char* name, const char* value);
  bool SetAttrib(const char* name, int32_t value);
  bool SetAttrib(const char* name, uint32_t value);
  bool SetAttrib(const char* name, int64_t value);
  bool SetAttrib(const char* name, uint64_t value);
  bool SetChildAttrib(const char* name, const char* value);
  bool SetChildAttrib(const char* name, int32_t value);
  bool SetChildAttrib(const char* name, uint32_t value);
  bool SetChildAttrib(const char* name, int64_t value);
  bool SetChildAttrib(const char* name, uint64_t value);
  // Sets an attribute of the main element, as SetAttrib does.
  bool AddAttrib(const char* name, const char* value) { return SetAttrib(name, value); }
  bool AddAttrib(const char* name, int32_t value) { return SetAttrib(name, value); }
  // Replaces the main element's text.
  bool SetData(const char* data, int flags = 0);
  // The main element's inner markup, written as GetDoc writes.
  std::string GetElemContent() const;
  // Replaces everything inside the main element with the markup's nodes (any
  // number of elements and texts; empty markup empties the element). False,
  // the element unchanged, when there is no main element or the markup is not
  // well-formed. The child position is reset.
  bool SetElemContent(const char* markup);

  bool IntoElem();
  bool OutOfElem();
  // The next element after the main one at this level (null or empty name:
  // any). False, position unchanged, when there is none.
  bool FindElem(const char* name = nullptr);
  bool FindChildElem(const char* name = nullptr);

  std::string GetAttrib(const char* name) const;
  std::string GetChildAttrib(const char* name) const;
  std::string GetData() const;
  std::string GetChildData() const;
  std::string GetTagName() const;
  std::string GetChildTagName() const;

  void ResetPos();
  void ResetMainPos();
  void ResetChildPos();

  LONG GetAttribLong(const char* name) const;
  // A missing attribute gives the default; a present one is read as a number
  // (0 when it holds none).
  int GetAttribInt(const char* name, int missing = 0) const;
  float GetAttribFloat(const char* name, float missing = 0) const;
  int GetDataInt() const;
  int64_t GetDataInt64() const;
  // Search this level from its first element, without moving the position.
  std::string FindElemData(const char* name) const;
  LONG FindElemLong(const char* name) const;
  // Whether an element sits more than `levels` deep (the root element is at
  // depth 1): one walk of the tree, without recursion, the cursor untouched.
  bool NestsDeeperThan(int levels) const;

  // Skin mode, chosen before SetDoc: element and attribute names match without
  // regard to ASCII case, and every element has a position (1 up, document order;
  // elements added later get the next ones) that stays valid while it lives.
  // SetDoc keeps no text that is only blanks, nor comments or processing
  // instructions: a skin is read for its elements and attributes.
  void SetSkinMode(bool on);
  bool IsSkinMode() const;
  uint32_t GetElemPos() const;
  uint32_t GetChildPos() const;
  MarkupPos GetPos() const;
  // Returns to a saved cursor, so that the finders search forward from it.
  // False, position unchanged, when a position is unknown or the three do not nest.
  bool SetPos(const MarkupPos& pos);
  // Whether the main element has the attribute, even empty.
  bool HasAttrib(const char* name) const;
  // Removes the attribute from the document; false when it is not there.
  bool RemoveAttrib(const char* name);
  bool RemoveChildAttrib(const char* name);
  // The main element's attributes by index, in document order; empty past the end.
  int GetAttribCount() const;
  std::string GetAttribName(int index) const;
  std::string GetAttribValue(int index) const;
  // Calls visit(name, value) for each of the main element's attributes, in
  // document order, in one walk (the index getters walk from the first each time).
  void VisitAttribs(void (*visit)(void* context, const char* name, const char* value), void* context) const;

  struct Impl;  // internal: the document and the cursor

 private:
  Impl& Mutable();

  std::unique_ptr<Impl> m_impl;  // null after a move: an empty document
};

class CMarkup {
 public:
  CMarkup() = default;
  explicit CMarkup(LPCWSTR doc);

  bool SetDoc(LPCWSTR doc);
  // The same for text that is UTF-8 already, without a round trip through wide text.
  bool SetDocUtf8(const char* doc) { return m_core.SetDoc(doc); }
  CString GetDoc() const;

  bool AddElem(LPCWSTR name, LPCWSTR data = nullptr, int flags = 0);
  bool AddChildElem(LPCWSTR name, LPCWSTR data = nullptr, int flags = 0);
  bool AddElem(LPCWSTR name, int value, int flags = 0);

  bool AddAttrib(LPCWSTR name, LPCWSTR value) { return SetAttrib(name, value); }
  bool AddAttrib(LPCWSTR name, int32_t value) { return SetAttrib(name, value); }
  bool SetAttrib(LPCWSTR name, LPCWSTR value);
  bool SetAttrib(LPCWSTR name, int32_t value);
  bool SetAttrib(LPCWSTR name, uint32_t value);
  bool SetAttrib(LPCWSTR name, int64_t value);
  bool SetAttrib(LPCWSTR name, uint64_t value);
  bool SetChildAttrib(LPCWSTR name, LPCWSTR value);
  bool SetChildAttrib(LPCWSTR name, int32_t value);
  bool SetChildAttrib(LPCWSTR name, uint32_t value);
  bool SetChildAttrib(LPCWSTR name, int64_t value);
  bool SetChildAttrib(LPCWSTR name, uint64_t value);
  bool SetData(LPCWSTR data, int flags = 0);
  CString GetElemContent() const;
  bool SetElemContent(LPCWSTR markup);

  bool IntoElem() { return m_core.IntoElem(); }
  bool OutOfElem() { return m_core.OutOfElem(); }
  bool FindElem(LPCWSTR name = nullptr);
  bool FindChildElem(LPCWSTR name = nullptr);

  CString GetAttrib(LPCWSTR name) const;
  CString GetChildAttrib(LPCWSTR name) const;
  CString GetData() const;
  CString GetChildData() const;
  CString GetTagName() const;
  CString GetChildTagName() const;
  // The main element's name as the document has it (UTF-8).
  std::string GetTagNameUtf8() const { return m_core.GetTagName(); }

  void ResetPos() { m_core.ResetPos(); }
  void ResetMainPos() { m_core.ResetMainPos(); }
  void ResetChildPos() { m_core.ResetChildPos(); }

  LONG GetAttribLong(LPCWSTR name) const;
  int GetAttribInt(LPCWSTR name, int missing = 0) const;
  float GetAttribFloat(LPCWSTR name, float missing = 0) const;
  int GetDataInt() const { return m_core.GetDataInt(); }
  int64_t GetDataInt64() const { return m_core.GetDataInt64(); }
  CString FindElemData(LPCWSTR name) const;
  LONG FindElemLong(LPCWSTR name) const;
  bool NestsDeeperThan(int levels) const { return m_core.NestsDeeperThan(levels); }

  void SetSkinMode(bool on) { m_core.SetSkinMode(on); }
  bool IsSkinMode() const { return m_core.IsSkinMode(); }
  uint32_t GetElemPos() const { return m_core.GetElemPos(); }
  uint32_t GetChildPos() const { return m_core.GetChildPos(); }
  MarkupPos GetPos() const { return m_core.GetPos(); }
  bool SetPos(const MarkupPos& pos) { return m_core.SetPos(pos); }
  bool HasAttrib(LPCWSTR name) const;
  bool RemoveAttrib(LPCWSTR name);
  bool RemoveChildAttrib(LPCWSTR name);
  int GetAttribCount() const { return m_core.GetAttribCount(); }
  CString GetAttribName(int index) const;
  CString GetAttribValue(int index) const;
  // Every attribute of the main element in document order, read in one walk:
  // visit(name, value) with both in UTF-8. They stay valid until that
  // attribute is changed or removed, or the document is replaced.
  template <class Visit>
  void ForEachAttribUtf8(Visit visit) const {
    m_core.VisitAttribs([](void* context, const char* name,
                           const char* value) { (*static_cast<Visit*>(context))(name, value); },
                        &visit);
  }
  // UTF-8 text as the wide text the other getters give.
  static CString WideText(const char* utf8);

 private:
  CMarkupA m_core;
};
