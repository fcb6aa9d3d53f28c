/*
 * Loads a bill's print choices into the page and stores them again on apply. They live in three
 * places: the automatic-print switch in the configuration, the layout in a print template row, and
 * the custom flag in the cashier record. OnInitDialog skins the window before Load fills the
 * controls; OnApply reads them back, writes the first two itself and only marks the third for the
 * settings window to save. Virtual getters supply the keys, so a derived page can run the same
 * code on other rows.
 */
#include "cashier/settings/dlg_order_bill_print_set.h"

#include "cashier/settings/printer_choices.h"
#include "cashier/settings/settings_log.h"
#include "cashier/skin_ids/dlg_order_bill_print_set_ids.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_order_bill_print_set;

namespace {
constexpr wchar_t kTag[] = L"CDlgOrderBillPrintSet";
}  // namespace

IMPLEMENT_DYNCREATE(CDlgOrderBillPrintSet, CCashierSettingPage)

BEGIN_MESSAGE_MAP(CDlgOrderBillPrintSet, CCashierSettingPage)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CDlgOrderBillPrintSet::CDlgOrderBillPrintSet() : CCashierSettingPage(IDD, nullptr) {}

int CDlgOrderBillPrintSet::AutoPrintRow() const { return INI_PRINT_AUTO_PRINT_BILL; }

UINT* CDlgOrderBillPrintSet::CustomFlagOf(CCashier& cashier) const { return &cashier.cCustomBillPrint; }

// Must name the column of the field CustomFlagOf returns: OnApply writes the one and marks the
// other, so a mismatch would leave the changed flag out of the save.
ULONGLONG CDlgOrderBillPrintSet::CustomFlagColumn() const { return CashierCol::cCustomBillPrint; }

UINT CDlgOrderBillPrintSet::TemplateIdOf(const CCashier& cashier) const {
  return cashier.cPrintBillTemplateId;
}

// Serves both ways: Load pushes the members out, OnApply pulls the controls in. Printer and paper
// are bound here as controls only; their values go through the combo helpers in Load and OnApply.
void CDlgOrderBillPrintSet::DoDataExchange(CDataExchange* pDX) {
  CCashierSettingPage::DoDataExchange(pDX);
  // The skin makes the controls, and it comes after the base initialisation.
  if (!m_bSkinned) return;
  DDX_Control(pDX, ids::kComboPrinter, m_comboPrinter);
  DDX_Control(pDX, ids::kComboPaper, m_comboPaper);
  DDX_Check(pDX, ids::kCheckAutoPrint, m_bAutoPrint);
  DDX_Check(pDX, ids::kCheckCustomTemplate, m_bCustom);
  DDX_Check(pDX, ids::kCheckCustomPage, m_template.ptIsCustomPage);
  DDX_Text(pDX, ids::kEditPageWidth, m_template.ptPageWidth);
  DDX_Text(pDX, ids::kEditPageHeight, m_template.ptPageHeight);
  if (HasFontControls()) {
    DDX_Text(pDX, ids::kEditFontFace, m_template.ptFontFace);
    DDX_Text(pDX, ids::kEditFontSize, m_template.ptFontSize);
  }
  DDX_Text(pDX, ids::kEditPageSpace, m_template.ptPageSpace);
  DDX_Text(pDX, ids::kEditRowSpace, m_template.ptRowSpace);
  DDX_Text(pDX, ids::kEditColumnSpace, m_template.ptColumnSpace);
  DDX_Text(pDX, ids::kEditBarcodePen, m_template.ptBarcodePen);
  DDX_Text(pDX, ids::kEditDescription, m_template.ptDescription);
  DDX_Text(pDX, ids::kEditTemplate, m_template.ptTemplate);
}

BOOL CDlgOrderBillPrintSet::OnInitDialog() {
  CCashierSettingPage::OnInitDialog();
  SkinPage(ids::kWindow);
  // Has to be set before Load, whose UpdateData would otherwise stop at the guard in
  // DoDataExchange and leave the combos unbound.
  m_bSkinned = TRUE;
  Load();
  return TRUE;
}

void CDlgOrderBillPrintSet::Load() {
  const char* const fn = "CDlgOrderBillPrintSet::Load";
  CConfigManager* config = CConfigManager::GetInstance();
  m_bAutoPrint = config != nullptr && config->GetBool(AutoPrintRow());
  if (CCashier* cashier = GetCashier()) {
    m_bCustom = *CustomFlagOf(*cashier) != 0;
    m_nTemplateId = TemplateIdOf(*cashier);
  }
  m_template = CPrintTemplate();
  // Id 0 stands for no template: the page then shows a default record, and OnApply skips the
  // template write.
  if (m_nTemplateId != 0) {
    CDataManager* data = CDataManager::GetInstance();
    m_template.id = m_nTemplateId;
    m_template.m_ullMask = PrintTemplateCol::kAll;
    m_template.m_ullWhere = PrintTemplateCol::id;
    const DWORD ret = data != nullptr ? data->GetPrintTemplate(m_template) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK) {
      // A template not read shows the fresh one's values; a missing row is no fault.
      if (ret != RESULT_NOT_EXIST)
        SETTINGS_LOG('e', kTag, fn, L"get print template fail:ret=%d,id=%u", static_cast<int>(ret),
                     m_nTemplateId);
      m_template = CPrintTemplate();
      m_template.id = m_nTemplateId;
    }
  }
  UpdateData(FALSE);  // binds the combos first
  m_comboPrinter.ResetContent();
  PelkFillPrinterCombo(m_comboPrinter, m_template.ptPrinter);
  m_comboPaper.ResetContent();
  PelkFillPaperCombo(m_comboPaper, m_template.ptPageSize);
}

LRESULT CDlgOrderBillPrintSet::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// A new field takes both an exchange line in DoDataExchange and its column here; without the
// column the edit would be accepted but not stored. The set has 11 columns, or 13 with the two
// font ones.
ULONGLONG CDlgOrderBillPrintSet::EditedColumns() const {
  // Only what the page shows: a template read badly must not take the fresh
  // record's name, GUID or type over the stored ones.
  namespace col = PrintTemplateCol;
  ULONGLONG columns = col::ptPrinter | col::ptPageSize | col::ptIsCustomPage | col::ptPageWidth |
                      col::ptPageHeight | col::ptPageSpace | col::ptRowSpace | col::ptColumnSpace |
                      col::ptBarcodePen | col::ptDescription | col::ptTemplate;
  if (HasFontControls()) columns |= col::ptFontFace | col::ptFontSize;
  return columns;
}

// Stores in the order configuration, template, cashier flag, and returns FALSE at the first
// failure, which makes the settings window bring this page forward and stop. When the template
// write fails, the automatic-print switch is already saved.
int CDlgOrderBillPrintSet::OnApply() {
  const char* const fn = "CDlgOrderBillPrintSet::OnApply";
  CCashier* cashier = GetCashier();
  if (cashier == nullptr || !UpdateData(TRUE)) return FALSE;
  CConfigManager* config = CConfigManager::GetInstance();
  DWORD ret =
      config != nullptr ? config->SetBool(AutoPrintRow(), m_bAutoPrint ? 1 : 0) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SETTINGS_LOG('e', kTag, fn, L"save auto print fail:ret=%d,row=%d", static_cast<int>(ret), AutoPrintRow());
    MessageBox(L"设置保存失败！");
    return FALSE;
  }
  // No printer installed (or none chosen): the template keeps the one it names.
  PelkComboSelectedText(m_comboPrinter, m_template.ptPrinter);
  PelkSelectedPaperCode(m_comboPaper, m_template.ptPageSize);
  if (m_nTemplateId != 0) {
    CDataManager* data = CDataManager::GetInstance();
    m_template.id = m_nTemplateId;
    m_template.m_ullMask = EditedColumns();
    m_template.m_ullWhere = PrintTemplateCol::id;
    ret = data != nullptr ? data->SetPrintTemplate(m_template) : RESULT_INTERNAL_ERROR;
    // A missing row is only logged and the flow goes on, so the custom flag below is still marked.
    if (ret == RESULT_NOT_EXIST) {
      // The cashier names a template this till does not hold: there is nothing to write.
      SETTINGS_LOG('w', kTag, fn, L"print template not stored here:id=%u", m_nTemplateId);
    } else if (ret != RESULT_OK) {
      SETTINGS_LOG('e', kTag, fn, L"save print template fail:ret=%d,id=%u", static_cast<int>(ret),
                   m_nTemplateId);
      CString text;
      text.Format(L"小票模板保存失败(%u)！", static_cast<UINT>(ret));
      MessageBox(text);
      return FALSE;
    }
  }
  *CustomFlagOf(*cashier) = m_bCustom ? 1 : 0;
  // Added with OR since the record is shared with the other pages. CDlgSet::Apply clears the mask
  // before asking the pages and writes the row once after them; the column is marked even when the
  // flag has not changed.
  cashier->m_ullMask |= CustomFlagColumn();
  return TRUE;
}
