// The three layout definitions: groups that arrange their children in a line,
// show one child at a time, or place them on a grid. The loader fills their
// fields; the layout itself is done by their instances. Each keeps its own
// set word and property table; a name outside the table is the group's.
#pragma once

#include "skin/elements/draw_group.h"

class CQVSDrawElementLineLearLayout : public CQVSDrawElementGroup {
 public:
  CQVSDrawElementLineLearLayout(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  // Answers "layout" only; "space" and "multiline" go to the group.
  int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) override;
  QVS_DECLARE_PROP_OVERRIDES()

  ULONGLONG m_ullLayoutBits = 0;  // 0x1 layout, 0x2 space, 0x4 multiline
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

  ULONGLONG m_ullLayoutBits = 0;  // 0x1 defaultelement, 0x2 selectelement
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
  ULONGLONG m_ullLayoutBits = 0;  // 0x1 itemwidth, 0x2 itemheight, 0x4 columns, 0x8 rows, 0x10/0x20 spaces
  int m_nColumns = 0;
  int m_nRows = 0;
  CQVSSizeValue m_itemWidth;
  CQVSSizeValue m_itemHeight;
  CQVSSizeValue m_columnSpace;
  CQVSSizeValue m_rowSpace;
};
