// The combo-box exports: a host adds, inserts and deletes the texts of the
// drop-down list, reads and writes their data and selects one by index. A
// handle that names no live combo box answers 18 where the export answers a
// code, and the export's own "none" (-1, all ones for data, null) where it
// answers an index, a value or a handle.
#pragma once

#include "platform/gdi/gdi.h"

// The new item's index, -1 when it cannot be added.
int qvsComboAddString(void* control, const wchar_t* text);
int qvsComboInsertString(void* control, int index, const wchar_t* text);
// 15 when the list refuses.
int qvsComboDeleteString(void* control, int index);
// All ones for an index out of range.
DWORD_PTR qvsComboGetItemData(void* control, int index);
// 15 for an index out of range.
int qvsComboSetItemData(void* control, int index, DWORD_PTR data);
// -1 when nothing is selected.
int qvsComboGetCurSel(void* control);
// 15 when the combo box refuses the index.
int qvsComboSetCurSel(void* control, int index);
// The drop-down list's control handle, for the list-box exports.
void* qvsComboGetListBox(void* control);
