// The three layout definitions: groups that arrange their children in a line,
// show one child at a time, or place them on a grid. The loader fills their
// fields; the layout itself is done by their instances. Each keeps its own
// set word and property table; a name outside the table is the group's.
#pragma once

#include "skin/elements/draw_group.h"
#include "skin/model/prop_list.h"

// The layouts' properties (skin/model/prop_list.h), each in its layout's
// m_ullLayoutBits.
#define QVS_LINEAR_LAYOUT_PROPS(PROP)                \
  PROP(L"layout", 0, m_nLayout, QVS_PT_DIRECTION, 1) \
  PROP(L"space", 1, m_nSpace, VT_I4, 1)              \
  PROP(L"multiline", 2, m_bMultiline, VT_BOOL, 1)

#define QVS_MUTEX_LAYOUT_PROPS(PROP)                          \
  PROP(L"defaultelement", 0, m_strDefaultElement, VT_BSTR, 0) \
  PROP(L"selectelement", 1, m_strSelectElement, VT_BSTR, 1)

// The sizes read back as written, as "width" and "height" are.
#define QVS_GRID_LAYOUT_PROPS(PROP)                       \
  PROP(L"itemwidth", 0, m_itemWidth, QVS_PT_HSIZE, 1)     \
  PROP(L"itemheight", 1, m_itemHeight, QVS_PT_VSIZE, 1)   \
  PROP(L"columns", 2, m_nColumns, VT_I4, 1)               \
  PROP(L"rows", 3, m_nRows, VT_I4, 1)                     \
  PROP(L"columnSpace", 4, m_columnSpace, QVS_PT_HSIZE, 1) \
  PROP(L"rowSpace", 5, m_rowSpace, QVS_PT_VSIZE, 1)

QVS_PROP_BITS(QvsLinearLayoutProp, QVS_LINEAR_LAYOUT_PROPS)
QVS_PROP_BITS(QvsMutexLayoutProp, QVS_MUTEX_LAYOUT_PROPS)
QVS_PROP_BITS(QvsGridLayoutProp, QVS_GRID_LAYOUT_PROPS)

class CQVSDrawElementLineLearLayout : public CQVSDrawElementGroup {
 public:
  CQVSDrawElementLineLearLayout(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  // Answers "layout" only; "space" and "multiline" go to the group.
  int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) override;
  QVS_DECLARE_PROP_OVERRIDES()

  ULONGLONG m_ullLayoutBits = 0;  // QvsLinearLayoutProp
  int m_nLayout = 3;              // QVS_PT_DIRECTION, "verttb" unless written
  int m_nSpace = 0;
  int m_bMultiline = 0;
};

class CQVSDrawElementMutexLayout : public CQVSDrawElementGroup {
 public:
  CQVSDrawElementMutexLayout(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) override;
  QVS_DECLARE_PROP_OVERRIDES()

  ULONGLONG m_ullLayoutBits = 0;  // QvsMutexLayoutProp
  CQVString m_strDefaultElement;  // kept for scripts; the layout does not read it
  CQVString m_strSelectElement;   // the name of the child shown
};

class CQVSDrawElementGridLayout : public CQVSDrawElementGroup {
 public:
  CQVSDrawElementGridLayout(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  QVS_DECLARE_PROP_OVERRIDES()

  // The sizes hold the value as written and the value in device pixels, the
  // one the layout advances by; the loader and the writers both scale.
  ULONGLONG m_ullLayoutBits = 0;  // QvsGridLayoutProp
  int m_nColumns = 0;
  int m_nRows = 0;
  CQVSSizeValue m_itemWidth;
  CQVSSizeValue m_itemHeight;
  CQVSSizeValue m_columnSpace;
  CQVSSizeValue m_rowSpace;
};
