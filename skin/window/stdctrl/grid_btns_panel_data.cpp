// The skin data of the host's grid button panel (draft: every operation does what the window data does).
#include "skin/window/stdctrl/grid_btns_panel_data.h"

#include <new>

// Gives the grid button panel its own window-data type and routes part lookup, skin set-up,
// painting, style changes and remaining messages to CQVSWndData. Return values and output
// parameters are the base's own, so callers see no difference from a plain window data object.
CQVSGridBbtnsPanelData::CQVSGridBbtnsPanelData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSGridBbtnsPanelData::~CQVSGridBbtnsPanelData() = default;

// Null means the allocation failed; a non-null object belongs to the caller, as no reference is
// kept here.
CQVSWndPxy* CQVSGridBbtnsPanelData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSGridBbtnsPanelData(set, hwnd, skinChildren);
}

// The return code is the base's, including for names it does not know.
int CQVSGridBbtnsPanelData::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  return CQVSWndData::GetPartRect(part, cookie, name, rect);
}

void CQVSGridBbtnsPanelData::OnInitSkin() { CQVSWndData::OnInitSkin(); }

BOOL CQVSGridBbtnsPanelData::OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnPaint(wParam, lParam, result);
}

BOOL CQVSGridBbtnsPanelData::OnStyleChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnStyleChanged(wParam, lParam, result);
}

BOOL CQVSGridBbtnsPanelData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSWndData::OnOtherMessage(message, wParam, lParam, result);
}

void CQVSGridBbtnsPanelData::AddPanelButton(const tagQVSGRIDBTNITEM* /*item*/) {}
