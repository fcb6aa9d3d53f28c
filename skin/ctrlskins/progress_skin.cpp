// The progress data, the progress control info with its root, and the progress element.
#include "skin/ctrlskins/progress_skin.h"
#include "skin/ctrlskins/shared_text.h"

#include <memory>

namespace {

// Change indexes: 0 repaint, 1 range and position.
const DWORD kFlags[] = {0x10, 0x1b};

// The rows are a template over the owning class, so one property list serves both the info and the
// element. The last number of each property indexes kFlags: "pos" has 1 and gets 0x1b, "leftpad"
// has 0 and gets 0x10.
QVS_PROP_ROWS(kRows, QVS_PROGRESS_PROPS)

ULONGLONG* InfoBits(CQVSObject* o) { return &static_cast<CQVSProgress*>(o)->m_ullProgressBits; }
// The cast is unchecked, so this getter must be paired with the rows of the same class. The info
// needs its own getter because the shared data is a second base of two unrelated classes.
ULONGLONG* ElementBits(CQVSObject* o) { return &static_cast<CQVSDrawElementProgress*>(o)->m_ullProgressBits; }

}  // namespace

// These defaults are written without marking their bits, so they do not count as set and are not
// carried over by a copy that goes by the marks.
CQVSProgressInfoData::CQVSProgressInfoData() {
  m_rangeUpper.m_scaled = 100;
  m_step.m_scaled = 1;
}

void CQVSProgressInfoData::CopyTo(CQVSProgressInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullProgressBits = m_ullProgressBits;
  target->m_leftPad = m_leftPad;
  target->m_topPad = m_topPad;
  target->m_rangeLower = m_rangeLower;
  target->m_rangeUpper = m_rangeUpper;
  target->m_pos = m_pos;
  target->m_step = m_step;
}

// Copies by the caller's bits, not by this object's own marks. The target's earlier marks are
// kept, and the mask with kAll stops bits that belong to no progress property from getting in.
void CQVSProgressInfoData::ApplySetProps(CQVSProgressInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
#define QVS_APPLY_PROGRESS(name, bit, field, kind, change) \
  if (bits & QvsProgressProp::field) target->field = field;
  QVS_PROGRESS_PROPS(QVS_APPLY_PROGRESS)
#undef QVS_APPLY_PROGRESS
  target->m_ullProgressBits |= bits & QvsProgressProp::kAll;
}

CQVSProgress::CQVSProgress(DWORD objId, CQVSSet* set) : CQVSProgress(kQvsTypeProgressInfo, objId, set) {}

CQVSProgress::CQVSProgress(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"progress">()) {}

// Built once on the first call and shared by every object of the class; the root uses it too, as
// it does not override this.
const QvsPropTable& CQVSProgress::KindTable() const {
  static const QvsPropTable table{kRows<CQVSProgress>, InfoBits, kFlags};
  return table;
}

// A null target or one of another kind fails the cast and is left unchanged. Both halves must be
// copied, the control part and then the progress data with its marks.
void CQVSProgress::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSProgress*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSProgressInfoData::CopyTo(info);
}

// Passing m_nType keeps the type number, so a clone of a root is a plain CQVSProgress that still
// carries 72.
std::unique_ptr<CQVSObject> CQVSProgress::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSProgress>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

// The progress values flow from the element into this info. If the element marks only "pos", m_pos
// is overwritten and marked here while the range and step stay as they were.
void CQVSProgress::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  if (auto* progress = dynamic_cast<CQVSDrawElementProgress*>(element))
    progress->ApplySetProps(this, progress->m_ullProgressBits);
}

CQVSProgressRoot::CQVSProgressRoot(DWORD objId, CQVSSet* set)
    : CQVSProgress(kQvsTypeProgressRoot, objId, set) {
  static const CQVString kId(L"Progress");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}

CQVSDrawElementProgress::CQVSDrawElementProgress(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeProgressElm, objId, set, QvsSharedText<L"progress">()) {
  m_bEnableHScroll = 0;
  m_bEnableVScroll = 0;
}

const QvsPropTable& CQVSDrawElementProgress::KindTable() const {
  static const QvsPropTable table{kRows<CQVSDrawElementProgress>, ElementBits, kFlags};
  return table;
}

void CQVSDrawElementProgress::CopyTo(CQVSObject* target) {
  auto* progress = dynamic_cast<CQVSDrawElementProgress*>(target);
  if (progress == nullptr || progress == this) return;
  CQVSDrawElementCtrl::CopyTo(progress);
  CQVSProgressInfoData::CopyTo(progress);
}

// The type number is fixed by the constructor, so unlike the info's Clone none is passed on.
std::unique_ptr<CQVSObject> CQVSDrawElementProgress::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementProgress>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
