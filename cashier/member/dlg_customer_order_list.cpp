#include "cashier/member/dlg_customer_order_list.h"

#include "cashier/shell/cashier_app.h"
#include "cashier/skin_ids/dlg_customer_order_list.h"
#include "skin/api/qvs_api.h"

IMPLEMENT_DYNAMIC(CDlgCustomerOrderList, CDialog)

CDlgCustomerOrderList::CDlgCustomerOrderList() : CDialog(IDD, nullptr) {}
CDlgCustomerOrderList::~CDlgCustomerOrderList() = default;

BOOL CDlgCustomerOrderList::CreatePanel(CWnd* pParent) { return CDialog::Create(IDD, pParent); }

BOOL CDlgCustomerOrderList::OnInitDialog() {
  CDialog::OnInitDialog();
  // The member view's skin finds the panel by this text.
  SetWindowText(L"customer.orderlist");
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG,
                cashier::skin_ids::dlg_customer_order_list::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  return TRUE;
}

void CDlgCustomerOrderList::SetMember(UINT bid, UINT cid) {
  m_nBusinessId = bid;
  m_nCustomerId = cid;
}
