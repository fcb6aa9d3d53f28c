/*
 * Hosts the local payments page under a tab bar and has it read its figures again when it comes
 * into sight. Two paths lead there: the view being activated with that tab selected, and the tab
 * being chosen; both end in RefreshIfLocalPay. The page must be created before the view is
 * skinned, and its object is kept until the view's own window is gone.
 */
#include "cashier/summary/dlg_summary_main.h"

#include <wchar.h>

#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_summary_main_ids.h"
#include "cashier/summary/dlg_summary_local_pay.h"
#include "cashier/ui/ui_log.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_summary_main;

IMPLEMENT_DYNCREATE(CDlgSummaryMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgSummaryMain, CDlgMainPanel)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_NOTIFY(QVS_TBN_SELCHANGED, ids::kTabBar, OnTabChanged)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgSummaryMain";

}  // namespace

CDlgSummaryMain::CDlgSummaryMain() : CDlgMainPanel(IDD, nullptr) {}

CDlgSummaryMain::~CDlgSummaryMain() { m_pLocalPay.reset(); }

BOOL CDlgSummaryMain::OnInitDialog() {
  const char* const fn = "CDlgSummaryMain::OnInitDialog";
  CDlgMainPanel::OnInitDialog();
  // The page first: the tab bar finds it by its window text when the skin comes.
  m_pLocalPay = std::make_unique<CDlgSummaryLocalPay>();
  if (!m_pLocalPay->Create(CDlgSummaryLocalPay::IDD, this))
    UI_LOG('e', kTag, fn, L"create the local pay page failed");
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  if (code != 0) UI_LOG('e', kTag, fn, L"skin window %s failed:ret=%d", ids::kWindow, code);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  qvsGetWindowSkin(m_hWnd, static_cast<UINT>(ids::kTabBar), &m_hTabBar);
  return TRUE;
}

int CDlgSummaryMain::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  UI_LOG('i', kTag, "CDlgSummaryMain::OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate,
         static_cast<void*>(pOther));
  // The bar's handle is null until OnInitDialog has fetched it, so an earlier activation reads
  // nothing.
  if (bActivate && m_hTabBar != nullptr) RefreshIfLocalPay(qvsTBGetSelectedItemName(m_hTabBar));
  return 1;
}

void CDlgSummaryMain::RefreshIfLocalPay(const wchar_t* item) {
  // The page object exists even when its window could not be created, so the handle is checked as
  // well. The name is compared without regard to case, and null matches no tab.
  if (item != nullptr && m_pLocalPay != nullptr && m_pLocalPay->GetSafeHwnd() != nullptr &&
      wcscasecmp(item, ids::kTabPayLocal) == 0)
    m_pLocalPay->Refresh();
}

void CDlgSummaryMain::OnTabChanged(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const QVSNMTOOLBAR*>(pNotify);
  RefreshIfLocalPay(record->itemNew.pszId);
  if (pResult != nullptr) *pResult = 0;
}

LRESULT CDlgSummaryMain::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

void CDlgSummaryMain::OnNcDestroy() {
  CDlgMainPanel::OnNcDestroy();
  // The page's window went with the view's.
  m_pLocalPay.reset();
}
