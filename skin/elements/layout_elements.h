// The three layout definitions: groups that arrange their children in a line,
// show one child at a time, or place them on a grid. The loader fills their
// fields; the layout itself is done by their instances.
#pragma once

#include "skin/elements/draw_group.h"

class CQVSDrawElementLineLearLayout : public CQVSDrawElementGroup {
 public:
  CQVSDrawElementLineLearLayout(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  CQVSObject* Clone(DWORD newObjId) override;

  ULONGLONG m_ullLayoutBits = 0;  // 0x1 layout, 0x2 space, 0x4 multiline
  int m_nLayout = 0;              // QVS_PT_DIRECTION
  int m_nSpace = 0;
  int m_bMultiline = 0;
};

class CQVSDrawElementMutexLayout : public CQVSDrawElementGroup {
 public:
  CQVSDrawElementMutexLayout(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  CQVSObject* Clone(DWORD newObjId) override;

  ULONGLONG m_ullLayoutBits = 0;  // 0x1 defaultelement, 0x2 selectelement
  CQVString m_strDefaultElement;
  CQVString m_strSelectElement;
};

class CQVSDrawElementGridLayout : public CQVSDrawElementGroup {
 public:
  CQVSDrawElementGridLayout(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  CQVSObject* Clone(DWORD newObjId) override;

  ULONGLONG m_ullLayoutBits = 0;  // 0x1 itemwidth, 0x2 itemheight, 0x4 columns, 0x8 rows, 0x10/0x20 spaces
  int m_nColumns = 0;
  int m_nRows = 0;
  CQVSSizeValue m_itemWidth;
  CQVSSizeValue m_itemHeight;
  CQVSSizeValue m_columnSpace;
  CQVSSizeValue m_rowSpace;
};
