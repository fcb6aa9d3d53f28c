// The panel data, the panel control info with its root, and the panel element.
#include "skin/ctrlskins/panel_skin.h"
#include "skin/ctrlskins/shared_text.h"

#include <memory>

namespace {

// Gives the panel window info and the panel element the same single setting, the layout element,
// through one list of property rows. The rows are instantiated once for each class, and each table
// gets a function that finds the bits in its own class. Copies take the base part first and then
// the panel data. When an element is applied to an info, the setting moves over just when the
// element has it marked.
const DWORD kFlags[] = {0x1b};
QVS_PROP_ROWS(kRows, QVS_PANEL_PROPS)

ULONGLONG* InfoBits(CQVSObject* o) { return &static_cast<CQVSPanelInfo*>(o)->m_ullPanelBits; }
// Separate from InfoBits because the panel data lies at a different place in each class; the cast
// must name the object's real class.
ULONGLONG* ElementBits(CQVSObject* o) { return &static_cast<CQVSDrawElementPanel*>(o)->m_ullPanelBits; }

}  // namespace

void CQVSPanelInfoData::CopyTo(CQVSPanelInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullPanelBits = m_ullPanelBits;
  target->m_strLayoutElement = m_strLayoutElement;
}

// Does nothing unless the layout bit is among those given, so an unmarked layout element never
// overwrites the target's. The bit is OR-ed in, leaving other marks alone.
void CQVSPanelInfoData::ApplySetProps(CQVSPanelInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this || !(bits & QvsPanelProp::m_strLayoutElement)) return;
  target->m_strLayoutElement = m_strLayoutElement;
  target->m_ullPanelBits |= QvsPanelProp::m_strLayoutElement;
}

CQVSPanelInfo::CQVSPanelInfo(DWORD objId, CQVSSet* set) : CQVSPanelInfo(kQvsTypePanelInfo, objId, set) {}

CQVSPanelInfo::CQVSPanelInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"panel">()) {}

// The table is made on the first call and shared by all panel infos; it must use the rows built
// for this class, whose members they address.
const QvsPropTable& CQVSPanelInfo::KindTable() const {
  static const QvsPropTable table{kRows<CQVSPanelInfo>, InfoBits, kFlags};
  return table;
}

// A null target or one of another kind is ignored. The bits are replaced along with the text, so a
// target can also lose its mark.
void CQVSPanelInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSPanelInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSPanelInfoData::CopyTo(info);
}

std::unique_ptr<CQVSObject> CQVSPanelInfo::Clone(DWORD newObjId) {
  // Passes the type on, so a cloned root keeps its number while being a plain CQVSPanelInfo.
  auto clone = std::make_unique<CQVSPanelInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSPanelInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  // The element is the source and this info the target; an element of another kind adds nothing
  // beyond what the base call did.
  if (auto* panel = dynamic_cast<CQVSDrawElementPanel*>(element))
    panel->ApplySetProps(this, panel->m_ullPanelBits);
}

CQVSPanelInfoRoot::CQVSPanelInfoRoot(DWORD objId, CQVSSet* set)
    : CQVSPanelInfo(kQvsTypePanelRoot, objId, set) {
  static const CQVString kId(L"Panels");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}

CQVSDrawElementPanel::CQVSDrawElementPanel(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypePanelElm, objId, set, QvsSharedText<L"panel">()) {}

const QvsPropTable& CQVSDrawElementPanel::KindTable() const {
  static const QvsPropTable table{kRows<CQVSDrawElementPanel>, ElementBits, kFlags};
  return table;
}

void CQVSDrawElementPanel::CopyTo(CQVSObject* target) {
  auto* panel = dynamic_cast<CQVSDrawElementPanel*>(target);
  if (panel == nullptr || panel == this) return;
  CQVSDrawElementCtrl::CopyTo(panel);
  CQVSPanelInfoData::CopyTo(panel);
}

std::unique_ptr<CQVSObject> CQVSDrawElementPanel::Clone(DWORD newObjId) {
  // Elements have one fixed type, so unlike the info's Clone this passes just the new id and the
  // set.
  auto clone = std::make_unique<CQVSDrawElementPanel>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
