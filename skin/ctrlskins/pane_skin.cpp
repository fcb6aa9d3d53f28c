// The pane items, the pane control info with its template look-up, and its root.
#include "skin/ctrlskins/pane_skin.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/elements/draw_element.h"
#include "skin/toolkit/skin_log.h"

// Holds the panes of a pane control and the settings they share, and finds the element that panes
// are built from. Title height and pane space pass to a derived info when it is inherited; the
// template does not, but is looked up along the derive chain when asked for. Copying and
// inheriting both add panes behind those the target already has. The look-up needs the set the
// info belongs to.
CQVSPaneInfo::CQVSPaneInfo()
    : m_strIconElement(QvsSharedText<L"icon">()), m_strContentElement(QvsSharedText<L"content">()) {}

// The node base is default-built, so the copy is linked into no list, and m_dwPos keeps its 0.
// Fields are listed by hand: a new one must be added here or copies silently get its default.
CQVSPaneInfo::CQVSPaneInfo(const CQVSPaneInfo& other)
    : CQVListNode(),
      m_ullBits(other.m_ullBits),
      m_minHeight(other.m_minHeight),
      m_maxHeight(other.m_maxHeight),
      m_height(other.m_height),
      m_nSizeMode(other.m_nSizeMode),
      m_bExpand(other.m_bExpand),
      m_bVisible(other.m_bVisible),
      m_strId(other.m_strId),
      m_strText(other.m_strText),
      m_strTextElement(other.m_strTextElement),
      m_strIcon(other.m_strIcon),
      m_strIconElement(other.m_strIconElement),
      m_strContentElement(other.m_strContentElement),
      m_strTemplate(other.m_strTemplate) {}

CQVSPaneCtrlInfo::CQVSPaneCtrlInfo(DWORD objId, CQVSSet* set)
    : CQVSPaneCtrlInfo(kQvsTypePaneCtrlInfo, objId, set) {}

CQVSPaneCtrlInfo::CQVSPaneCtrlInfo(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"panectrl">();
  // These defaults set no bit in m_ullPaneBits, so an inherited title height or pane space can
  // still replace them.
  m_titleHeight.m_scaled = 26;
  m_paneSpace.m_scaled = 3;
}

CQVSPaneCtrlInfo::~CQVSPaneCtrlInfo() = default;

void CQVSPaneCtrlInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSPaneCtrlInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  info->m_ullPaneBits = m_ullPaneBits;
  info->m_titleHeight = m_titleHeight;
  info->m_paneSpace = m_paneSpace;
  info->m_dwTemplateId = m_dwTemplateId;
  info->m_strTemplate = m_strTemplate;
  // Appends, so the target should have no panes if an exact copy is wanted; Clone meets this with
  // a new object.
  QvsAppendItemCopies<CQVSPaneInfo>(m_panes, &info->m_panes);
}

std::unique_ptr<CQVSObject> CQVSPaneCtrlInfo::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSPaneCtrlInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSPaneCtrlInfo::InheritTo(CQVSObject* target) {
  CQVSCtrl::InheritTo(target);
  auto* info = dynamic_cast<CQVSPaneCtrlInfo*>(target);
  if (info == nullptr || info == this) return;
  // Takes what is set here and unset in the target. With 0x7 here and 0x1 there, take is 0x6: the
  // pane space is copied, the title height stays.
  const ULONGLONG take = m_ullPaneBits & ~info->m_ullPaneBits;
  if (take & 0x1) info->m_titleHeight = m_titleHeight;
  if (take & 0x2) info->m_paneSpace = m_paneSpace;
  // The mask drops the template bit 0x4, since no template was handed over; in the example the
  // target ends with 0x3.
  info->m_ullPaneBits |= take & 0x3;
  QvsAppendItemCopies<CQVSPaneInfo>(m_panes, &info->m_panes);
}

DWORD CQVSPaneCtrlInfo::GetPaneTemplateId() {
  if (m_pSet == nullptr) return 0;
  // Like every derive walk, the look-up stops when the chain comes back to an info it saw.
  std::vector<CQVSPaneCtrlInfo*> visited;
  // Goes from this info towards its ancestors and stops at the first that has a cached id or a
  // template name.
  for (CQVSPaneCtrlInfo* info = this; info != nullptr;) {
    if (std::find(visited.begin(), visited.end(), info) != visited.end()) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSPaneCtrlInfo::GetPaneTemplateId", __LINE__,
                     L"derive cycle:object=%s,derive=%s\n", GetId().GetString(), info->GetId().GetString());
      return 0;
    }
    visited.push_back(info);
    // The id is cached in the info that names the template, not in the one asked. If A derives
    // from B and B has the template, B keeps the id and A walks to B each time.
    if (info->m_dwTemplateId != 0) return info->m_dwTemplateId;
    if (!info->m_strTemplate.IsEmpty()) {
      CQVSDrawElement* element = m_pSet->FindCtrlElement(info, info->m_strTemplate, 0);
      // A name that finds no element gives 0 and ends the walk, without trying further ancestors.
      // As 0 also means unresolved, the next call searches again.
      info->m_dwTemplateId = element != nullptr ? element->GetObjId() : 0;
      return info->m_dwTemplateId;
    }
    if (info->m_strDerive.IsEmpty()) return 0;
    // A derive naming no window, or a window of another kind, ends the walk.
    info = dynamic_cast<CQVSPaneCtrlInfo*>(m_pSet->FindWindowObj(info->m_strDerive, L'-'));
  }
  return 0;
}

CQVSPaneCtrlRoot::CQVSPaneCtrlRoot(DWORD objId, CQVSSet* set)
    : CQVSPaneCtrlInfo(kQvsTypePaneCtrlRoot, objId, set) {
  static const CQVString kId(L"PaneCtrl");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
