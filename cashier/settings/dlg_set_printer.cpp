/*
 * Loads one printer record by id, lets the user pick a system printer for it, and stores just the
 * device name. The caller puts the id into GetPrinter() before the dialog runs; OnInitDialog reads
 * the record and fills the combo, and OnOK writes the choice back. Both work on m_printer, which
 * the caller can read afterwards.
 */
#include "cashier/settings/dlg_set_printer.h"

#include "cashier/base/till_skin.h"
#include "cashier/settings/printer_choices.h"
#include "cashier/settings/settings_log.h"
#include "cashier/skin_ids/dlg_set_printer_ids.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_set_printer;

namespace {
constexpr wchar_t kTag[] = L"CDlgSetPrinter";
}  // namespace

BEGIN_MESSAGE_MAP(CDlgSetPrinter, CDialog)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CDlgSetPrinter::CDlgSetPrinter(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDlgSetPrinter::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, ids::kComboDevice, m_comboDevice);
}

BOOL CDlgSetPrinter::OnInitDialog() {
  // Skinning comes before the base call, whose data exchange attaches m_comboDevice to a control
  // that must exist by then.
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 1, 0);
  CDialog::OnInitDialog();
  CDataManager* data = CDataManager::GetInstance();
  m_printer.m_ullMask = PelkPrinterCol::kAll;
  m_printer.m_ullWhere = PelkPrinterCol::id;
  const DWORD ret = data != nullptr ? data->GetPelkPrinter(m_printer) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SETTINGS_LOG('e', kTag, "CDlgSetPrinter::OnInitDialog", L"get printer fail:ret=%d,id=%u",
                 static_cast<int>(ret), m_printer.id);
    MessageBox(L"打印设备查询失败！");
    // Without the record there is nothing to edit, so the modal call ends with IDCANCEL.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  PelkFillPrinterCombo(m_comboDevice, m_printer.pDeviceName);
  CString title;
  title.Format(L"打印设备设置 - %s", m_printer.pName.GetString());
  SetWindowText(title);
  return TRUE;
}

LRESULT CDlgSetPrinter::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

void CDlgSetPrinter::OnOK() {
  // No printer to choose: the record keeps the device it names.
  PelkComboSelectedText(m_comboDevice, m_printer.pDeviceName);
  if (m_printer.id != 0) {
    CDataManager* data = CDataManager::GetInstance();
    // A separate record with a one-column mask keeps the write to the device name, so the
    // printer's other stored columns stay as they are.
    CPelkPrinter change;
    change.id = m_printer.id;
    change.pDeviceName = m_printer.pDeviceName;
    change.m_ullMask = PelkPrinterCol::pDeviceName;
    change.m_ullWhere = PelkPrinterCol::id;
    const DWORD ret = data != nullptr ? data->SetPelkPrinter(change) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK) {
      SETTINGS_LOG('e', kTag, "CDlgSetPrinter::OnOK", L"save printer fail:ret=%d,id=%u",
                   static_cast<int>(ret), m_printer.id);
      CString text;
      text.Format(L"打印设备保存失败(%u)！", static_cast<UINT>(ret));
      MessageBox(text);
      // The dialog stays open, so the user can choose again or cancel.
      return;
    }
  }
  EndDialog(IDOK);
}
