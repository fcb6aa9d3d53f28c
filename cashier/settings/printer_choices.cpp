/*
 * Fills combo boxes with the system's printers and the standard paper sizes, and reads the user's
 * choice back. Printers are matched by name and read as text, while papers are matched by code
 * through the row number, so the paper combo has to keep the order of garStandardPageSize. The
 * fill functions add to what the combo holds, so it should start empty.
 */
#include "cashier/settings/printer_choices.h"

#include <vector>

#include "foundation/framework/log_manager.h"
#include "foundation/helpers/paper_sizes.h"
#include "platform/print/winspool.h"

BOOL PelkFillPrinterCombo(CComboBox& combo, LPCWSTR lpszSelect) {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0;
  DWORD count = 0;
  // The first call passes no buffer, to learn the size in needed; ERROR_INSUFFICIENT_BUFFER is its
  // expected answer and not a failure.
  if (!EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count) &&
      GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    __LogOutputA('e', L"PrinterChoices", nullptr, "PelkFillPrinterCombo", __LINE__,
                 L"enum printers fail:err=%u", static_cast<UINT>(GetLastError()));
    return FALSE;
  }
  // No bytes needed means no printers, which is success with nothing added.
  if (needed == 0) return TRUE;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count)) {
    __LogOutputA('e', L"PrinterChoices", nullptr, "PelkFillPrinterCombo", __LINE__,
                 L"enum printers fail:err=%u", static_cast<UINT>(GetLastError()));
    return FALSE;
  }
  // The names point into buffer, so it must outlive the loop.
  const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  int selected = -1;
  for (DWORD i = 0; i < count; ++i) {
    if (printers[i].pPrinterName == nullptr) continue;
    const int index = combo.AddString(printers[i].pPrinterName);
    if (index >= 0 && lpszSelect != nullptr && _wcsicmp(printers[i].pPrinterName, lpszSelect) == 0)
      selected = index;
  }
  if (combo.GetCount() > 0) combo.SetCurSel(selected >= 0 ? selected : 0);
  return TRUE;
}

BOOL PelkComboSelectedText(CComboBox& combo, CString& text) {
  const int index = combo.GetCurSel();
  if (index < 0) return FALSE;
  combo.GetLBText(index, text);
  return TRUE;
}

void PelkFillPaperCombo(CComboBox& combo, int nPaperCode) {
  int selected = 0;
  for (int i = 0; garStandardPageSize[i].lpszName != nullptr; ++i) {
    combo.AddString(garStandardPageSize[i].lpszName);
    if (garStandardPageSize[i].nPaperCode == nPaperCode) selected = i;
  }
  if (combo.GetCount() > 0) combo.SetCurSel(selected);
}

BOOL PelkSelectedPaperCode(CComboBox& combo, int& nPaperCode) {
  const int index = combo.GetCurSel();
  if (index < 0) return FALSE;
  // The selected position is the table row, so position 2 yields garStandardPageSize[2]; stopping
  // at the null name keeps a larger position from reading past the table.
  for (int i = 0; garStandardPageSize[i].lpszName != nullptr; ++i) {
    if (i == index) {
      nPaperCode = garStandardPageSize[i].nPaperCode;
      return TRUE;
    }
  }
  return FALSE;
}
