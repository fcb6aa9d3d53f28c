// The skin data of standard edits (draft: every operation does what the window data does).
#include "skin/window/stdctrl/std_ctrl_data.h"

#include <new>

// Gives an edit control its own window-data type whose overrides hand their arguments to
// CQVSWndData. Skin set-up, property changes and window messages all take this path, so a change
// in the base's handling shows up in edits too.
CQVSEditData::CQVSEditData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSEditData::~CQVSEditData() = default;

// The nothrow form reports exhausted memory as null instead of an exception, so the result needs a
// test before use.
CQVSWndPxy* CQVSEditData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSEditData(set, hwnd, skinChildren);
}

void CQVSEditData::OnInitSkin() { CQVSWndData::OnInitSkin(); }

int CQVSEditData::SetSkinProp(const wchar_t* name, const wchar_t* value) {
  return CQVSWndData::SetSkinProp(name, value);
}

BOOL CQVSEditData::OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnEraseBkgnd(wParam, lParam, result);
}

BOOL CQVSEditData::OnKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnKeyDown(wParam, lParam, result);
}

BOOL CQVSEditData::OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnPaint(wParam, lParam, result);
}

BOOL CQVSEditData::OnCtlColor(CQVSWndData* parent, UINT message, HDC dc, HWND child, LRESULT* brush) {
  return CQVSWndData::OnCtlColor(parent, message, dc, child, brush);
}

BOOL CQVSEditData::OnSetText(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnSetText(wParam, lParam, result);
}

// The message number is passed along with its parameters because this one handler serves several
// messages and the base must tell them apart.
BOOL CQVSEditData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnOtherMessage(message, wParam, lParam, result);
}
