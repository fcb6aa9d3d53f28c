// The skin data of track bars (draft: every operation does what the window data does).
#include "skin/window/stdctrl/range_ctrl_data.h"

#include <new>

// Gives a track bar its own window-data type and sends skin set-up, part lookup, capture, scroll,
// mouse, paint and remaining messages on to CQVSWndData. The base sets result and the BOOL answer,
// so the handlers here hold no tracking state between a mouse move and a capture change.
CQVSSliderData::CQVSSliderData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSSliderData::~CQVSSliderData() = default;

// Null when memory runs out, so test before use; the new object is the caller's to free.
CQVSWndPxy* CQVSSliderData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSSliderData(set, hwnd, skinChildren);
}

// No thumb or channel offset is applied here: the rectangle is exactly what the base computes.
int CQVSSliderData::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  return CQVSWndData::GetPartRect(part, cookie, name, rect);
}

void CQVSSliderData::OnInitSkin() { CQVSWndData::OnInitSkin(); }

BOOL CQVSSliderData::OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnCaptureChanged(wParam, lParam, result);
}

BOOL CQVSSliderData::OnHScroll(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnHScroll(wParam, lParam, result);
}

BOOL CQVSSliderData::OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnMouseMove(wParam, lParam, result);
}

BOOL CQVSSliderData::OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnPaint(wParam, lParam, result);
}

BOOL CQVSSliderData::OnVScroll(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnVScroll(wParam, lParam, result);
}

BOOL CQVSSliderData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnOtherMessage(message, wParam, lParam, result);
}

void CQVSSliderData::UpdateSliderParts() {}
