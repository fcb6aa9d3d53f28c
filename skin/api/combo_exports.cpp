// The combo-box exports: each turns the control handle into the live combo
// box and asks it with its own combo-box message answers (CB_*), so the
// exports and the messages behave alike.
#include "skin/api/combo_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/qvs_types.h"
#include "skin/windowed/edits/combobox_wnd.h"
#include "skin/windowed/edits/combobox_wnd_list.h"

namespace {

CQVSComboBox* Combo(void* control) { return QvsApiLiveCtrl<CQVSComboBox>(control); }

// The combo box's answer to a CB_* message; CB_ERR for a handle that names none.
LRESULT Ask(void* control, UINT message, WPARAM wParam, LPARAM lParam) {
  CQVSComboBox* combo = Combo(control);
  LRESULT answer = CB_ERR;
  if (combo != nullptr) combo->ProcessMessage(message, wParam, lParam, &answer);
  return answer;
}

// A code for a change the combo box answered: 18 without one, 15 when it refused.
int CodeOf(void* control, LRESULT answer) {
  if (Combo(control) == nullptr) return QVS_E_NOTFOUND;
  return answer < 0 ? QVS_E_CREATEFAILED : QVS_OK;
}

WPARAM IndexParam(int index) { return static_cast<WPARAM>(index); }

}  // namespace

int qvsComboAddString(void* control, const wchar_t* text) {
  return static_cast<int>(Ask(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int qvsComboInsertString(void* control, int index, const wchar_t* text) {
  return static_cast<int>(Ask(control, CB_INSERTSTRING, IndexParam(index), reinterpret_cast<LPARAM>(text)));
}

int qvsComboDeleteString(void* control, int index) {
  return CodeOf(control, Ask(control, CB_DELETESTRING, IndexParam(index), 0));
}

DWORD_PTR qvsComboGetItemData(void* control, int index) {
  // CB_ERR for an index out of range: all ones.
  return static_cast<DWORD_PTR>(Ask(control, CB_GETITEMDATA, IndexParam(index), 0));
}

int qvsComboSetItemData(void* control, int index, DWORD_PTR data) {
  const LRESULT answer = Ask(control, CB_SETITEMDATA, IndexParam(index), static_cast<LPARAM>(data));
  // The list answers a code of its own: anything but 0 is a refusal.
  return CodeOf(control, answer != 0 ? CB_ERR : 0);
}

int qvsComboGetCurSel(void* control) {
  CQVSComboBox* combo = Combo(control);
  CQVSComboListBox* list = combo != nullptr ? combo->GetDropList() : nullptr;
  // The list renumbers its items when the selected one's index is not known.
  return list != nullptr ? list->GetItemIndex(list->GetSelected()) : -1;
}

int qvsComboSetCurSel(void* control, int index) {
  CQVSComboBox* combo = Combo(control);
  if (combo == nullptr) return QVS_E_NOTFOUND;
  return combo->CBSetCurSel(index) < 0 ? QVS_E_CREATEFAILED : QVS_OK;
}

void* qvsComboGetListBox(void* control) {
  CQVSComboBox* combo = Combo(control);
  return combo != nullptr && combo->GetDropList() != nullptr ? static_cast<CQVSWndPxy*>(combo->GetDropList())
                                                             : nullptr;
}
