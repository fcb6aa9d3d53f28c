// The windowless list's life and skin: construction, the skin's header,
// columns and rows, row handles, templates, notifications and drags.
#include "skin/windowless/list_less.h"

#include <memory>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/windowless/list_less_item.h"

// Binds the windowless list to its skin and guards the row handles given to hosts. Once the skin
// is ready, OnInitSkin reads the selection style, builds header and columns in report mode, then
// inserts the skin's rows. Templates for these parts are looked up by name through FindTemplate.
// Handles are row addresses, checked against the set of live rows before use, and notifications
// and drags go through that same check. The destructor undoes the links to the instance tree and
// the header.
CQVSListLess::CQVSListLess(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent)
    : CQVSWndless(set, host, pxyId, id, parent) {}

// The tree's shown run is cleared only if it is still this list. Rows are deleted while the list's
// members still exist, and the header loses its back pointer so that it cannot call into a list
// that is gone.
CQVSListLess::~CQVSListLess() {
  if (m_pInstance != nullptr && m_pInstance->ShownRun() == this) m_pInstance->SetShownRun(nullptr);
  DeleteAllItems();
  if (m_pHeader != nullptr) m_pHeader->SetList(nullptr);
  m_pHeader = nullptr;
}

std::unique_ptr<CQVSWndless> CQVSListLess::CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                      CQVSWndPxy* parent) {
  return std::make_unique<CQVSListLess>(set, host, pxyId, id, parent);
}

int CQVSListLess::CreateDispatchPxy() {
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kListLess, this);
  return 1;
}

// The handle is looked up by its address and not dereferenced, so a deleted row's handle or a
// position code such as QVLIST_TAIL simply yields null.
CQVSListItem* CQVSListLess::ItemOfHandle(const CQVListNode* handle) const {
  if (handle == nullptr || m_liveRows.count(handle) == 0) return nullptr;
  return static_cast<CQVSListItem*>(const_cast<CQVListNode*>(handle));
}

CQVListNode* CQVSListLess::HandleOf(CQVSListItem* row) { return row; }

int CQVSListLess::GetMode() const { return m_pListSkin != nullptr ? m_pListSkin->m_nMode : QVS_LIST_LIST; }

void CQVSListLess::OnInitSkin() {
  CQVSWndless::OnInitSkin();
  m_pListSkin = dynamic_cast<CQVSListView*>(GetSkinCtrl());
  // The cached template belonged to the previous skin, so DefaultItemTemplate has to look it up
  // again.
  m_pItemTemplate = nullptr;
  if (m_pInstance != nullptr) m_pInstance->SetShownRun(this);
  if (m_pListSkin == nullptr) return;
  if (m_pListSkin->m_bSingleSelection)
    m_dwStyle |= QVS_LLS_SINGLESEL;
  else
    m_dwStyle &= ~QVS_LLS_SINGLESEL;
  // The header and its columns come before the items, so that rows inserted below find the columns
  // they need cells for.
  if (GetMode() == QVS_LIST_REPORT && !m_pListSkin->m_strHeader.IsEmpty()) {
    CreateHeader(m_pListSkin->m_strHeader.GetString());
    if (m_pHeader != nullptr && m_pListSkin->m_columns.GetCount() > 0) {
      for (CQVListNode* node = m_pListSkin->m_columns.GetHead(); node != nullptr; node = node->GetNext())
        InsertColumn(*static_cast<CQVSListViewColumn*>(node));
      // InsertColumn places each column at left 0; one pass after the loop sets them side by side.
      LayoutColumns();
    }
  }
  for (CQVListNode* node = m_pListSkin->m_items.GetHead(); node != nullptr; node = node->GetNext())
    InsertItemInfo(*static_cast<CQVSListViewItemInfo*>(node), QVLIST_TAIL);
}

int CQVSListLess::FindTemplate(const wchar_t* name, CQVSDrawElementGroup** group, CQVSCtrl** skin) {
  *group = nullptr;
  *skin = nullptr;
  // Both outputs are already null here, so every failure below leaves them null for the caller.
  if (m_pListSkin == nullptr || m_pSet == nullptr || name == nullptr || *name == L'\0') return QVS_E_NOTFOUND;
  // Templates live in the skin set's own info (and its bases), not in the tree's copy.
  CQVSObject* source = m_pSet->FindObject(m_pListSkin->GetObjId());
  CQVSDrawElement* found = m_pSet->FindCtrlElement(source != nullptr ? source : m_pListSkin, name, 0);
  if (found == nullptr) return QVS_E_NOTFOUND;
  auto* g = dynamic_cast<CQVSDrawElementGroup*>(found);
  if (g == nullptr || found->GetType() != QVS_OBJ_GROUP) return QVS_E_WRONGTYPE;
  if (g->m_strWindow.IsEmpty()) return QVS_E_NOTFOUND;
  CQVSObject* window = g->GetWindowDef();
  // Code 1 keeps a named but absent window object apart from a missing template; CreateHeader
  // takes it as "no header" rather than as an error.
  if (window == nullptr) return 1;
  auto* ctrl = dynamic_cast<CQVSCtrl*>(window);
  if (ctrl == nullptr) return QVS_E_WRONGTYPE;
  *group = g;
  *skin = ctrl;
  return QVS_OK;
}

CQVSDrawElementGroup* CQVSListLess::DefaultItemTemplate() {
  // Only a successful lookup is kept. After a failure the pointer stays null and the next call
  // searches again.
  if (m_pItemTemplate == nullptr && m_pListSkin != nullptr) {
    CQVSCtrl* skin = nullptr;
    FindTemplate(m_pListSkin->m_strItemTemplate.GetString(), &m_pItemTemplate, &skin);
  }
  return m_pItemTemplate;
}

LRESULT CQVSListLess::NotifyRows(int code, UINT action, CQVSListItem* oldRow, CQVSListItem* newRow,
                                 const POINT* point) {
  // The record starts zeroed, so a part whose row is null keeps mask 0 and a null handle, which
  // tells the host that there is no such row.
  QVSNMTOOLBAR record{};
  record.action = action;
  auto fill = [](QVSTBNMITEM* part, CQVSListItem* row) {
    if (row == nullptr) return;
    part->mask = QVS_LLNM_MASK;
    part->hItem = reinterpret_cast<HTREEITEM>(HandleOf(row));
    part->state = row->GetState();
    part->dwData = static_cast<DWORD>(row->GetData());  // the record's field is 32 bits
  };
  fill(&record.itemOld, oldRow);
  fill(&record.itemNew, newRow);
  if (point != nullptr) record.ptDrag = *point;
  return SendNotify(code, &record.hdr);
}

int CQVSListLess::OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) {
  CQVSListItem* row = ItemOfHandle(m_pSelected);
  if (row == nullptr) return 0;
  const POINT point{x, y};
  // A reply of 0 from the host refuses the drag.
  if (NotifyRows(QVS_LLN_BEGINDRAG, 0, nullptr, row, &point) == 0) return 0;
  // The host may have deleted the row while it was told.
  row = ItemOfHandle(m_pSelected);
  if (row == nullptr) return 0;
  if (rect != nullptr) *rect = row->GetArea();
  if (element != nullptr) *element = row;
  if (data != nullptr) *data = nullptr;
  return 1;
}

int CQVSListLess::OnPxyDrawDragImage(HDC dc, const RECT* /*rect*/) {
  CQVSListItem* row = ItemOfHandle(m_pSelected);
  if (row == nullptr || dc == nullptr) return 0;
  const RECT& area = row->GetArea();
  POINT old{};
  // Shifts the origin so the row's top left corner lands on the image's corner: a row at (12, 60)
  // sets the origin to (-12, -60) and draws at (0, 0). The old origin is put back afterwards
  // because the DC belongs to the caller.
  SetViewportOrgEx(dc, -area.left, -area.top, &old);
  row->Draw(this, dc, nullptr, 0, nullptr);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
  return 1;
}
