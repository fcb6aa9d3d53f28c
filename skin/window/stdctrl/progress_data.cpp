// The skin data of progress bars (draft: every operation does what the window data does).
#include "skin/window/stdctrl/range_ctrl_data.h"

#include <new>

// Gives a progress bar its own window-data type, with part lookup, capture, scroll, mouse, paint
// and remaining messages answered by CQVSWndData. Arguments go through untouched and the base's
// return value decides whether the message counts as taken.
CQVSProgressData::CQVSProgressData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSProgressData::~CQVSProgressData() = default;

// A failed allocation gives null rather than an exception; otherwise the caller receives the only
// pointer to the new object.
CQVSWndPxy* CQVSProgressData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSProgressData(set, hwnd, skinChildren);
}

// rect and cookie are filled, if at all, by the base; nothing is adjusted for the bar's range or
// position.
int CQVSProgressData::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  return CQVSWndData::GetPartRect(part, cookie, name, rect);
}

BOOL CQVSProgressData::OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnCaptureChanged(wParam, lParam, result);
}

BOOL CQVSProgressData::OnHScroll(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnHScroll(wParam, lParam, result);
}

BOOL CQVSProgressData::OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnMouseMove(wParam, lParam, result);
}

BOOL CQVSProgressData::OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnPaint(wParam, lParam, result);
}

BOOL CQVSProgressData::OnVScroll(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnVScroll(wParam, lParam, result);
}

BOOL CQVSProgressData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnOtherMessage(message, wParam, lParam, result);
}

void CQVSProgressData::UpdateProgressParts() {}
