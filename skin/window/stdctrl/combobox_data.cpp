// The skin data of standard combo boxes (draft: every operation does what the window data does).
#include "skin/window/stdctrl/std_ctrl_data.h"

#include <new>

// Gives a combo box its own window-data type while the base class carries out the work. Part
// lookup, state bits, child skinning, focus, position and remaining messages are passed on
// unchanged, and the base's answers go back to the caller. The type adds no state of its own here.
CQVSComboboxData::CQVSComboboxData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSComboboxData::~CQVSComboboxData() = default;

// Null on a failed allocation; otherwise a raw pointer that the caller takes over.
CQVSWndPxy* CQVSComboboxData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSComboboxData(set, hwnd, skinChildren);
}

// part and cookie travel as pointers, so whatever the base stores through them reaches the caller
// directly.
int CQVSComboboxData::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  return CQVSWndData::GetPartRect(part, cookie, name, rect);
}

void CQVSComboboxData::GetPxyStateBits(DWORD* bits) { CQVSWndData::GetPxyStateBits(bits); }

void CQVSComboboxData::SkinChildWindows() { CQVSWndData::SkinChildWindows(); }

BOOL CQVSComboboxData::OnKillFocus(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnKillFocus(wParam, lParam, result);
}

BOOL CQVSComboboxData::OnSetFocus(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnSetFocus(wParam, lParam, result);
}

BOOL CQVSComboboxData::OnWindowPosChanging(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnWindowPosChanging(wParam, lParam, result);
}

BOOL CQVSComboboxData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnOtherMessage(message, wParam, lParam, result);
}
