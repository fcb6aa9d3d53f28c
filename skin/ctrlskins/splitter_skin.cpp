// The splitter data, the splitter control info with its root, and the splitter element.
#include "skin/ctrlskins/splitter_skin.h"
#include "skin/ctrlskins/shared_text.h"

#include <memory>

namespace {

// Keeps a splitter's direction and minimum sizes in one data class that both the control info and
// the tree element derive from. Full copies go through CopyTo and replace the marks, while
// ApplySetProps copies chosen fields and adds to the marks. Inheritance and the transfer from
// element to info are both built on ApplySetProps and differ in the bits they pass. Each class
// pairs the shared rows with its own bits getter in KindTable.
const DWORD kFlags[] = {0x10};

// Each splitter property has change index 0, so the single entry of kFlags is enough; a property
// with index 1 would need a second entry.
QVS_PROP_ROWS(kRows, QVS_SPLITTER_PROPS)

ULONGLONG* InfoBits(CQVSObject* o) { return &static_cast<CQVSSplitterInfo*>(o)->m_ullSplitterBits; }
ULONGLONG* ElementBits(CQVSObject* o) { return &static_cast<CQVSDrawElementSplitter*>(o)->m_ullSplitterBits; }

// Splitters scroll in neither direction unless told to.
void NoScroll(CQVSCtrlInfoData* data) {
  data->m_bEnableHScroll = 0;
  data->m_bEnableVScroll = 0;
}

}  // namespace

// The -1 defaults are not marked as set, so they never override a minimum that another object has
// set when fields are passed on by their marks.
CQVSSplitterInfoData::CQVSSplitterInfoData() {
  m_leftMin.m_scaled = -1;
  m_rightMin.m_scaled = -1;
}

void CQVSSplitterInfoData::CopyTo(CQVSSplitterInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullSplitterBits = m_ullSplitterBits;
  target->m_nOrient = m_nOrient;
  target->m_leftMin = m_leftMin;
  target->m_rightMin = m_rightMin;
}

// The caller chooses the fields; this object's own marks are not consulted. A new property needs
// its own line here, or it would be marked in the target through kAll without its value being
// copied.
void CQVSSplitterInfoData::ApplySetProps(CQVSSplitterInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  if (bits & QvsSplitterProp::m_nOrient) target->m_nOrient = m_nOrient;
  if (bits & QvsSplitterProp::m_leftMin) target->m_leftMin = m_leftMin;
  if (bits & QvsSplitterProp::m_rightMin) target->m_rightMin = m_rightMin;
  target->m_ullSplitterBits |= bits & QvsSplitterProp::kAll;
}

CQVSSplitterInfo::CQVSSplitterInfo(DWORD objId, CQVSSet* set)
    : CQVSSplitterInfo(kQvsTypeSplitterInfo, objId, set) {}

CQVSSplitterInfo::CQVSSplitterInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"splitter">()) {
  NoScroll(this);
}

const QvsPropTable& CQVSSplitterInfo::KindTable() const {
  static const QvsPropTable table{kRows<CQVSSplitterInfo>, InfoBits, kFlags};
  return table;
}

void CQVSSplitterInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSSplitterInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSSplitterInfoData::CopyTo(info);
}

// CopyTo brings over the control part and the splitter data; the type number has to be given to
// the constructor, so a root's clone keeps 80.
std::unique_ptr<CQVSObject> CQVSSplitterInfo::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSSplitterInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

// The base part runs before the cast, so a target that is not a splitter still goes through the
// control's inheritance.
void CQVSSplitterInfo::InheritTo(CQVSObject* target) {
  CQVSCtrl::InheritTo(target);
  auto* info = dynamic_cast<CQVSSplitterInfo*>(target);
  if (info == nullptr || info == this) return;
  // Takes what is set here and not yet set in the target. With "orient" and "leftmin" set here and
  // "orient" set there, just "leftmin" is copied, and the target keeps its own direction.
  ApplySetProps(info, m_ullSplitterBits & ~info->m_ullSplitterBits);
}

// The splitter fields marked in the element overwrite those of this info, even ones already set
// here; unmarked fields keep this info's values.
void CQVSSplitterInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  if (auto* splitter = dynamic_cast<CQVSDrawElementSplitter*>(element))
    splitter->ApplySetProps(this, splitter->m_ullSplitterBits);
}

CQVSSplitterRoot::CQVSSplitterRoot(DWORD objId, CQVSSet* set)
    : CQVSSplitterInfo(kQvsTypeSplitterRoot, objId, set) {
  static const CQVString kId(L"SplitterControl");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}

CQVSDrawElementSplitter::CQVSDrawElementSplitter(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeSplitterElm, objId, set, QvsSharedText<L"splitter">()) {
  NoScroll(this);
}

const QvsPropTable& CQVSDrawElementSplitter::KindTable() const {
  static const QvsPropTable table{kRows<CQVSDrawElementSplitter>, ElementBits, kFlags};
  return table;
}

void CQVSDrawElementSplitter::CopyTo(CQVSObject* target) {
  auto* splitter = dynamic_cast<CQVSDrawElementSplitter*>(target);
  if (splitter == nullptr || splitter == this) return;
  CQVSDrawElementCtrl::CopyTo(splitter);
  CQVSSplitterInfoData::CopyTo(splitter);
}

std::unique_ptr<CQVSObject> CQVSDrawElementSplitter::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementSplitter>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
