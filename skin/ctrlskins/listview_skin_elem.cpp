// The list view control element: a list view placed in an element tree, with
// its list data by name.
#include <memory>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/ctrlskins/shared_text.h"

namespace {

using E = CQVSDrawElementListView;
ULONGLONG* ListViewBits(CQVSObject* o) { return &static_cast<E*>(o)->m_ullListViewBits; }

const DWORD kFlags[] = {0, 0x1B};
const QVS_PROPERTY kRows[] = {
    QVS_PROP(L"itemwidth", 0x1, E, m_itemWidth, QVS_PT_HSIZE, 1),
    QVS_PROP(L"itemheight", 0x2, E, m_itemHeight, QVS_PT_VSIZE, 1),
    QVS_PROP(L"itemtemplate", 0x4, E, m_strItemTemplate, VT_BSTR, 1),
    QVS_PROP(L"columntemplate", 0x8, E, m_strColumnTemplate, VT_BSTR, 1),
    QVS_PROP(L"mode", 0x20, E, m_nMode, QVS_PT_LISTMODE, 1),
    QVS_PROP(L"header", 0x40, E, m_strHeader, VT_BSTR, 0),
    QVS_PROP(L"singleselection", 0x10, E, m_bSingleSelection, VT_BOOL, 1),
    QVS_PROP_END,
};

}  // namespace

// The base control's scroll switches stay on, as its constructor left them.
CQVSDrawElementListView::CQVSDrawElementListView(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeListViewElm, objId, set, QvsSharedText<L"listview">()) {}

const QvsPropTable& CQVSDrawElementListView::KindTable() const {
  static const QvsPropTable table{kRows, ListViewBits, kFlags};
  return table;
}

void CQVSDrawElementListView::CopyTo(CQVSObject* target) {
  auto* list = dynamic_cast<CQVSDrawElementListView*>(target);
  if (list == nullptr || list == this) return;
  CQVSDrawElementCtrl::CopyTo(list);
  CQVSListViewInfoData::CopyTo(list);
}

std::unique_ptr<CQVSObject> CQVSDrawElementListView::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementListView>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
