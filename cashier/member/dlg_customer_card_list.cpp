#include "cashier/member/dlg_customer_card_list.h"

#include "cashier/shell/cashier_app.h"
#include "cashier/skin_ids/dlg_customer_card_list.h"
#include "skin/api/qvs_api.h"

IMPLEMENT_DYNAMIC(CDlgCustomerCardList, CDialog)

CDlgCustomerCardList::CDlgCustomerCardList() : CDialog(IDD, nullptr) {}
CDlgCustomerCardList::~CDlgCustomerCardList() = default;

BOOL CDlgCustomerCardList::CreatePanel(CWnd* pParent) { return CDialog::Create(IDD, pParent); }

BOOL CDlgCustomerCardList::OnInitDialog() {
  CDialog::OnInitDialog();
  // The member view's skin finds the panel by this text.
  SetWindowText(L"customer.cardlist");
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG,
                cashier::skin_ids::dlg_customer_card_list::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  return TRUE;
}

void CDlgCustomerCardList::SetMember(const CCustomer* pCustomer, UINT bid, UINT cid) {
  m_pCustomer = pCustomer;
  m_nBusinessId = bid;
  m_nCustomerId = cid;
}
