// The list-control window: construction, its window class, the skin it
// starts and ends with (the header element and window it attaches, the
// content layout, the declared columns and rows), the header's
// notifications and the records it sends. Rows and columns are in
// listview_wnd_items.cpp, the layout and visible range in listview_wnd_layout.cpp,
// the mouse, keys and drags in listview_wnd_input.cpp.
#include "skin/windowed/lists/listview_wnd.h"

#include <algorithm>
#include <cwchar>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/lists/header_wnd.h"
#include "skin/windowed/lists/header_wnd_item.h"
#include "skin/windowed/lists/listview_wnd_item.h"
#include "skin/windowed/windowed_kinds.h"

// Builds the control's content from its skin and takes it down again. OnInitSkin attaches the
// header, makes the container and then inserts columns before rows, so that the rows meet a
// complete header. The header's element and window are kept separately, since the element can be
// found while its window is unusable. On the way down, rows are unlinked and the pointers into the
// instance tree dropped before the base class goes on. Header notifications drive column tracking,
// and Notify packs what the host is told.
CQVSListCtrl::CQVSListCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren), m_list(m_items) {}

CQVSListCtrl::~CQVSListCtrl() {
  DeleteAllItems();
  // Rows still listed now are unlinked, not freed. A row's destructor returns early when it has no
  // owning list, so one freed later does not call back into this control.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) m_list.Unlink(item);
}

ATOM CQVSListCtrl::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_LISTCTRL", L"CQVSListCtrl::RegisterClassW",
                              L"register listctrl class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSListCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSListCtrl>(set, hwnd, skinChildren);
}

unsigned CQVSListCtrl::HandleValue() const {
  return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd));
}

// --- the skin ---

CQVSListViewInfoData* CQVSListCtrl::ListInfo() { return dynamic_cast<CQVSListViewInfoData*>(GetSkinCtrl()); }

int CQVSListCtrl::Mode() {
  CQVSListViewInfoData* info = ListInfo();
  return info != nullptr ? info->m_nMode : QVS_LIST_LIST;
}

int CQVSListCtrl::ItemWidth() {
  CQVSListViewInfoData* info = ListInfo();
  return info != nullptr ? info->m_itemWidth.m_scaled : 32;
}

int CQVSListCtrl::ItemHeight() {
  CQVSListViewInfoData* info = ListInfo();
  return info != nullptr ? info->m_itemHeight.m_scaled : 32;
}

CQVSHeaderCtrl* CQVSListCtrl::GetHeaderCtrl() const {
  if (m_hHeader == nullptr || !IsWindow(m_hHeader)) return nullptr;
  // The cast gives null when the window belongs to another kind of control, so callers have to
  // test the result.
  return dynamic_cast<CQVSHeaderCtrl*>(g_qvsWndMang.FindPxy(m_hHeader));
}

void CQVSListCtrl::AttachHeader() {
  CQVSListViewInfoData* info = ListInfo();
  // A skin that names no header is a normal case and ends here without a log entry; a name that
  // leads nowhere is logged below.
  if (info == nullptr || info->m_strHeader.IsEmpty() || m_pInstance == nullptr) return;
  const wchar_t* path = info->m_strHeader.GetString();
  CQVSDrawElementInst* found = m_pInstance->FindInstance(path);
  if (found == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListCtrl::OnInitSkin", __LINE__,
                   L"(%s,%08x)cannot find header ctrl element:element=%s\n", m_strPxyId.GetString(),
                   HandleValue(), path);
    return;
  }
  auto* element = dynamic_cast<CQVSDrawElementCtrlInst*>(found);
  if (element == nullptr) {
    CQVSDrawElement* def = found->GetDefinition();
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListCtrl::OnInitSkin", __LINE__,
                   L"(%s,%08x)invalid header ctrl element:element=%s,type=%s\n", m_strPxyId.GetString(),
                   HandleValue(), path, def != nullptr ? def->GetTypeName() : L"");
    return;
  }
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSListCtrl::OnInitSkin", __LINE__,
                 L"(%s,%08x)success find header ctrl element:element=%s\n", m_strPxyId.GetString(),
                 HandleValue(), path);
  // Stored before the window is checked. If a later check fails, m_hHeader stays null while the
  // element is known, and OnInitSkin can then hide it.
  m_pHeaderElement = element;
  // The header stands in the non-client area: it does not scroll with the rows.
  if (CQVSDrawElement* def = element->GetDefinition()) def->PutPropText(L"disparea", L"nc", L"API", nullptr);
  HWND window = element->GetCtrlWindow();
  if (window == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListCtrl::OnInitSkin", __LINE__,
                   L"(%s,%08x)header ctrl not created:element=%s\n", m_strPxyId.GetString(), HandleValue(),
                   path);
    return;
  }
  if (dynamic_cast<CQVSHeaderCtrl*>(g_qvsWndMang.FindPxy(window)) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListCtrl::OnInitSkin", __LINE__,
                   L"(%s,%08x)invalid header ctrl:element=%s\n", m_strPxyId.GetString(), HandleValue(), path);
    return;
  }
  // Set last, so a non-null handle means the window passed the header control check. OnPxyNotify
  // compares senders with it.
  m_hHeader = window;
}

void CQVSListCtrl::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  // An existing container means the content was already built; going on would insert the declared
  // rows a second time.
  if (m_pInstance == nullptr || m_pContainer != nullptr) return;
  AttachHeader();
  if (!MakeContainer()) return;
  SetContentInstance(m_pContainer);
  CQVSListViewInfoData* info = ListInfo();
  if (info == nullptr) return;
  // The flag is written in both directions, so a value left from before cannot outlive the skin's
  // setting.
  if (info->m_bSingleSelection)
    SetLayoutFlags(QVS_CBF_SINGLESEL, 0);
  else
    SetLayoutFlags(0, QVS_CBF_SINGLESEL);
  // Columns need both report mode and a working header control. In report mode without one, the
  // declared columns are skipped and the rows are still inserted.
  m_bHeaderShown = Mode() == QVS_LIST_REPORT && GetHeaderCtrl() != nullptr;
  if (m_bHeaderShown) {
    for (CQVListNode* n = info->m_columns.GetHead(); n != nullptr; n = n->GetNext())
      InsertColumn(static_cast<const CQVSListViewColumn*>(n));
  } else if (m_pHeaderElement != nullptr) {
    // Reached in icon or list mode, or when the element hosts no usable header window; an empty
    // header would otherwise stay on view.
    m_pHeaderElement->SetVisible(FALSE, nullptr, 0);
  }
  for (CQVListNode* n = info->m_items.GetHead(); n != nullptr; n = n->GetNext())
    InsertItem(static_cast<const CQVSListViewItemInfo*>(n));
}

int CQVSListCtrl::OnPxyUnskin(BOOL unskinChildren) {
  // The rows go first, while the container they stand in still exists; the pointers are cleared
  // before the base class removes the skin.
  DeleteAllItems();
  SetContentInstance(nullptr);
  m_pContainer = nullptr;
  m_pHeaderElement = nullptr;
  m_hHeader = nullptr;
  m_bHeaderShown = FALSE;
  return CQVSCtrlBase::OnPxyUnskin(unskinChildren);
}

int CQVSListCtrl::FreeSkinInst() {
  // The container, the rows and the header element go with the instance tree.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) m_list.Unlink(item);
  // These point into the instance tree, so they are cleared before the base call that frees it.
  m_pContainer = nullptr;
  m_pHeaderElement = nullptr;
  m_hHeader = nullptr;
  m_bHeaderShown = FALSE;
  const int result = CQVSCtrlBase::FreeSkinInst();
  // Lowered again because the control itself lives on and may be given another skin.
  m_bUnskinning = false;
  return result;
}

int CQVSListCtrl::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  // Only "header", in any letter case and with a rectangle to fill, is answered here; other
  // requests go to the base class.
  if (name == nullptr || wcscasecmp(name, L"header") != 0 || rect == nullptr)
    return CQVSCtrlBase::GetPartRect(part, cookie, name, rect);
  RECT area{};
  GetSkinRect(&area);
  // The part is the control's whole skin area less its margins, not the header's own height. An
  // area of 0,0,200,100 with margins of 2 on each side gives 2,2,198,98.
  const QVSMARGINS margins = CtrlMargins(FALSE, FALSE);
  *rect = RECT{area.left + margins.left, area.top + margins.top, area.right - margins.right,
               area.bottom - margins.bottom};
  return QVS_OK;
}

// --- the header's notifications ---

BOOL CQVSListCtrl::OnPxyNotify(WPARAM wParam, NMHDR* header, LRESULT* result) {
  // With no header attached, or for another sender, the base class decides.
  if (header == nullptr || m_hHeader == nullptr || header->hwndFrom != m_hHeader)
    return CQVSCtrlBase::OnPxyNotify(wParam, header, result);
  const int code = static_cast<int>(header->code);
  if (code == QVS_HDN_BEGINTRACK) {
    if (result != nullptr) *result = 0;  // the drag may start
    return TRUE;
  }
  // Other header codes are reported as not handled, and the result is left untouched.
  if (code != QVS_HDN_TRACK) return FALSE;
  if (result != nullptr) *result = 0;
  CQVSHeaderCtrl* control = GetHeaderCtrl();
  const auto* record = reinterpret_cast<const tagQVSNMHEADER*>(header);
  // The handle in the record is looked up among the header's current items, so one that is no
  // longer listed gives null and no cells are resized. The notification still counts as handled.
  CQVSListItemLink* column = control != nullptr ? control->Items().ItemOf(record->itemNew.hItem) : nullptr;
  if (column != nullptr) OnHeaderTrack(static_cast<CQVSHeaderCtrlItem*>(column));
  return TRUE;
}

// --- records ---

LRESULT CQVSListCtrl::Notify(int code, UINT action, CQVSListItemLink* first, CQVSListItemLink* second,
                             const POINT* point) {
  // Starts zeroed, so a call without a point reports 0,0. A click passes its row as the second
  // item, which lands in itemNew and leaves itemOld for the null first one.
  tagQVSNMLIST record{};
  record.action = action;
  m_list.FillItem(&record.itemOld, first, QVS_LVIF_ITEM);
  m_list.FillItem(&record.itemNew, second, QVS_LVIF_ITEM);
  if (point != nullptr) record.pt = *point;
  // The host's answer goes back to the caller; OnPxyBeginDrag refuses the drag when it is 0.
  return SendNotify(code, &record.hdr);
}
