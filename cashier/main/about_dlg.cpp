// The about box.
#include "cashier/base/till_skin.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/skin_ids/dlg_about_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "skin/api/qvs_api.h"

namespace about = cashier::skin_ids::dlg_about;

BEGIN_MESSAGE_MAP(CAboutDlg, CDialogEx)
ON_COMMAND(about::kCmdCheckUpdate, OnCheckUpdate)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialogEx(IDD) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The skin goes on first, since the calls below address elements of it by path.
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, about::kWindow, 0, 0);
  qvsSetElementText(m_hWnd, nullptr, about::kEdition, L"标准版", nullptr, 0);
  CString version;
  // The three numbers are joined with dots, giving "版本 5.1.262".
  version.Format(L"版本 %d.%d.%d", 5, 1, 262);
  qvsSetElementText(m_hWnd, nullptr, about::kVersion, version, nullptr, 0);
  return TRUE;
}

void CAboutDlg::OnCheckUpdate() {
  // The check element gives way to the status element before the check starts, and nothing in this
  // handler brings it back, so one opening of the box offers the check once.
  qvsSetElementVisible(m_hWnd, nullptr, about::kCheckUpdate, FALSE, nullptr, 0);
  qvsSetElementVisible(m_hWnd, nullptr, about::kUpdateStatus, TRUE, nullptr, 0);
  if (CMyUIManager* ui = CMyUIManager::GetInstance())
    ui->CheckUpdate(AboutCheckUpdateCallback, static_cast<CWnd*>(this));
}
