// The grid data and items, the grid control info with its root, and the grid element.
#include "skin/ctrlskins/grid_skin.h"

#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"

namespace {

// Every grid row reports the same change flags.
const DWORD kFlags[] = {0x1b};

// One row list serves both the info and the element. Its rows all use change index 0, the only
// entry kFlags has; a row with a higher index would need a further entry there.
QVS_PROP_ROWS(kRows, QVS_GRID_PROPS)

ULONGLONG* InfoBits(CQVSObject* o) { return &static_cast<CQVSGridInfo*>(o)->m_ullGridBits; }
// The cast is unchecked, so this function may stand only in the element's table. The grid data can
// lie at a different offset in each class, hence one function per class.
ULONGLONG* ElementBits(CQVSObject* o) { return &static_cast<CQVSDrawElementGrid*>(o)->m_ullGridBits; }

}  // namespace

// The list node is built fresh instead of copied, so the new item is not linked into the source's
// list. m_dwPos keeps its initial 0.
CQVSGridItemInfo::CQVSGridItemInfo(const CQVSGridItemInfo& other)
    : CQVListNode(), QvsCommandItemFields(other) {}

// The defaults set no bits, so CopySetFields with this object's own bits does not pass them on;
// CopyTo does.
CQVSGridInfoData::CQVSGridInfoData() {
  m_itemWidth.m_scaled = 32;
  m_itemHeight.m_scaled = 32;
}

CQVSGridInfoData::~CQVSGridInfoData() = default;

// Fields are replaced but items are added: copying three items twice into an empty target leaves
// six. The self test also keeps a list from being appended to itself.
void CQVSGridInfoData::CopyTo(CQVSGridInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullGridBits = m_ullGridBits;
  target->m_nColumns = m_nColumns;
  target->m_nRows = m_nRows;
  target->m_itemWidth = m_itemWidth;
  target->m_itemHeight = m_itemHeight;
  target->m_columnSpace = m_columnSpace;
  target->m_rowSpace = m_rowSpace;
  target->m_strItemTemplate = m_strItemTemplate;
  target->m_dwItemTemplateId = m_dwItemTemplateId;
  QvsAppendItemCopies<CQVSGridItemInfo>(m_items, &target->m_items);
}

// The bits select fields only. Even with bits 0 the items are appended: a target with two items
// and a source with three ends up with five.
void CQVSGridInfoData::ApplySetProps(CQVSGridInfoData* target, ULONGLONG bits) const {
  if (target == nullptr) return;
  CopySetFields(target, bits);
  QvsAppendItemCopies<CQVSGridItemInfo>(m_items, &target->m_items);
}

void CQVSGridInfoData::CopySetFields(CQVSGridInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  const QvsMarkedCopy apply(bits, &target->m_ullGridBits);
  apply(QvsGridProp::m_itemWidth, [&] { target->m_itemWidth = m_itemWidth; });
  apply(QvsGridProp::m_itemHeight, [&] { target->m_itemHeight = m_itemHeight; });
  apply(QvsGridProp::m_nColumns, [&] { target->m_nColumns = m_nColumns; });
  apply(QvsGridProp::m_nRows, [&] { target->m_nRows = m_nRows; });
  apply(QvsGridProp::m_columnSpace, [&] { target->m_columnSpace = m_columnSpace; });
  apply(QvsGridProp::m_rowSpace, [&] { target->m_rowSpace = m_rowSpace; });
  apply(QvsGridProp::m_strItemTemplate, [&] {
    // The cached id belongs to this name and has to move with it.
    target->m_strItemTemplate = m_strItemTemplate;
    target->m_dwItemTemplateId = m_dwItemTemplateId;
  });
}

CQVSGridInfo::CQVSGridInfo(DWORD objId, CQVSSet* set) : CQVSGridInfo(kQvsTypeGridInfo, objId, set) {}

CQVSGridInfo::CQVSGridInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"grid">()) {}

const QvsPropTable& CQVSGridInfo::KindTable() const {
  static const QvsPropTable table{kRows<CQVSGridInfo>, InfoBits, kFlags};
  return table;
}

void CQVSGridInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSGridInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSGridInfoData::CopyTo(info);
}

// A new info starts with no items, so the appending in CopyTo gives it exactly one copy of each.
std::unique_ptr<CQVSObject> CQVSGridInfo::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSGridInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSGridInfo::InheritTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSGridInfo*>(target);
  // Runs before the type test, so the base control's inheritance also reaches targets that are not
  // grids.
  CQVSCtrl::InheritTo(target);
  if (info == nullptr || info == this) return;
  // The spacing and the items stay the target's own.
  constexpr ULONGLONG kInherited = QvsGridProp::m_itemWidth | QvsGridProp::m_itemHeight |
                                   QvsGridProp::m_nColumns | QvsGridProp::m_nRows |
                                   QvsGridProp::m_strItemTemplate;
  // Takes what is set here, not set in the target, and inheritable. With item width, columns and
  // column space set here and item width set there, only the columns pass. CopySetFields marks
  // them, so a later source can't replace them.
  const ULONGLONG take = m_ullGridBits & ~info->m_ullGridBits & kInherited;
  CopySetFields(info, take);
}

// The element's set fields overwrite this info's, and its items are added behind those already
// here; each further call adds them again.
void CQVSGridInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  if (auto* grid = dynamic_cast<CQVSDrawElementGrid*>(element))
    grid->ApplySetProps(this, grid->m_ullGridBits);
}

CQVSGridInfoRoot::CQVSGridInfoRoot(DWORD objId, CQVSSet* set) : CQVSGridInfo(kQvsTypeGridRoot, objId, set) {
  static const CQVString kId(L"Grids");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}

CQVSDrawElementGrid::CQVSDrawElementGrid(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeGridElm, objId, set, QvsSharedText<L"grid">()) {}

const QvsPropTable& CQVSDrawElementGrid::KindTable() const {
  static const QvsPropTable table{kRows<CQVSDrawElementGrid>, ElementBits, kFlags};
  return table;
}

// A target that is no grid element is left wholly untouched, base part included.
void CQVSDrawElementGrid::CopyTo(CQVSObject* target) {
  auto* grid = dynamic_cast<CQVSDrawElementGrid*>(target);
  if (grid == nullptr || grid == this) return;
  CQVSDrawElementCtrl::CopyTo(grid);
  CQVSGridInfoData::CopyTo(grid);
}

std::unique_ptr<CQVSObject> CQVSDrawElementGrid::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementGrid>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
