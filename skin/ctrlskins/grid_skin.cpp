// The grid data and items, the grid control info with its root, and the grid element.
#include "skin/ctrlskins/grid_skin.h"

#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"

namespace {

// Every grid row reports the same change flags.
const DWORD kFlags[] = {0x1b};

#define QVS_GRID_ROWS(C)                                                                                  \
  {                                                                                                       \
    QVS_PROP(L"itemwidth", 0x1, C, m_itemWidth, QVS_PT_HSIZE, 0),                                         \
        QVS_PROP(L"itemheight", 0x2, C, m_itemHeight, QVS_PT_VSIZE, 0),                                   \
        QVS_PROP(L"columns", 0x4, C, m_nColumns, VT_I4, 0), QVS_PROP(L"rows", 0x8, C, m_nRows, VT_I4, 0), \
        QVS_PROP(L"columnspace", 0x10, C, m_columnSpace, QVS_PT_HSIZE, 0),                                \
        QVS_PROP(L"rowspace", 0x20, C, m_rowSpace, QVS_PT_VSIZE, 0),                                      \
        QVS_PROP(L"itemtemplate", 0x40, C, m_strItemTemplate, VT_BSTR, 0), QVS_PROP_END,                  \
  }

const QVS_PROPERTY kInfoRows[] = QVS_GRID_ROWS(CQVSGridInfo);
const QVS_PROPERTY kElementRows[] = QVS_GRID_ROWS(CQVSDrawElementGrid);
#undef QVS_GRID_ROWS

ULONGLONG* InfoBits(CQVSObject* o) { return &static_cast<CQVSGridInfo*>(o)->m_ullGridBits; }
ULONGLONG* ElementBits(CQVSObject* o) { return &static_cast<CQVSDrawElementGrid*>(o)->m_ullGridBits; }

}  // namespace

CQVSGridItemInfo::CQVSGridItemInfo(const CQVSGridItemInfo& other)
    : CQVListNode(), QvsCommandItemFields(other) {}

CQVSGridInfoData::CQVSGridInfoData() {
  m_itemWidth.m_scaled = 32;
  m_itemHeight.m_scaled = 32;
}

CQVSGridInfoData::~CQVSGridInfoData() = default;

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

void CQVSGridInfoData::ApplySetProps(CQVSGridInfoData* target, ULONGLONG bits) const {
  if (target == nullptr) return;
  CopySetFields(target, bits);
  QvsAppendItemCopies<CQVSGridItemInfo>(m_items, &target->m_items);
}

void CQVSGridInfoData::CopySetFields(CQVSGridInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  const QvsMarkedCopy apply(bits, &target->m_ullGridBits);
  apply(0x1, [&] { target->m_itemWidth = m_itemWidth; });
  apply(0x2, [&] { target->m_itemHeight = m_itemHeight; });
  apply(0x4, [&] { target->m_nColumns = m_nColumns; });
  apply(0x8, [&] { target->m_nRows = m_nRows; });
  apply(0x10, [&] { target->m_columnSpace = m_columnSpace; });
  apply(0x20, [&] { target->m_rowSpace = m_rowSpace; });
  apply(0x40, [&] {
    target->m_strItemTemplate = m_strItemTemplate;
    target->m_dwItemTemplateId = m_dwItemTemplateId;
  });
}

CQVSGridInfo::CQVSGridInfo(DWORD objId, CQVSSet* set) : CQVSGridInfo(kQvsTypeGridInfo, objId, set) {}

CQVSGridInfo::CQVSGridInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"grid">()) {}

const QvsPropTable& CQVSGridInfo::KindTable() const {
  static const QvsPropTable table{kInfoRows, InfoBits, kFlags};
  return table;
}

void CQVSGridInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSGridInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSGridInfoData::CopyTo(info);
}

std::unique_ptr<CQVSObject> CQVSGridInfo::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSGridInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSGridInfo::InheritTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSGridInfo*>(target);
  CQVSCtrl::InheritTo(target);
  if (info == nullptr || info == this) return;
  // The spacing and the items stay the target's own.
  const ULONGLONG take = m_ullGridBits & ~info->m_ullGridBits & (0x1 | 0x2 | 0x4 | 0x8 | 0x40);
  CopySetFields(info, take);
}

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
  static const QvsPropTable table{kElementRows, ElementBits, kFlags};
  return table;
}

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
