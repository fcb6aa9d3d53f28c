// The grid window: construction, its window class, the skin it starts with
// (the content instance that places the items), its content size and item
// sizes. Items are in grid_wnd_items.cpp, the item under the mouse in
// grid_wnd_input.cpp; the LB_* messages, the layout pass, the visible
// range, keys and drags are the shared item_list_ctrl*.cpp.
#include "skin/windowed/lists/grid_wnd.h"

#include <cwchar>
#include <string>

#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/grid_wnd_item.h"
#include "skin/windowed/windowed_kinds.h"

namespace {

const QVSItemListLogNames kLogNames{L"CQVSGridCtrl::CreateNewItem", L"CQVSGridCtrl::InsertItem",
                                    L"CQVSGridCtrl::FindItemById", L"CQVSGridCtrl::OnPxyBeginDrag",
                                    L"CQVSGridCtrl::OnPxyEndDrag"};

}  // namespace

CQVSGridCtrl::CQVSGridCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSItemListCtrl(set, hwnd, skinChildren, kLogNames) {}

CQVSGridCtrl::~CQVSGridCtrl() = default;

ATOM CQVSGridCtrl::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_GRID", L"CQVSGridCtrl::RegisterClassW",
                              L"register grid ctrl class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSGridCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSGridCtrl>(set, hwnd, skinChildren);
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

CQVSGridCtrl::TemplateRef CQVSGridCtrl::ItemTemplateRef() {
  CQVSGridInfoData* info = GridInfo();
  if (info == nullptr) return TemplateRef{nullptr, nullptr};
  return TemplateRef{&info->m_strItemTemplate, &info->m_dwItemTemplateId};
}

CQVSDrawElementInst* CQVSGridCtrl::MakeContainer() {
  if (GetScrollMode() == 2) return MakeRealtimeContainer();
  CQVSDrawElementInst* container = nullptr;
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
    def.m_ullLayoutBits |= QvsGridLayoutProp::kAll;
  }
  def.PutPropText(L"left", L"0", L"API", nullptr);
  def.PutPropText(L"top", L"0", L"API", nullptr);
  def.PutPropText(L"right", L"default:right,0", L"API", nullptr);
  def.PutPropText(L"autoheight", L"true", L"API", nullptr);
  if (m_pInstance->CreateInstance(&def, L"layout", nullptr, nullptr, &container) != QVS_OK) return nullptr;
  return container;
}

void CQVSGridCtrl::InsertDeclaredItems() {
  CQVSGridInfoData* info = GridInfo();
  if (info == nullptr) return;
  for (CQVListNode* n = info->m_items.GetHead(); n != nullptr; n = n->GetNext())
    InsertItem(static_cast<const CQVSGridItemInfo*>(n), QVLIST_TAIL);
}

void CQVSGridCtrl::CalcContentSize() {
  CQVSItemListCtrl::CalcContentSize();
  if (GetScrollMode() == 2) return;
  CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSGridCtrl::CalcContentSize", __LINE__,
                 L"(%s,%08x)grid content size:cx=%d,cy=%d\n", m_strPxyId.GetString(),
                 static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd)),
                 static_cast<int>(m_szContentInst.cx), static_cast<int>(m_szContentInst.cy));
}

void CQVSGridCtrl::PutItemHeight(int height) {
  // The value is parsed and scaled as the skin's own, and the change
  // requests a relayout.
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (ctrl == nullptr) return;
  ctrl->PutPropText(L"itemheight", std::to_wstring(height).c_str(), L"API", nullptr);
  OnPxyInstPropChanged(L"itemheight");
}

// --- reading items ---

CQVSGridCtrlItem* CQVSGridCtrl::ItemOf(QVSLISTITEM handle) const {
  return static_cast<CQVSGridCtrlItem*>(m_list.ItemOf(handle));
}
