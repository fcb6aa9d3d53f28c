// The grid window: construction, its window class, the skin it starts with
// (the content instance that places the items), reading items by handle,
// index, id and text, and the records it sends. Items are in
// grid_ctrl_items.cpp, the LB_* messages in grid_ctrl_messages.cpp, the
// layout and visible range in grid_ctrl_layout.cpp, the mouse, keys and
// drags in grid_ctrl_input.cpp; the item list itself is the shared
// item_list_core.cpp.
#include "skin/ctrlwnd/grid_ctrl.h"

#include <cwchar>

#include "skin/ctrlwnd/ctrl_kinds.h"
#include "skin/ctrlwnd/grid_item.h"
#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Set bits of the grid layout definition: item width and height, columns, rows, both spaces.
constexpr ULONGLONG kGridLayoutBits = 0x3F;

}  // namespace

CQVSGridCtrl::CQVSGridCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren), m_list(m_items) {}

CQVSGridCtrl::~CQVSGridCtrl() {
  // The items go with the instance tree; none may call back into a half-gone list.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) UnlinkItem(item);
}

ATOM CQVSGridCtrl::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_GRID", L"CQVSGridCtrl::RegisterClassW",
                              L"register grid ctrl class window failed=%d\n");
}

CQVSWndPxy* CQVSGridCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new CQVSGridCtrl(set, hwnd, skinChildren);
}

// --- the skin ---

CQVSGridInfoData* CQVSGridCtrl::GridInfo() { return dynamic_cast<CQVSGridInfoData*>(GetSkinCtrl()); }

int CQVSGridCtrl::ItemWidth() {
  CQVSGridInfoData* info = GridInfo();
  return info != nullptr ? info->m_itemWidth.m_scaled : 32;
}

int CQVSGridCtrl::ItemHeight() {
  CQVSGridInfoData* info = GridInfo();
  return info != nullptr ? info->m_itemHeight.m_scaled : 32;
}

CQVSDrawElementInst* CQVSGridCtrl::MakeContainer() {
  CQVSDrawElementInst* container = nullptr;
  if (GetScrollMode() == 2) {
    // The items are stacked and placed by the grid itself, as in the list box.
    auto* def = new CQVSDrawElementLineLearLayout(0, GetSkinSet());
    def->SetIdText(L"layout");
    def->SetNameText(L"layout");
    static const wchar_t* const kProps[][2] = {{L"layout", L"verttb"}, {L"space", L"0"},         {L"left", L"0"},
                                               {L"top", L"0"},         {L"multiline", L"false"}, {L"disparea", L"client"},
                                               {L"width", L"0"},       {L"height", L"0"}};
    for (const auto& prop : kProps) def->PutPropText(prop[0], prop[1], L"API", nullptr);
    // The layout takes a copy of the definition and deletes this one with itself.
    container = new CQVSCtrlRealtimeLayout(def, GetSkinCtrl(), m_pInstance, def);
    m_pInstance->AddChildInstance(container, nullptr, TRUE);
    return container;
  }
  // Rows and columns of the grid's cells, as tall as its items need.
  CQVSDrawElementGridLayout def(0, GetSkinSet());
  def.SetIdText(L"layout");
  def.SetNameText(L"layout");
  if (CQVSGridInfoData* info = GridInfo()) {
    def.m_nColumns = info->m_nColumns;
    def.m_nRows = info->m_nRows;
    def.m_itemWidth = info->m_itemWidth;
    def.m_itemHeight = info->m_itemHeight;
    def.m_columnSpace = info->m_columnSpace;
    def.m_rowSpace = info->m_rowSpace;
    def.m_ullLayoutBits |= kGridLayoutBits;
  }
  def.PutPropText(L"left", L"0", L"API", nullptr);
  def.PutPropText(L"top", L"0", L"API", nullptr);
  def.PutPropText(L"right", L"default:right,0", L"API", nullptr);
  def.PutPropText(L"autoheight", L"true", L"API", nullptr);
  if (m_pInstance->CreateInstance(&def, L"layout", nullptr, nullptr, &container) != QVS_OK) return nullptr;
  return container;
}

void CQVSGridCtrl::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  if (m_pInstance == nullptr || m_pContainer != nullptr) return;
  m_pContainer = MakeContainer();
  if (m_pContainer == nullptr) return;
  SetContentInstance(m_pContainer);
  if (CQVSGridInfoData* info = GridInfo()) {
    for (CQVListNode* n = info->m_items.GetHead(); n != nullptr; n = n->GetNext())
      InsertItem(static_cast<const CQVSGridItemInfo*>(n), QVLIST_TAIL);
  }
}

int CQVSGridCtrl::FreeSkinInst() {
  // The container and the items go with the instance tree.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) UnlinkItem(item);
  m_pContainer = nullptr;
  const int result = CQVSCtrlBase::FreeSkinInst();
  m_bUnskinning = false;
  return result;
}

void CQVSGridCtrl::OnPxyInstPropChanged(const wchar_t* property) {
  if (property != nullptr && wcscasecmp(property, L"itemheight") == 0) RequestItemRelayout(nullptr, QVS_LRL_SORT);
  CQVSCtrlBase::OnPxyInstPropChanged(property);
}

// --- reading items ---

CQVSGridCtrlItem* CQVSGridCtrl::ItemOf(QVSLISTITEM handle) const {
  return static_cast<CQVSGridCtrlItem*>(m_list.ItemOf(handle));
}

CQVSDrawElementInst* CQVSGridCtrl::FindItemById(const wchar_t* id) {
  CQVSDrawElementInst* found = nullptr;
  if (id != nullptr) {
    if (m_pContainer != nullptr)
      found = m_pContainer->FindChild(id);
    else if (m_pInstance != nullptr)
      found = m_pInstance->FindInstance(id);
  }
  if (dynamic_cast<CQVSDrawElementGroupInst*>(found) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSGridCtrl::FindItemById", __LINE__, L"cannot find item:id=%s\n",
                   id != nullptr ? id : L"");
    return nullptr;
  }
  return found;
}

CQVSDrawElementInst* CQVSGridCtrl::GetItemByText(const wchar_t* text) {
  CQVSListItemLink* item = m_list.FindByText(text);
  return item != nullptr ? item->Instance() : nullptr;
}

DWORD_PTR CQVSGridCtrl::GetItemDataAt(int index) {
  CQVSListItemLink* item = m_list.ItemAt(index);
  return item != nullptr ? item->GetData() : 0;
}

int CQVSGridCtrl::SetItemDataAt(int index, DWORD_PTR data) {
  CQVSListItemLink* item = m_list.ItemAt(index);
  if (item == nullptr) return QVS_E_NOTFOUND;
  item->SetData(data);
  return QVS_OK;
}

int CQVSGridCtrl::GetItemHeightAt(int index) {
  CQVSListItemLink* item = m_list.ItemAt(index);
  return item != nullptr ? item->Area().bottom - item->Area().top : 0;
}

int CQVSGridCtrl::GetItemIndex(QVSLISTITEM item) { return m_list.IndexOf(m_list.ItemOf(item)); }

// --- records ---

LRESULT CQVSGridCtrl::Notify(int code, UINT action, CQVSListItemLink* first, CQVSListItemLink* second,
                             const POINT* point) {
  tagQVSNMLIST record{};
  record.action = action;
  m_list.FillItem(&record.itemOld, first, QVS_LVIF_ITEMID);
  m_list.FillItem(&record.itemNew, second, QVS_LVIF_ITEMID);
  if (point != nullptr) record.pt = *point;
  return SendNotify(code, &record.hdr);
}
