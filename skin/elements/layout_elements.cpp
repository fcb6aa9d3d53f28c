#include "skin/elements/layout_elements.h"

CQVSDrawElementLineLearLayout::CQVSDrawElementLineLearLayout(DWORD objId, CQVSSet* set)
    : CQVSDrawElementGroup(QVS_OBJ_LINEARLAYOUT, objId, set) {}

void CQVSDrawElementLineLearLayout::CopyTo(CQVSObject* target) {
  CQVSDrawElementGroup::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementLineLearLayout*>(target);
  if (t == nullptr || t == this) return;
  t->m_ullLayoutBits = m_ullLayoutBits;
  t->m_nLayout = m_nLayout;
  t->m_nSpace = m_nSpace;
  t->m_bMultiline = m_bMultiline;
}

CQVSObject* CQVSDrawElementLineLearLayout::Clone(DWORD newObjId) {
  auto* clone = new CQVSDrawElementLineLearLayout(newObjId, m_pSet);
  CopyTo(clone);
  return clone;
}

CQVSDrawElementMutexLayout::CQVSDrawElementMutexLayout(DWORD objId, CQVSSet* set)
    : CQVSDrawElementGroup(QVS_OBJ_MUTEXLAYOUT, objId, set) {}

void CQVSDrawElementMutexLayout::CopyTo(CQVSObject* target) {
  CQVSDrawElementGroup::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementMutexLayout*>(target);
  if (t == nullptr || t == this) return;
  t->m_ullLayoutBits = m_ullLayoutBits;
  t->m_strDefaultElement = m_strDefaultElement;
  t->m_strSelectElement = m_strSelectElement;
}

CQVSObject* CQVSDrawElementMutexLayout::Clone(DWORD newObjId) {
  auto* clone = new CQVSDrawElementMutexLayout(newObjId, m_pSet);
  CopyTo(clone);
  return clone;
}

CQVSDrawElementGridLayout::CQVSDrawElementGridLayout(DWORD objId, CQVSSet* set)
    : CQVSDrawElementGroup(QVS_OBJ_GRIDLAYOUT, objId, set) {}

void CQVSDrawElementGridLayout::CopyTo(CQVSObject* target) {
  CQVSDrawElementGroup::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementGridLayout*>(target);
  if (t == nullptr || t == this) return;
  t->m_ullLayoutBits = m_ullLayoutBits;
  t->m_nColumns = m_nColumns;
  t->m_nRows = m_nRows;
  t->m_itemWidth = m_itemWidth;
  t->m_itemHeight = m_itemHeight;
  t->m_columnSpace = m_columnSpace;
  t->m_rowSpace = m_rowSpace;
}

CQVSObject* CQVSDrawElementGridLayout::Clone(DWORD newObjId) {
  auto* clone = new CQVSDrawElementGridLayout(newObjId, m_pSet);
  CopyTo(clone);
  return clone;
}
