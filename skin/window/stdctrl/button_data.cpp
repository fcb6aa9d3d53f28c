// The skin data of standard buttons (draft: every operation does what the window data does).
#include "skin/window/stdctrl/std_ctrl_data.h"

#include <new>

// Stands between a skinned button window and CQVSWndData: state bits, erase, paint and remaining
// messages go to the base with their arguments unchanged. The base's BOOL comes back as the
// answer, and the base alone fills result.
CQVSButtonData::CQVSButtonData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSButtonData::~CQVSButtonData() = default;

// Answers null when memory runs out; nothing here keeps the pointer, so the caller must test and
// own it.
CQVSWndPxy* CQVSButtonData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSButtonData(set, hwnd, skinChildren);
}

void CQVSButtonData::GetPxyStateBits(DWORD* bits) { CQVSWndData::GetPxyStateBits(bits); }

BOOL CQVSButtonData::OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnEraseBkgnd(wParam, lParam, result);
}

BOOL CQVSButtonData::OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnPaint(wParam, lParam, result);
}

BOOL CQVSButtonData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnOtherMessage(message, wParam, lParam, result);
}
