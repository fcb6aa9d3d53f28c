/*
 * Runs the cashier's panel for payments that start without an order from the order view. Each of
 * its three commands builds a fresh direct-pay dialog, and one shared routine runs it modally and
 * then looks at the order the dialog stored for itself. The payment's cloud calls are handled
 * inside that dialog, so the panel keeps no payment state between commands. The current cashier's
 * flags decide which commands are enabled.
 */
#include "cashier/paydlg/dlg_pay_main.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/paydlg/dlg_cash_card_pay.h"
#include "cashier/paydlg/dlg_customer_pay_direct.h"
#include "cashier/paydlg/dlg_pay_base.h"
#include "cashier/paydlg/pay_dlg_log.h"
#include "cashier/skin_ids/dlg_pay_main_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "data/records/cashier.h"
#include "printing/print_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_pay_main;

IMPLEMENT_DYNCREATE(CDlgPayMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgPayMain, CDlgMainPanel)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_COMMAND(ids::kCmdCustomerPayDirect, OnCmdCustomerPayDirect)
ON_COMMAND(ids::kCmdCashCardPayDirect, OnCmdCashCardPayDirect)
ON_COMMAND(ids::kCmdCardPayDirect, OnCmdCardPayDirect)
ON_UPDATE_COMMAND_UI(ids::kCmdCustomerPayDirect, OnUpdateCmdCustomerPay)
ON_UPDATE_COMMAND_UI(ids::kCmdCashCardPayDirect, OnUpdateCmdConsumeCard)
ON_UPDATE_COMMAND_UI(ids::kCmdCardPayDirect, OnUpdateCmdConsumeCard)
END_MESSAGE_MAP()

#define MAIN_LOG(level, function, ...) PAYDLG_LOG(level, "CDlgPayMain", function, __VA_ARGS__)

namespace {

// The direct dialogs of the three commands, built over the view, with no member.
std::unique_ptr<CDlgDirectPay> MakeCustomerPayDirect(CWnd* parent) {
  return std::make_unique<CDlgCustomerPayDirect>(nullptr, parent);
}
std::unique_ptr<CDlgDirectPay> MakeCashCardPayDirect(CWnd* parent) {
  return std::make_unique<CDlgCashCardPayDirect>(nullptr, nullptr, parent);
}
std::unique_ptr<CDlgDirectPay> MakeCardPayDirect(CWnd* parent) {
  return std::make_unique<CDlgCardPayDirect>(parent);
}

}  // namespace

CDlgPayMain::CDlgPayMain() : CDlgMainPanel(IDD, nullptr) {}
CDlgPayMain::~CDlgPayMain() = default;

BOOL CDlgPayMain::OnInitDialog() {
  CDlgMainPanel::OnInitDialog();
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  return TRUE;
}

int CDlgPayMain::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  MAIN_LOG('i', "OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate, static_cast<void*>(pOther));
  return TRUE;
}

// The command states are refreshed in idle time, so the update handlers below read the cashier's
// flags afresh instead of once at start-up.
LRESULT CDlgPayMain::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// Nothing to do here: a pay dialog names its relay or itself as the notify window of its tasks,
// not its parent.
LRESULT CDlgPayMain::OnFileTaskNotify(WPARAM, LPARAM) { return 0; }

// The dialog must outlive DoModal, because its own order is a member read afterwards. That id
// stays 0 until the first OK stores the order, so a dialog cancelled before that gives oid 0 and
// prints nothing. Closing after a completed payment still returns IDOK, since the base's OnCancel
// chooses the result by m_bPaid.
INT_PTR CDlgPayMain::RunDirectDialog(CDlgDirectPay& dlg) {
  const INT_PTR result = dlg.DoModal();
  const UINT oid = dlg.GetOwnOrder().id;
  MAIN_LOG('i', "RunDirectDialog", L"result=%d,paid=%d,oid=%u", static_cast<int>(result), dlg.m_bPaid, oid);
  if (result == IDOK && dlg.m_bPaid && oid != 0) {
    if (CPrintManager* print = CPrintManager::GetInstance()) print->PrintBill(oid, m_hWnd);
  }
  return result;
}

void CDlgPayMain::OnCmdCustomerPayDirect() {
  if (std::unique_ptr<CDlgDirectPay> dlg = MakeCustomerPayDirect(this)) RunDirectDialog(*dlg);
}

void CDlgPayMain::OnCmdCashCardPayDirect() {
  if (std::unique_ptr<CDlgDirectPay> dlg = MakeCashCardPayDirect(this)) RunDirectDialog(*dlg);
}

void CDlgPayMain::OnCmdCardPayDirect() {
  if (std::unique_ptr<CDlgDirectPay> dlg = MakeCardPayDirect(this)) RunDirectDialog(*dlg);
}

void CDlgPayMain::OnUpdateCmdCustomerPay(CCmdUI* pCmdUI) {
  pCmdUI->Enable(tillsession::Cashier().cEnableCustomerPay != 0);
}

// Serves both card commands, so one cashier flag switches them together.
void CDlgPayMain::OnUpdateCmdConsumeCard(CCmdUI* pCmdUI) {
  pCmdUI->Enable(tillsession::Cashier().cEnableConsumeCard != 0);
}
