// The tray data, the tray control info with its root, and the tray element.
#include "skin/ctrlskins/tray_skin.h"
#include "skin/ctrlskins/shared_text.h"

#include <memory>

namespace {

// Keeps the tray identifier for both the control info and the tray element, with a bit that tells
// whether it is set. Both classes take the data from CQVSTrayInfoData and offer it through a
// KindTable of their own. Between infos the identifier passes by InheritTo, and from element to
// info by CopyInfoDataTo; both rest on ApplySetProps.
const DWORD kFlags[] = {0x10};
QVS_PROP_ROWS(kRows, QVS_TRAY_PROPS)

ULONGLONG* InfoBits(CQVSObject* o) { return &static_cast<CQVSTrayInfo*>(o)->m_ullTrayBits; }
// Separate from InfoBits because the tray data sits in a different class; each cast holds just for
// objects of its own class.
ULONGLONG* ElementBits(CQVSObject* o) { return &static_cast<CQVSDrawElementTray*>(o)->m_ullTrayBits; }

// A tray icon scrolls in neither direction unless told to.
void NoScroll(CQVSCtrlInfoData* data) {
  data->m_bEnableHScroll = 0;
  data->m_bEnableVScroll = 0;
}

}  // namespace

// A full copy: it also clears the target's mark if the identifier is not set here.
void CQVSTrayInfoData::CopyTo(CQVSTrayInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullTrayBits = m_ullTrayBits;
  target->m_nTrayId = m_nTrayId;
}

// Does nothing unless the identifier's bit is given. The mark is added with OR, so the target
// counts it as set from then on and can pass it on itself.
void CQVSTrayInfoData::ApplySetProps(CQVSTrayInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this || !(bits & QvsTrayProp::m_nTrayId)) return;
  target->m_nTrayId = m_nTrayId;
  target->m_ullTrayBits |= QvsTrayProp::m_nTrayId;
}

CQVSTrayInfo::CQVSTrayInfo(DWORD objId, CQVSSet* set) : CQVSTrayInfo(kQvsTypeTrayInfo, objId, set) {}

CQVSTrayInfo::CQVSTrayInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"trayctrl">()) {
  NoScroll(this);
}

const QvsPropTable& CQVSTrayInfo::KindTable() const {
  static const QvsPropTable table{kRows<CQVSTrayInfo>, InfoBits, kFlags};
  return table;
}

void CQVSTrayInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSTrayInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSTrayInfoData::CopyTo(info);
}

std::unique_ptr<CQVSObject> CQVSTrayInfo::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSTrayInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSTrayInfo::InheritTo(CQVSObject* target) {
  CQVSCtrl::InheritTo(target);
  auto* info = dynamic_cast<CQVSTrayInfo*>(target);
  if (info == nullptr || info == this) return;
  // Takes what is set here and not in the target. Set here only gives 1 & ~0 = 1, and the
  // identifier is copied; set in both gives 1 & ~1 = 0, and the target keeps its own.
  ApplySetProps(info, m_ullTrayBits & ~info->m_ullTrayBits);
}

// The element is the source: an identifier set on it overrides the one in this info.
void CQVSTrayInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  if (auto* tray = dynamic_cast<CQVSDrawElementTray*>(element))
    tray->ApplySetProps(this, tray->m_ullTrayBits);
}

CQVSTrayInfoRoot::CQVSTrayInfoRoot(DWORD objId, CQVSSet* set) : CQVSTrayInfo(kQvsTypeTrayRoot, objId, set) {
  static const CQVString kId(L"Tray");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}

CQVSDrawElementTray::CQVSDrawElementTray(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeTrayElm, objId, set, QvsSharedText<L"trayctrl">()) {
  NoScroll(this);
}

const QvsPropTable& CQVSDrawElementTray::KindTable() const {
  static const QvsPropTable table{kRows<CQVSDrawElementTray>, ElementBits, kFlags};
  return table;
}

void CQVSDrawElementTray::CopyTo(CQVSObject* target) {
  auto* tray = dynamic_cast<CQVSDrawElementTray*>(target);
  if (tray == nullptr || tray == this) return;
  CQVSDrawElementCtrl::CopyTo(tray);
  CQVSTrayInfoData::CopyTo(tray);
}

std::unique_ptr<CQVSObject> CQVSDrawElementTray::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementTray>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
