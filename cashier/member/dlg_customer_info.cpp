/*
 * Shows the view's current member in the skin's elements and runs the member commands through
 * modal dialogs. The panel owns no member data: SetMember keeps a pointer to the view's record,
 * and UpdateView writes that record to the screen. Commands that change the stored member end in
 * the view's ShowMemberById, which reads the row again and calls SetMember and UpdateView here;
 * recharge instead updates the record in place and rewrites two elements. The update handlers
 * enable the buttons by the cashier's rights and by whether a member is shown.
 */
#include "cashier/member/dlg_customer_info.h"

#include <ctime>

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/member/dlg_customer_recharge.h"
#include "cashier/member/dlg_edit_customer.h"
#include "cashier/paydlg/dlg_cash_card_pay.h"
#include "cashier/paydlg/dlg_customer_pay_direct.h"
#include "cashier/paydlg/dlg_points.h"
#include "cashier/skin_ids/customer_info_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/records/cashier.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "printing/print_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::customer_info;

IMPLEMENT_DYNAMIC(CDlgCustomerInfo, CDialog)

BEGIN_MESSAGE_MAP(CDlgCustomerInfo, CDialog)
ON_COMMAND(ids::kCmdNewMember, OnCmdNewMember)
ON_COMMAND(ids::kCmdRefreshMember, OnCmdRefreshMember)
ON_COMMAND(ids::kCmdRecharge, OnCmdRecharge)
ON_COMMAND(ids::kCmdPayByCard, OnCmdPayByCard)
ON_COMMAND(ids::kCmdPayByVoucher, OnCmdPayByVoucher)
ON_COMMAND(ids::kCmdAddPoint, OnCmdAddPoint)
ON_COMMAND(ids::kCmdReducePoint, OnCmdReducePoint)
ON_UPDATE_COMMAND_UI(ids::kCmdNewMember, OnUpdateNewMember)
ON_UPDATE_COMMAND_UI(ids::kCmdRefreshMember, OnUpdateRefreshMember)
ON_UPDATE_COMMAND_UI(ids::kCmdRecharge, OnUpdateRecharge)
ON_UPDATE_COMMAND_UI(ids::kCmdPayByCard, OnUpdatePayByCard)
ON_UPDATE_COMMAND_UI(ids::kCmdPayByVoucher, OnUpdatePayByVoucher)
ON_UPDATE_COMMAND_UI(ids::kCmdAddPoint, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdReducePoint, OnUpdateAlways)
END_MESSAGE_MAP()

namespace {

// Formats seconds since 1970 as a local date; 0 counts as no birthday and gives an empty text. The
// till's time zone matters: 946684800 is midnight UTC on 2000-01-01, which reads 2000-01-01 at
// UTC+8 but 1999-12-31 west of Greenwich.
CString BirthText(LONGLONG birth) {
  CString text;
  if (birth == 0) return text;
  const time_t when = static_cast<time_t>(birth);
  struct tm local {};
  wchar_t buffer[32] = {};
  if (localtime_r(&when, &local) != nullptr && wcsftime(buffer, 32, L"%Y-%m-%d", &local) > 0) text = buffer;
  return text;
}

// Prints the bill of a direct payment's own order once it is paid.
void PrintPaidBill(CDlgDirectPay& dlg, INT_PTR result, HWND owner) {
  // Closing with IDOK is not enough: the dialog must also report the payment as made and have an
  // order of its own, since the bill is printed by that order's id.
  if (result != IDOK || !dlg.m_bPaid || dlg.GetOwnOrder().id == 0) return;
  if (CPrintManager* print = CPrintManager::GetInstance()) print->PrintBill(dlg.GetOwnOrder().id, owner);
}

}  // namespace

// pView is used at once for the parent window, so it must not be null, and it must outlive the
// panel, which calls it in nearly all its commands.
CDlgCustomerInfo::CDlgCustomerInfo(CCustomerInfoOwner* pView)
    : CDialog(IDD, pView->GetOwnerWnd()), m_pView(pView) {}
CDlgCustomerInfo::~CDlgCustomerInfo() = default;

// The same owner window again, this time as parent of the modeless window.
BOOL CDlgCustomerInfo::CreatePanel() { return CDialog::Create(IDD, m_pView->GetOwnerWnd()); }

BOOL CDlgCustomerInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  // The member view's skin finds the panel by this text.
  SetWindowText(ids::kWindow);
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  return TRUE;
}

// The pointer follows the view's record as it changes, but the id is a copy taken now. The view
// therefore calls this again after replacing the member; null stands for no member and gives id 0.
void CDlgCustomerInfo::SetMember(const CCustomer* pCustomer) {
  m_pCustomer = pCustomer;
  m_nCustomerId = pCustomer != nullptr ? pCustomer->id : 0;
}

void CDlgCustomerInfo::SetElementText(LPCWSTR path, LPCWSTR text) {
  qvsSetElementText(m_hWnd, nullptr, path, text, nullptr, TRUE);
}

void CDlgCustomerInfo::UpdateView() {
  UpdateData(FALSE);
  // A default record stands in when there is no member, so the elements are overwritten with its
  // values rather than keeping the last member's.
  static const CCustomer kNone;
  const CCustomer& c = m_pCustomer != nullptr ? *m_pCustomer : kNone;
  CString points, amount, address;
  PELKFormat(c.bcPoint, points);
  PELKFormatPrice(c.bcAmount, amount);
  c.GetAddress(address);
  SetElementText(ids::kDisplayText, c.bcDisplay);
  SetElementText(ids::kNumberText, c.bcNumber);
  SetElementText(ids::kClassText, c.bcClass);
  SetElementText(ids::kBlackText, c.bcDisable ? L"是" : L"否");
  SetElementText(ids::kPointText, points);
  SetElementText(ids::kAmountText, amount);
  // Two texts only: 0 gives the first, any other value the second.
  SetElementText(ids::kGenderText, c.bcGender == 0 ? L"先生" : L"女士");
  SetElementText(ids::kBirthText, BirthText(c.bcBirth));
  SetElementText(ids::kMobileText, c.bcMobile);
  SetElementText(ids::kEmailText, c.bcEmail);
  SetElementText(ids::kQqText, c.bcQQ);
  SetElementText(ids::kWechatText, c.bcWeixin);
  SetElementText(ids::kSubscribeText, c.bcWeixinSubscribe ? L"已关注" : L"未关注");
  SetElementText(ids::kAddressText, address);
  SetElementText(ids::kPostalText, c.bcPostalCode);
}

// Guards commands that cannot work without a member and tells the cashier to scan or enter a card.
// A record with id 0 counts as none, because the view hands over its record even while no member
// is loaded.
const CCustomer* CDlgCustomerInfo::RequireMember() {
  if (m_pCustomer == nullptr || m_pCustomer->id == 0) {
    AfxMessageBox(L"请扫描或输入会员卡号");
    return nullptr;
  }
  return m_pCustomer;
}

// --- commands ---

void CDlgCustomerInfo::OnCmdNewMember() {
  CDlgEditCustomer dlg(m_pView->GetOwnerWnd());
  // Both tests are needed: a cancelled dialog or a record without an id gives nothing to show.
  // Otherwise the new id makes the view load that member.
  if (dlg.DoModal() != IDOK || dlg.GetCustomer().id == 0) return;
  m_pView->ShowMemberById(dlg.GetCustomer().id);
}

void CDlgCustomerInfo::OnCmdRefreshMember() { m_pView->RefreshMember(); }

void CDlgCustomerInfo::OnCmdRecharge() {
  if (m_pCustomer == nullptr || m_pCustomer->id == 0) return;
  // The panel's pointer is the view's own member record: the dialog writes
  // the balance and points after the recharge into it.
  auto* member = const_cast<CCustomer*>(m_pCustomer);
  CDlgCustomerRecharge dlg(member, m_pView->GetOwnerWnd());
  // After a cancel the screen stays as it is. After IDOK the record already holds the new values,
  // so the two elements are rewritten from it without reading the database.
  if (dlg.DoModal() != IDOK) return;
  CString points, amount;
  PELKFormat(member->bcPoint, points);
  PELKFormatPrice(member->bcAmount, amount);
  SetElementText(ids::kPointText, points);
  SetElementText(ids::kAmountText, amount);
}

void CDlgCustomerInfo::OnCmdPayByCard() {
  const CCustomer* member = RequireMember();
  if (member == nullptr) return;
  CDlgCustomerPayDirect dlg(member, m_pView->GetOwnerWnd());
  const INT_PTR result = dlg.DoModal();
  // The bill is printed before the view reads the member again. Id 0 in the call below means the
  // current member.
  PrintPaidBill(dlg, result, m_pView->GetOwnerWnd()->GetSafeHwnd());
  // The balance the cloud gave back was stored with the payment.
  if (result == IDOK) m_pView->ShowMemberById(0);
}

void CDlgCustomerInfo::OnCmdPayByVoucher() {
  // A voucher can be redeemed without a member, so none is passed on as null instead of being
  // refused by RequireMember.
  const CCustomer* member = m_pCustomer != nullptr && m_pCustomer->id != 0 ? m_pCustomer : nullptr;
  CDlgCashCardPayDirect dlg(member, nullptr, m_pView->GetOwnerWnd());
  // DoModal runs while the arguments are evaluated, before PrintPaidBill's body, so the paid flag
  // and the order it reads from the dialog are those left after closing.
  PrintPaidBill(dlg, dlg.DoModal(), m_pView->GetOwnerWnd()->GetSafeHwnd());
}

void CDlgCustomerInfo::RunPointsDialog(CDlgPointsBase& dlg) {
  // The result is ignored on purpose of the reread below: the member is loaded again after a
  // cancel too.
  dlg.DoModal();
  // The member's row holds what the cloud answered: the points credited, or
  // fetched again after a call whose outcome was not known.
  m_pView->ShowMemberById(0);
}

void CDlgCustomerInfo::OnCmdAddPoint() {
  const CCustomer* member = RequireMember();
  // The points buttons stay enabled without a member, so this check is what stops the command and
  // shows the prompt.
  if (member == nullptr) return;
  CDlgAddPoint dlg(member, m_pView->GetOwnerWnd());
  RunPointsDialog(dlg);
}

void CDlgCustomerInfo::OnCmdReducePoint() {
  const CCustomer* member = RequireMember();
  if (member == nullptr) return;
  CDlgReducePoint dlg(member, m_pView->GetOwnerWnd());
  RunPointsDialog(dlg);
}

void CDlgCustomerInfo::OnUpdateNewMember(CCmdUI* pCmdUI) {
  // Registering needs the cashier's right but no current member.
  pCmdUI->Enable(tillsession::Cashier().cEnableAddCustomer);
}
void CDlgCustomerInfo::OnUpdateRefreshMember(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pCustomer != nullptr && m_pCustomer->id != 0);
}
void CDlgCustomerInfo::OnUpdateRecharge(CCmdUI* pCmdUI) {
  // Needs both the right and a loaded member, matching the silent return in OnCmdRecharge.
  pCmdUI->Enable(tillsession::Cashier().cEnableRecharge && m_pCustomer != nullptr && m_pCustomer->id != 0);
}
void CDlgCustomerInfo::OnUpdatePayByCard(CCmdUI* pCmdUI) {
  pCmdUI->Enable(tillsession::Cashier().cEnableCustomerPay && m_pCustomer != nullptr && m_pCustomer->id != 0);
}
void CDlgCustomerInfo::OnUpdatePayByVoucher(CCmdUI* pCmdUI) {
  // Depends on the right alone, since OnCmdPayByVoucher accepts a missing member.
  pCmdUI->Enable(tillsession::Cashier().cEnableConsumeCard);
}
void CDlgCustomerInfo::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
