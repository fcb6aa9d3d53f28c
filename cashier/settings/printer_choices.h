// The choices the print pages offer: the system's printers and the standard
// paper sizes, filled into combo boxes.
#pragma once

#include "platform/afx/afxwin.h"

class CComboBox;

// Adds the local and connected printers in the system's order and selects
// the last one named lpszSelect (without case), else the first. FALSE (the
// combo left empty) when the printers cannot be listed.
BOOL PelkFillPrinterCombo(CComboBox& combo, LPCWSTR lpszSelect);
// The selected entry's text; FALSE (text untouched) when none is selected.
BOOL PelkComboSelectedText(CComboBox& combo, CString& text);
// Adds every named row of garStandardPageSize and selects the row of the
// paper code, else the first.
void PelkFillPaperCombo(CComboBox& combo, int nPaperCode);
// The paper code of the selected row; FALSE (code untouched) when none is selected.
BOOL PelkSelectedPaperCode(CComboBox& combo, int& nPaperCode);
