// The scroll-bar control info and its root.
#include "skin/ctrlskins/scrollbar_skin.h"

#include <new>

CQVSScrollBar::CQVSScrollBar(DWORD objId, CQVSSet* set) : CQVSScrollBar(kQvsTypeScrollBar, objId, set) {}

CQVSScrollBar::CQVSScrollBar(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType.Assign(L"scrollbar");
}

void CQVSScrollBar::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSScrollBar*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  info->m_ullScrollBits = m_ullScrollBits;
  info->m_width = m_width;
  info->m_height = m_height;
  info->m_interval = m_interval;
  info->m_splitWidth = m_splitWidth;
}

CQVSObject* CQVSScrollBar::Clone(DWORD newObjId) {
  auto* clone = new (std::nothrow) CQVSScrollBar(m_nType, newObjId, m_pSet);
  if (clone != nullptr) CopyTo(clone);
  return clone;
}

CQVSScrollBarRoot::CQVSScrollBarRoot(DWORD objId, CQVSSet* set)
    : CQVSScrollBar(kQvsTypeScrollBarRoot, objId, set) {
  SetIdText(L"ScrollBar");
  SetNameText(L"ScrollBar");
}
