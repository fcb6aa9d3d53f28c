#include "cashier/member/dlg_edit_customer.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_edit_customer_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"
#include "sync/members/customer_sync_manager.h"
#include "sync/members/member_tasks.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_edit_customer;

IMPLEMENT_DYNAMIC(CDlgEditCustomer, CDialog)

BEGIN_MESSAGE_MAP(CDlgEditCustomer, CDialog)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgEditCustomer";
constexpr wchar_t kAddTaskKind[] = L"AddCustomer";

// The columns a second OK writes over the stored row.
constexpr ULONGLONG kEditedColumns = CustomerCol::bcDisplay | CustomerCol::bcMobile | CustomerCol::bcEmail |
                                     CustomerCol::bcGender | CustomerCol::bcBirth;
// What a registration fills in, kept as the member's changed columns.
constexpr ULONGLONG kRegisteredColumns =
    kEditedColumns | CustomerCol::bcBusinessId | CustomerCol::bcGuid | CustomerCol::bcNumber;
// bcModifyMask is an INT column: MariaDB refuses a value beyond its range (the
// mask of every column is), so only the columns the form sets go there.
static_assert(kRegisteredColumns < (1ULL << 31), "the changed columns must fit bcModifyMask");

CMyUIManager* Ui() { return CMyUIManager::GetInstance(); }

}  // namespace

CDlgEditCustomer::CDlgEditCustomer(CWnd* pParent) : CDialog(IDD, pParent) {}
CDlgEditCustomer::~CDlgEditCustomer() = default;

BOOL CDlgEditCustomer::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDialog::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  m_bNew = 1;
  m_customer.bcBusinessId = tillsession::Business().id;
  UpdateData(FALSE);
  FocusField(ids::kEditName);
  return FALSE;
}

void CDlgEditCustomer::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditName, m_strName);
  DDX_Text(pDX, ids::kEditMobile, m_strMobile);
  DDX_Text(pDX, ids::kEditNumber, m_strNumber);
  DDX_Text(pDX, ids::kEditEmail, m_strEmail);
  DDX_DateTimeCtrl(pDX, ids::kDateBirth, m_tBirth);
  // The skin makes each radio button a group of its own, so the pair is
  // read and set button by button.
  HWND first = ::GetDlgItem(m_hWnd, ids::kRadioMale);
  HWND second = ::GetDlgItem(m_hWnd, ids::kRadioFemale);
  if (pDX->m_bSaveAndValidate) {
    m_nGender = first != nullptr && ::SendMessageW(first, BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
  } else {
    if (first != nullptr) ::SendMessageW(first, BM_SETCHECK, m_nGender == 0 ? BST_CHECKED : BST_UNCHECKED, 0);
    if (second != nullptr)
      ::SendMessageW(second, BM_SETCHECK, m_nGender != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void CDlgEditCustomer::FocusField(int id) {
  if (CWnd* field = GetDlgItem(id)) GotoDlgCtrl(field);
}

int CDlgEditCustomer::SaveMember() {
  const char* const fn = "CDlgEditCustomer::SaveMember";
  if (!UpdateData(TRUE)) return 0;
  if (m_strName.IsEmpty()) {
    AfxMessageBox(L"姓名不能为空");
    FocusField(ids::kEditName);
    return 0;
  }
  // Counted in characters: a fixed line is accepted with its area code.
  if (m_strMobile.IsEmpty() || m_strMobile.GetLength() < 11) {
    AfxMessageBox(m_strMobile.IsEmpty() ? L"手机或电话不能为空" : L"电话号码不能小于11位，固定电话请加区号");
    FocusField(ids::kEditMobile);
    return 0;
  }
  m_customer.bcDisplay = m_strName;
  m_customer.bcNumber = m_strNumber;
  m_customer.bcMobile = m_strMobile;
  m_customer.bcEmail = m_strEmail;
  m_customer.bcBirth = m_tBirth;
  m_customer.bcGender = m_nGender != 0 ? 1 : 0;

  CDataManager* data = CDataManager::GetInstance();
  DWORD ret = RESULT_INTERNAL_ERROR;
  if (data != nullptr && m_bNew && m_customer.id == 0) {
    m_customer.CreateGuid();
    m_customer.bcModifyMask = static_cast<LONGLONG>(kRegisteredColumns);
    m_customer.bcModify = 1;
    m_customer.bcTemp = 1;
    m_customer.m_ullMask = CustomerCol::kAll & ~CustomerCol::id;
    m_customer.m_ullWhere = 0;
    ret = data->AddCustomer(m_customer);
    if (ret != RESULT_OK) m_customer.id = 0;
  } else if (data != nullptr) {
    // OK again after a refused registration: the same row, not a second one.
    ULONGLONG columns = kEditedColumns;
    if (!m_strNumber.IsEmpty()) columns |= CustomerCol::bcNumber;
    m_customer.bcModifyMask |= static_cast<LONGLONG>(columns);
    m_customer.bcModify = 1;
    m_customer.m_ullMask = columns | CustomerCol::bcModify | CustomerCol::bcModifyMask;
    m_customer.m_ullWhere = CustomerCol::id;
    ret = data->SetCustomer(m_customer);
  }
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"save customer fail:ret=%d,cid=%u", static_cast<int>(ret), m_customer.id);
    AfxMessageBox(L"数据库异常");
    return 0;
  }
  return 1;
}

DWORD CDlgEditCustomer::RegisterMember() {
  CMyUIManager* ui = Ui();
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CString error;
  const DWORD ret =
      CCustomerSyncManager::AddCustomer(tillsession::User().id, m_customer.id, 0, error, &notify);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgEditCustomer::RegisterMember", L"add customer fail:ret=%d,cid=%u,error=%s",
           static_cast<int>(ret), m_customer.id, error.GetString());
    if (ui != nullptr) ui->ShowFloatMsg(L"注册会员失败", TRUE, TRUE);
    return ret;
  }
  m_bRegistering = TRUE;
  if (ui != nullptr) ui->ShowFloatMsg(L"正在注册会员，请稍后...", FALSE, FALSE);
  return ret;
}

void CDlgEditCustomer::OnOK() {
  // One registration at a time: its answer decides whether the dialog ends.
  if (m_bRegistering) return;
  if (SaveMember() && m_bNew) RegisterMember();
}

void CDlgEditCustomer::OnCancel() {
  if (m_bNew && m_customer.id != 0) {
    CDataManager* data = CDataManager::GetInstance();
    CCustomer stored;
    stored.id = m_customer.id;
    stored.m_ullWhere = CustomerCol::id;
    const DWORD ret = data != nullptr ? data->DeleteCustomer(stored) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK)
      UI_LOG('e', kTag, "CDlgEditCustomer::OnCancel", L"fail delete customer:ret=%d,cid=%u",
             static_cast<int>(ret), m_customer.id);
  }
  // The waiting message has no end to wait for any more.
  if (m_bRegistering && Ui() != nullptr) Ui()->HideFloatMsg();
  CDialog::OnCancel();
}

LRESULT CDlgEditCustomer::OnKickIdle(WPARAM, LPARAM) {
  // Showing the dialog takes the focus it chose while hidden: an active
  // dialog without a focused control gets no keys (a card reader's code, Esc).
  HWND focus = ::GetFocus();
  if (::GetActiveWindow() == m_hWnd && (focus == nullptr || (focus != m_hWnd && !::IsChild(m_hWnd, focus))))
    if (HWND field = ::GetDlgItem(m_hWnd, ids::kEditName)) ::SetFocus(field);
  return 0;
}

LRESULT CDlgEditCustomer::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kAddTaskKind) return 0;
  auto* added = dynamic_cast<CAddCustomerTask*>(task);
  if (added == nullptr || m_customer.id == 0 || added->GetCustomer().id != m_customer.id) return 0;
  m_bRegistering = FALSE;
  UI_LOG('i', kTag, "CDlgEditCustomer::OnFileTaskNotify", L"add customer end:ret=%d,cid=%u",
         static_cast<int>(task->GetResult()), m_customer.id);
  CMyUIManager* ui = Ui();
  if (task->GetResult() != RESULT_OK) {
    CString text;
    text.Format(L"会员注册失败：%s", task->GetError().GetString());
    if (ui != nullptr) ui->ShowFloatMsg(text, TRUE, FALSE);
    return 0;
  }
  if (ui != nullptr) ui->ShowFloatMsg(L"会员注册成功", TRUE, FALSE);
  EndDialog(IDOK);
  return 0;
}
