// The splitter window: its class, its skin (orientation and margins) and its
// cursor. The drag is in splitter_wnd_drag.cpp.
#include "skin/windowed/panes/splitter_wnd.h"
#include "skin/windowed/windowed_kinds.h"

#include <memory>

#include "platform/ui/input.h"
#include "skin/ctrlskins/splitter_skin.h"

namespace {

// The module's two sizing cursors, loaded once.
HCURSOR g_hSizeWE = nullptr;
HCURSOR g_hSizeNS = nullptr;

// A cast of null gives null, so a missing skin and a skin of another kind look the same to the
// callers, which each have a default.
CQVSSplitterInfoData* SplitterInfo(CQVSCtrl* ctrl) { return dynamic_cast<CQVSSplitterInfoData*>(ctrl); }

}  // namespace

CQVSSplitterCtrl::CQVSSplitterCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren) {}

CQVSSplitterCtrl::~CQVSSplitterCtrl() = default;

ATOM CQVSSplitterCtrl::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_SPLITTER", L"CQVSSplitterCtrl::RegisterClassW",
                              L"register splitter class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSSplitterCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSSplitterCtrl>(set, hwnd, skinChildren);
}

// Only an orientation of 1 is vertical; other values, or no splitter skin, make it horizontal.
bool CQVSSplitterCtrl::IsVert() {
  CQVSSplitterInfoData* info = SplitterInfo(GetSkinCtrl());
  return info != nullptr && info->m_nOrient == 1;
}

int CQVSSplitterCtrl::LeftMin() {
  CQVSSplitterInfoData* info = SplitterInfo(GetSkinCtrl());
  return info != nullptr ? info->m_leftMin.m_scaled : -1;
}

// The drag subtracts this from the parent's extent, so the -1 default puts the limit one pixel
// beyond it: 800 gives 801.
int CQVSSplitterCtrl::RightMin() {
  CQVSSplitterInfoData* info = SplitterInfo(GetSkinCtrl());
  return info != nullptr ? info->m_rightMin.m_scaled : -1;
}

void CQVSSplitterCtrl::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  // These are shared system cursors, used by every splitter, and must not be destroyed with one of
  // them.
  if (g_hSizeWE == nullptr) g_hSizeWE = LoadCursorW(nullptr, IDC_SIZEWE);
  if (g_hSizeNS == nullptr) g_hSizeNS = LoadCursorW(nullptr, IDC_SIZENS);
}

BOOL CQVSSplitterCtrl::OnSetCursor(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The low word is the hit-test code, read as signed because some codes are negative. Outside the
  // client area the base chooses the cursor.
  if (static_cast<short>(LOWORD(lParam)) != HTCLIENT)
    return CQVSCtrlBase::OnSetCursor(wParam, lParam, result);
  SetCursor(IsVert() ? g_hSizeWE : g_hSizeNS);
  // A nonzero answer to WM_SETCURSOR ends its processing, so the cursor just set is not replaced.
  if (result != nullptr) *result = 1;
  return TRUE;
}
