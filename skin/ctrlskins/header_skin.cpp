// The header data, the header control info, its root and the header control
// element.
#include "skin/ctrlskins/header_skin.h"

#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"

namespace {

// The table serves both the info and the element, which reach CQVSHeaderInfoData through different
// base classes, so getting there from a CQVSObject takes a dynamic_cast. The result is not tested:
// only objects that carry header data may be passed.
ULONGLONG* HeaderBits(CQVSObject* o) { return &dynamic_cast<CQVSHeaderInfoData*>(o)->m_ullHeaderBits; }

// Every row of QVS_HEADER_PROPS ends in change index 0, the index of this single entry. A row with
// a higher index needs another entry here.
const DWORD kFlags[] = {0x1B};
QVS_PROP_ROWS(kRows, QVS_HEADER_PROPS)

}  // namespace

// The defaults are written without setting bits in m_ullHeaderBits, so a width of 32 still counts
// as not set and ApplySetProps passes over it.
CQVSHeaderInfoData::CQVSHeaderInfoData() {
  m_itemWidth.m_scaled = 32;
  m_itemHeight.m_scaled = 32;
}

CQVSHeaderInfoData::~CQVSHeaderInfoData() = default;

const QvsPropTable& CQVSHeaderInfoData::Table() {
  static const QvsPropTable table{kRows<CQVSHeaderInfoData>, HeaderBits, kFlags};
  return table;
}

void CQVSHeaderInfoData::CopyTo(CQVSHeaderInfoData* target) const {
  if (target == nullptr || target == this) return;
  // The set-bits travel with the values, so a field that is only a default here stays unmarked in
  // the target.
  target->m_ullHeaderBits = m_ullHeaderBits;
  target->m_itemWidth = m_itemWidth;
  target->m_itemHeight = m_itemHeight;
  target->m_strItemTemplate = m_strItemTemplate;
  target->m_dwItemTemplateId = m_dwItemTemplateId;
  QvsAppendItemCopies<CQVSListViewColumn>(m_columns, &target->m_columns);
}

void CQVSHeaderInfoData::ApplySetProps(CQVSHeaderInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  // With bits 0x5, for example, bit numbers 0 and 2 select the item width and the item template,
  // and the target keeps its own item height.
  const QvsMarkedCopy apply(bits, &target->m_ullHeaderBits);
  apply(QvsHeaderProp::m_itemWidth, [&] { target->m_itemWidth = m_itemWidth; });
  apply(QvsHeaderProp::m_itemHeight, [&] { target->m_itemHeight = m_itemHeight; });
  apply(QvsHeaderProp::m_strItemTemplate, [&] { target->m_strItemTemplate = m_strItemTemplate; });
  QvsAppendItemCopies<CQVSListViewColumn>(m_columns, &target->m_columns);
}

CQVSHeaderInfo::CQVSHeaderInfo(DWORD objId, CQVSSet* set) : CQVSHeaderInfo(kQvsTypeHeaderInfo, objId, set) {}

CQVSHeaderInfo::CQVSHeaderInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"headerctrl">()) {
  // Set in the body because the switches belong to the base control, whose constructor has already
  // run and left them on.
  m_bEnableHScroll = 0;
  m_bEnableVScroll = 0;
}

void CQVSHeaderInfo::CopyTo(CQVSObject* target) {
  // A target of another kind, or null, fails the cast and receives nothing, not even the base
  // control's fields.
  auto* info = dynamic_cast<CQVSHeaderInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSHeaderInfoData::CopyTo(info);
}

std::unique_ptr<CQVSObject> CQVSHeaderInfo::Clone(DWORD newObjId) {
  // Passing m_nType on keeps the type number of a root, although the clone of a root is a plain
  // CQVSHeaderInfo.
  auto clone = std::make_unique<CQVSHeaderInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSHeaderInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  // The element is the source in this call: its marked fields are written into this info and its
  // columns are appended to this info's list. Elements of other kinds stop after the base step.
  if (auto* header = dynamic_cast<CQVSDrawElementHeader*>(element))
    header->ApplySetProps(this, header->m_ullHeaderBits);
}

CQVSHeaderInfoRoot::CQVSHeaderInfoRoot(DWORD objId, CQVSSet* set)
    : CQVSHeaderInfo(kQvsTypeHeaderRoot, objId, set) {
  static const CQVString kId(L"Header");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}

CQVSDrawElementHeader::CQVSDrawElementHeader(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeHeaderElm, objId, set, QvsSharedText<L"header">()) {
  m_bEnableHScroll = 0;
  m_bEnableVScroll = 0;
}

CQVString CQVSDrawElementHeader::GetWindowName() const {
  // The fallback is the type text that CQVSHeaderInfo gives itself, not the element's own tag.
  return m_strWindow.IsEmpty() ? CQVString(L"headerctrl") : m_strWindow;
}

void CQVSDrawElementHeader::CopyTo(CQVSObject* target) {
  auto* header = dynamic_cast<CQVSDrawElementHeader*>(target);
  if (header == nullptr || header == this) return;
  CQVSDrawElementCtrl::CopyTo(header);
  CQVSHeaderInfoData::CopyTo(header);
}

std::unique_ptr<CQVSObject> CQVSDrawElementHeader::Clone(DWORD newObjId) {
  // No type is passed, unlike in the info's Clone, because the element's constructor fixes it.
  auto clone = std::make_unique<CQVSDrawElementHeader>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
