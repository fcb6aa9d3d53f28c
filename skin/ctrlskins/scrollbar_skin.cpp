// The scroll-bar control info and its root.
#include "skin/ctrlskins/scrollbar_skin.h"
#include "skin/ctrlskins/shared_text.h"

#include <memory>

// Builds, copies and clones the control info that holds a scroll bar's sizes. The short
// constructor passes type 76 and the root passes 75, then names itself. Clone fills a new object
// through CopyTo, so a new member must be added there to reach clones.
CQVSScrollBar::CQVSScrollBar(DWORD objId, CQVSSet* set) : CQVSScrollBar(kQvsTypeScrollBar, objId, set) {}

CQVSScrollBar::CQVSScrollBar(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"scrollbar">();
}

// A null target or one of another kind fails the cast and nothing is copied.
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

std::unique_ptr<CQVSObject> CQVSScrollBar::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSScrollBar>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

CQVSScrollBarRoot::CQVSScrollBarRoot(DWORD objId, CQVSSet* set)
    : CQVSScrollBar(kQvsTypeScrollBarRoot, objId, set) {
  static const CQVString kId(L"ScrollBar");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
