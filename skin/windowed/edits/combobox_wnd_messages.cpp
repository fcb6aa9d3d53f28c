// The combo-box messages (CB_*) the combo box answers, most of them through
// its drop-down list, and selecting by index and by text.
#include "skin/toolkit/qv_string.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/edits/combobox_wnd.h"
#include "skin/windowed/edits/combobox_wnd_edit.h"
#include "skin/windowed/edits/combobox_wnd_list.h"

namespace {

// The CB_* messages that are the list's LB_* ones, index in wParam and
// argument in lParam alike.
struct ListMessage {
  UINT combo;
  UINT list;
};

// Both parameters and the answer pass through unchanged; that works because LB_ERR and CB_ERR are
// both -1, so a failure in the list reads as a failure of the combo box.
constexpr ListMessage kListMessages[] = {
    {CB_ADDSTRING, LB_ADDSTRING},   {CB_INSERTSTRING, LB_INSERTSTRING}, {CB_DELETESTRING, LB_DELETESTRING},
    {CB_GETCOUNT, LB_GETCOUNT},     {CB_GETCURSEL, LB_GETCURSEL},       {CB_FINDSTRING, LB_FINDSTRING},
    {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT}, {CB_GETLBTEXT, LB_GETTEXT}, {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
    {CB_GETTOPINDEX, LB_GETTOPINDEX},
};

// The messages answered with 0 and nothing done.
constexpr UINT kIgnored[] = {
    CB_LIMITTEXT,       CB_GETEDITSEL,         CB_SETEDITSEL,          CB_SHOWDROPDOWN,  CB_GETDROPPEDCONTROLRECT,
    CB_SETITEMHEIGHT,   CB_SETEXTENDEDUI,      CB_GETEXTENDEDUI,       CB_GETDROPPEDSTATE, CB_SETLOCALE,
    CB_GETLOCALE,       CB_SETTOPINDEX,        CB_GETHORIZONTALEXTENT, CB_SETHORIZONTALEXTENT, CB_GETDROPPEDWIDTH,
    CB_SETDROPPEDWIDTH, CB_GETCOMBOBOXINFO,    CB_SETMINVISIBLE,       CB_GETMINVISIBLE, CB_SETCUEBANNER,
};

// The messages that need the list besides the LB_* ones.
constexpr UINT kOwnListMessages[] = {CB_RESETCONTENT, CB_SETCURSEL,    CB_SELECTSTRING,
                                     CB_GETITEMDATA,  CB_SETITEMDATA,  CB_GETITEMHEIGHT};

template <size_t N>
bool Listed(const UINT (&table)[N], UINT message) {
  for (UINT m : table)
    if (m == message) return true;
  return false;
}

// Null means the message has no LB_* twin.
const ListMessage* ListMessageOf(UINT message) {
  for (const ListMessage& m : kListMessages)
    if (m.combo == message) return &m;
  return nullptr;
}

}  // namespace

// The order of the tests matters: text messages go to the edit first, then the ignored ones, then
// whatever neither table of list messages names goes to the base. Without an edit, WM_GETTEXT and
// WM_GETTEXTLENGTH reach the base too.
BOOL CQVSComboBox::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT answer = 0;
  if ((message == WM_GETTEXT || message == WM_GETTEXTLENGTH) && m_pEdit != nullptr) {
    answer = SendMessageW(m_pEdit->GetHwnd(), message, wParam, lParam);
  } else if (Listed(kIgnored, message)) {
    // Tested before the list is looked at, so these answer 0 even when there is no list, where the
    // list messages answer CB_ERR.
    answer = 0;
  } else if (ListMessageOf(message) == nullptr && !Listed(kOwnListMessages, message)) {
    return CQVSCtrlBase::ProcessMessage(message, wParam, lParam, result);
  } else if (m_pList == nullptr || m_pList->GetHwnd() == nullptr) {
    // Without a list there is nothing to read or change.
    answer = CB_ERR;
  } else if (!OnListMessage(message, wParam, lParam, &answer)) {
    // The lookup cannot be null here: a message without an LB_* twin gets this far only from
    // kOwnListMessages, and OnListMessage has a case for each of those. A message added to that
    // table needs its case there as well.
    answer = SendMessageW(m_pList->GetHwnd(), ListMessageOf(message)->list, wParam, lParam);
  }
  if (result != nullptr) *result = answer;
  return TRUE;
}

// Requires a list, which ProcessMessage has checked. FALSE leaves the answer unset and tells the
// caller to forward the message to the list's window.
BOOL CQVSComboBox::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer) {
  // The cast turns a wParam of -1 back into a negative index, which CB_SETCURSEL and
  // CB_SELECTSTRING can both receive.
  const int index = static_cast<int>(wParam);
  const int count = m_pList->GetItemCount();
  switch (message) {
    case CB_RESETCONTENT:
      if (m_pEdit != nullptr) m_pEdit->SetText(L"", FALSE);
      m_pList->DeleteAllItems();
      *answer = 0;
      return TRUE;
    case CB_SETCURSEL: *answer = CBSetCurSel(index); return TRUE;
    case CB_SELECTSTRING: *answer = CBSelectString(reinterpret_cast<const wchar_t*>(lParam), index); return TRUE;
    case CB_GETITEMDATA:
      *answer = index >= 0 && index < count ? static_cast<LRESULT>(m_pList->GetItemDataAt(index)) : CB_ERR;
      return TRUE;
    case CB_SETITEMDATA:
      *answer = index >= 0 && index < count ? m_pList->SetItemDataAt(index, static_cast<DWORD_PTR>(lParam)) : CB_ERR;
      return TRUE;
    // With 3 items, 0 to 3 are accepted and 4 gives CB_ERR, while the item data messages already
    // refuse 3.
    case CB_GETITEMHEIGHT:
      // One past the last item is a place, of no height.
      *answer = index >= 0 && index <= count ? m_pList->GetItemHeightAt(index) : CB_ERR;
      return TRUE;
    default: return FALSE;
  }
}

// --- selecting ---

LRESULT CQVSComboBox::CBSetCurSel(int index) {
  // An index outside the list, -1 included, empties the combo box's text and answers CB_ERR.
  if (m_pList == nullptr || index < 0 || index >= m_pList->GetItemCount()) {
    SetWindowTextW(m_hWnd, L"");
    return CB_ERR;
  }
  // The list must select first, because TakeSelectedText reads the selection back from it.
  const LRESULT answer = SendMessageW(m_pList->GetHwnd(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (answer == 0) TakeSelectedText();
  return answer;
}

// Every item contains the empty string, so an empty text is refused before the search.
LRESULT CQVSComboBox::CBSelectString(const wchar_t* text, int start) {
  if (m_pList == nullptr || text == nullptr || *text == L'\0') return CB_ERR;
  const int found = m_pList->SelectString(text, start);
  if (found < 0) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSComboBox::CBSelectString", __LINE__, L"string not find:%s", text);
    return CB_ERR;
  }
  SetWindowTextW(m_hWnd, text);
  return found;
}

// With no list, or no item at the selected index, the text stays empty and the combo box's window
// text is cleared.
void CQVSComboBox::TakeSelectedText() {
  CQVString text;
  if (CQVSListItemLink* selected = m_pList != nullptr ? m_pList->Items().ItemOf(m_pList->GetSelected()) : nullptr)
    CQVSItemListCore::TextOf(selected, &text);
  SetWindowTextW(m_hWnd, text.GetString());
}
