#include "cashier/products/dlg_product_main.h"

#include <cwchar>

#include "cashier/base/till_skin.h"
#include "cashier/products/dlg_product_manager.h"
#include "cashier/products/dlg_stock_allocation_manager.h"
#include "cashier/skin_ids/dlg_product_main_ids.h"
#include "cashier/ui/ui_log.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_product_main;

IMPLEMENT_DYNCREATE(CDlgProductMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgProductMain, CDlgMainPanel)
ON_NOTIFY(QVS_TBN_SELCHANGED, ids::kTabPages, OnTabChanged)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgProductMain";

bool IsProductsTab(const wchar_t* name) {
  return name != nullptr && ::wcscasecmp(name, ids::kTabProducts) == 0;
}

}  // namespace

CDlgProductMain::CDlgProductMain() : CDlgMainPanel(IDD, nullptr) {}
CDlgProductMain::~CDlgProductMain() = default;

BOOL CDlgProductMain::OnInitDialog() {
  CDlgMainPanel::OnInitDialog();
  // The pages first: the view's tabs hold them by their window texts.
  m_pProducts = std::make_unique<CDlgProductManager>();
  m_pAllocations = std::make_unique<CDlgStockAllocationManager>();
  if (!m_pProducts->CreatePanel(this) || !m_pAllocations->CreatePanel(this))
    UI_LOG('e', kTag, "CDlgProductMain::OnInitDialog", L"create page fail");
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  if (code != 0) UI_LOG('e', kTag, "CDlgProductMain::OnInitDialog", L"skin window fail:ret=%d", code);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  qvsGetWindowSkin(m_hWnd, static_cast<UINT>(ids::kTabPages), &m_hTabBar);
  return TRUE;
}

void CDlgProductMain::OnNcDestroy() {
  m_pProducts.reset();
  m_pAllocations.reset();
  m_hTabBar = nullptr;
  CDlgMainPanel::OnNcDestroy();
}

int CDlgProductMain::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  UI_LOG('i', kTag, "CDlgProductMain::OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate,
         static_cast<void*>(pOther));
  if (bActivate && m_pProducts != nullptr && m_hTabBar != nullptr &&
      IsProductsTab(qvsTBGetSelectedItemName(m_hTabBar)))
    m_pProducts->Reload();
  return 1;
}

void CDlgProductMain::OnTabChanged(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const QVSNMTOOLBAR*>(pNotify);
  if (m_pProducts != nullptr && IsProductsTab(record->itemNew.pszId)) m_pProducts->Reload();
  if (pResult != nullptr) *pResult = 0;
}

LRESULT CDlgProductMain::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}
