// PLACEHOLDER: replaced by the wizard's implementation.
#include "cashier/wizard/dlg_init_wizard.h"

BEGIN_MESSAGE_MAP(CDlgInitWizard, CDialogEx)
END_MESSAGE_MAP()

CDlgInitWizard::CDlgInitWizard(DWORD dwStepMask, CWnd* pParent)
    : CDialogEx(IDD, pParent), m_dwStepMask(dwStepMask) {}
CDlgInitWizard::~CDlgInitWizard() = default;
void CDlgInitWizard::OnStartSync(int, int) {}
void CDlgInitWizard::OnWaitRetry(DWORD, int, int) {}
void CDlgInitWizard::OnEndSync(DWORD) {}
BOOL CDlgInitWizard::OnInitDialog() { return CDialogEx::OnInitDialog(); }
void CDlgInitWizard::DoDataExchange(CDataExchange* pDX) { CDialogEx::DoDataExchange(pDX); }
void CDlgInitWizard::OnOK() {}
void CDlgInitWizard::OnDestroy() {}
LRESULT CDlgInitWizard::OnKickIdle(WPARAM, LPARAM) { return 0; }
LRESULT CDlgInitWizard::OnFileTaskNotify(WPARAM, LPARAM) { return 0; }
