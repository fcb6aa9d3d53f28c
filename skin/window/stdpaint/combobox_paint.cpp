// The skin data of standard combo boxes: the skin's "arrow" part, the dropped
// state as the skin's state bit, and the drop-down list skinned as a combo list.
#include <cwchar>
#include <memory>

#include "platform/ui/controls/combobox.h"
#include "platform/ui/window.h"
#include "skin/window/stdpaint/std_paint.h"
#include "skin/window/wnd_mang.h"

CQVSComboboxData::CQVSComboboxData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSComboboxData::~CQVSComboboxData() = default;

std::unique_ptr<CQVSWndPxy> CQVSComboboxData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSComboboxData>(set, hwnd, skinChildren);
}

int CQVSComboboxData::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  if (!name || _wcsicmp(name, L"arrow") != 0) return CQVSWndData::GetPartRect(part, cookie, name, rect);
  if (!rect) return QVS_OK;
  GetContentSkinRect(rect);
  rect->left = rect->right - g_nQvsVScrollWidth;
  return QVS_OK;
}

void CQVSComboboxData::GetPxyStateBits(DWORD* bits) {
  if (bits && SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0) *bits |= 0x100;
}

void CQVSComboboxData::SkinChildWindows() {
  CQVSWndData::SkinChildWindows();
  if (!(m_dwFlags & QVS_PXYF_AUTOSKIN)) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(m_hWnd, &info) || !info.hwndList) return;
  HWND list = info.hwndList;
  SetPropW(list, QVS_PROP_OWNERCOMBOBOX, m_hWnd);
  if (GetPropW(list, QVS_PROP_SKINED) || GetPropW(list, QVS_PROP_NOSKIN) == reinterpret_cast<HANDLE>(1))
    return;
  // The list is a popup owned by the dialog, not a child of the combo box,
  // and its skin window is a list box's: it is skinned as a combo list by
  // type, as the child enumeration would neither reach nor type it so.
  CQVSWndPxy* control = nullptr;
  g_qvsWndMang.__SkinWindow(m_pSet, list, nullptr, nullptr, QVS_TYPE_COMBOLISTBOX, nullptr, TRUE, FALSE,
                            nullptr, &control);
}

BOOL CQVSComboboxData::OnKillFocus(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = CallOldWndProcThenRedraw(WM_KILLFOCUS, wParam, lParam);
  return TRUE;
}

BOOL CQVSComboboxData::OnSetFocus(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = CallOldWndProcThenRedraw(WM_SETFOCUS, wParam, lParam);
  return TRUE;
}

BOOL CQVSComboboxData::OnWindowPosChanging(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = CallOldWndProcThenRedraw(WM_WINDOWPOSCHANGING, wParam, lParam);
  return TRUE;
}

BOOL CQVSComboboxData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != CB_SHOWDROPDOWN) return FALSE;
  *result = CallOldWndProcThenRedraw(message, wParam, lParam);
  return TRUE;
}

LRESULT CQVSComboboxData::CallOldWndProcThenRedraw(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = m_hWnd;
  const LRESULT answer = CallOldWndProc(message, wParam, lParam);
  // The combo box tells its host of focus and drops, and the host may destroy it.
  if (StillSkins(hwnd, this)) QvsRedrawWithStates(*this);
  return answer;
}
