// The skin data of list boxes and of combo boxes' drop-down lists (draft: every operation does what the
// window data does).
#include "skin/window/stdctrl/std_ctrl_data.h"

#include <new>

// Serves two kinds of list with one class: plain list boxes and the drop-down lists of combo
// boxes. The two factories differ only in the flag they pass, which the constructor stores in
// m_bComboList. The message handlers go to CQVSWndData for both kinds without looking at that
// flag.
CQVSListBoxData::CQVSListBoxData(CQVSSet* set, HWND hwnd, BOOL skinChildren, BOOL comboList)
    : CQVSWndData(set, hwnd, skinChildren), m_bComboList(comboList) {}

CQVSListBoxData::~CQVSListBoxData() = default;

// Takes the same parameters as CreateComboList, so the kind of list is chosen by picking the
// factory. Null when memory runs out.
CQVSWndPxy* CQVSListBoxData::CreateList(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSListBoxData(set, hwnd, skinChildren, FALSE);
}

// TRUE marks the object as a combo box's list from construction on; null on a failed allocation,
// as in CreateList.
CQVSWndPxy* CQVSListBoxData::CreateComboList(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSListBoxData(set, hwnd, skinChildren, TRUE);
}

int CQVSListBoxData::LoadSkinCtrl(CQVSObject* skinCtrl) { return CQVSWndData::LoadSkinCtrl(skinCtrl); }

BOOL CQVSListBoxData::OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnEraseBkgnd(wParam, lParam, result);
}

BOOL CQVSListBoxData::OnKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnKeyDown(wParam, lParam, result);
}

BOOL CQVSListBoxData::OnNcPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnNcPaint(wParam, lParam, result);
}

BOOL CQVSListBoxData::OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnPaint(wParam, lParam, result);
}

BOOL CQVSListBoxData::OnCtlColor(CQVSWndData* parent, UINT message, HDC dc, HWND child, LRESULT* brush) {
  return CQVSWndData::OnCtlColor(parent, message, dc, child, brush);
}

BOOL CQVSListBoxData::OnShowWindow(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnShowWindow(wParam, lParam, result);
}
