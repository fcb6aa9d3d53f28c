// The list view control element: a list view placed in an element tree, with
// its list data by name.
#include <memory>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/ctrlskins/shared_text.h"

namespace {

using E = CQVSDrawElementListView;
ULONGLONG* ListViewBits(CQVSObject* o) { return &static_cast<E*>(o)->m_ullListViewBits; }

const DWORD kFlags[] = {0, 0x1B};
QVS_PROP_ROWS(kRows, QVS_LISTVIEW_PROPS)

}  // namespace

// The base control's scroll switches stay on, as its constructor left them.
CQVSDrawElementListView::CQVSDrawElementListView(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeListViewElm, objId, set, QvsSharedText<L"listview">()) {}

const QvsPropTable& CQVSDrawElementListView::KindTable() const {
  static const QvsPropTable table{kRows<E>, ListViewBits, kFlags};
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
