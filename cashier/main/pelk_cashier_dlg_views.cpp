// The ten views of the main panel: created on first use, kept hidden when
// not current, offered only to a logged-in cashier with the right to them.
#include "cashier/base/create_by_class.h"
#include "cashier/base/dlg_main_panel.h"
#include "cashier/base/till_session.h"
#include "cashier/main/main_dlg_log.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::main_window;

BOOL CPelkCashierDlg::CanOpenView(int nViewType, BOOL bTell) {
  // Logout depends on this coming first: it clears m_bLogin and then calls ChangeView(VIEW_NONE),
  // which the log-in test below would refuse.
  if (nViewType == VIEW_NONE) return TRUE;
  if (FindViewEntry(nViewType) == nullptr) return FALSE;
  LPCWSTR refusal = nullptr;
  if (!m_bLogin)
    refusal = L"请先登录";
  else if ((nViewType == VIEW_PRODUCT && !tillsession::Cashier().cEnableProductMan) ||
           (nViewType == VIEW_ROOM && !tillsession::Cashier().cEnableRoom))
    refusal = L"当前收银台未开启此功能";
  if (refusal == nullptr) return TRUE;
  if (bTell) {
    if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->ShowFloatMsg(refusal, TRUE, TRUE);
  }
  return FALSE;
}

// Type t sits in slot t-1, so type 3 reads m_views[2]; a type outside 1 to VIEW_COUNT gives null.
CDlgMainPanel* CPelkCashierDlg::FindMadeView(int nViewType) const {
  return nViewType >= 1 && nViewType <= VIEW_COUNT ? m_views[nViewType - 1].get() : nullptr;
}

CDlgMainPanel* CPelkCashierDlg::CreateView(int nViewType) {
  VIEW_ENTRY* entry = FindViewEntry(nViewType);
  if (entry == nullptr || entry->pClass == nullptr) return nullptr;
  // Made by class name; this window keeps the view until DestroyViews.
  std::unique_ptr<CDlgMainPanel>& slot = m_views[nViewType - 1];
  slot = PelkCreateByClass<CDlgMainPanel>(entry->pClass);
  CDlgMainPanel* view = slot.get();
  if (view == nullptr) {
    MAIN_DLG_LOG('e', "ChangeView", L"create view failed:type=%d, IDD=%u", nViewType, entry->nIDTemplate);
    return nullptr;
  }
  // Set before Create, so the pointer is already there while the view's window is being created.
  // The failure path has to clear it before the slot deletes the view.
  if (nViewType == VIEW_PAY) m_pPayView = DYNAMIC_DOWNCAST(CDlgOrderPay, view);
  if (!view->Create(entry->nIDTemplate, this)) {
    MAIN_DLG_LOG('e', "ChangeView", L"create view window failed:type=%d, IDD=%u", nViewType,
                 entry->nIDTemplate);
    if (m_pPayView == view) m_pPayView = nullptr;
    slot.reset();
    return nullptr;
  }
  // OnLoginSuccess tells only the views that exist at that moment; one made later learns of the
  // log-in here.
  if (m_bLogin) view->OnLogin();
  return view;
}

CDlgMainPanel* CPelkCashierDlg::ChangeView(int nViewType) {
  // Showing a view is the cashier's action: a refusal is told.
  if (!CanOpenView(nViewType, TRUE)) return nullptr;
  CDlgMainPanel* cached = FindMadeView(nViewType);
  // The null test matters: with no current view and the wanted one not yet made, both pointers are
  // null and would compare equal, so nothing would be created.
  if (m_pCurView != nullptr && m_pCurView == cached) return m_pCurView;

  CDlgMainPanel* previous = m_pCurView;
  m_nCurViewType = nViewType;
  UpdatePanelRect();
  // The old view is deactivated while still visible, then hidden but not destroyed, so the pointer
  // kept in previous is still valid when the new view receives it.
  if (m_pCurView != nullptr) {
    m_pCurView->OnActivateView(FALSE, nullptr);
    m_pCurView->ShowWindow(SW_HIDE);
    m_pCurView = nullptr;
  }
  if (cached != nullptr) {
    m_pCurView = cached;
    m_pCurView->MoveWindow(&m_rcPanel);
    m_pCurView->ShowWindow(SW_SHOW);
  } else {
    m_pCurView = CreateView(nViewType);
    // VIEW_NONE ends here too, as it has no table row: the old view is hidden and none takes its
    // place. The status bar is not refreshed on this path, so Logout does that itself.
    if (m_pCurView == nullptr) return nullptr;
    m_pCurView->MoveWindow(&m_rcPanel);
    m_pCurView->ShowWindow(SW_SHOW);
    m_pCurView->SetFocus();
  }
  m_pCurView->OnActivateView(TRUE, previous);
  UpdateStatusBar();
  return m_pCurView;
}

// Makes the view if needed, but neither shows it nor changes the current one, and a refusal is
// silent. OpenOrderInOrderView uses this to load an order before switching to its view.
CDlgMainPanel* CPelkCashierDlg::GetView(int nViewType) {
  if (nViewType == VIEW_NONE || !CanOpenView(nViewType, FALSE)) return nullptr;
  CDlgMainPanel* made = FindMadeView(nViewType);
  return made != nullptr ? made : CreateView(nViewType);
}

void CPelkCashierDlg::DestroyViews() {
  for (std::unique_ptr<CDlgMainPanel>& view : m_views) {
    if (view == nullptr) continue;
    if (view->GetSafeHwnd() != nullptr) view->DestroyWindow();
    view.reset();
  }
  // These pointers refer to views owned by m_views, so they must not outlive them.
  m_pOrderView = nullptr;
  m_pPayView = nullptr;
  m_pCurView = nullptr;
  m_nCurViewType = VIEW_NONE;
}

void CPelkCashierDlg::UpdatePanelRect() {
  qvsGetElementClientPos(m_hWnd, nullptr, ids::kMainPanel, &m_rcPanel, nullptr, 0);
}

void CPelkCashierDlg::OnSize(UINT nType, int cx, int cy) {
  CDialogEx::OnSize(nType, cx, cy);
  // The skin lays its elements out for the new size on messages it has just
  // posted: the panel is read after them.
  PostMessage(WM_PLACE_VIEW);
}

// Only the current view is moved; ChangeView reads the panel again and places a hidden view when
// it is next shown.
LRESULT CPelkCashierDlg::OnPlaceView(WPARAM, LPARAM) {
  UpdatePanelRect();
  if (m_pCurView != nullptr) m_pCurView->MoveWindow(&m_rcPanel, TRUE);
  return 0;
}

void CPelkCashierDlg::ShowOnlineOrder(COrder* pOrder) {
  // An order arriving while another view is current is not inserted here.
  if (pOrder == nullptr || m_nCurViewType != VIEW_ORDER_LIST) return;
  if (auto* list = DYNAMIC_DOWNCAST(CDlgOrderManager, m_pCurView)) list->InsertOnlineOrder(*pOrder);
}
