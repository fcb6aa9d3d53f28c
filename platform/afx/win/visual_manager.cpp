/*
 * Keeps a fixed table of looks and the id of the current one, g_look. SetLook accepts an id found
 * in the table, stores it and asks the calling thread's top-level windows to repaint; drawing code
 * then reads the new colours through GetColors. The table is constant, so the pointers and
 * references handed out stay valid for the life of the program.
 */
#include "platform/afx/win/visual_manager.h"

#include <atomic>
#include <iterator>

#include "platform/ui/windows_ui.h"

namespace {

// The initializers are positional: colors is filled in the member order of AFX_LOOK_COLORS, so a
// colour added there must be added at the same place in each row.
struct LookRow {
  UINT id;
  LPCWSTR name;
  AFX_LOOK_COLORS colors;
};

// frame, bar face, bar text, bar border, highlight, highlight text, disabled,
// caption, caption text, pane, pane text, grid line.
const LookRow kLooks[] = {
    {ID_VIEW_APPLOOK_CLASSIC,
     L"经典",
     {RGB(212, 208, 200), RGB(212, 208, 200), RGB(0, 0, 0), RGB(128, 128, 128), RGB(10, 36, 106),
      RGB(255, 255, 255), RGB(128, 128, 128), RGB(10, 36, 106), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(0, 0, 0), RGB(212, 208, 200)}},
    {ID_VIEW_APPLOOK_LIGHT,
     L"浅色",
     {RGB(246, 246, 246), RGB(252, 252, 252), RGB(0, 0, 0), RGB(204, 204, 204), RGB(204, 232, 255),
      RGB(0, 0, 0), RGB(160, 160, 160), RGB(230, 230, 230), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0),
      RGB(230, 230, 230)}},
    {ID_VIEW_APPLOOK_GREY,
     L"灰色",
     {RGB(192, 192, 192), RGB(224, 224, 224), RGB(0, 0, 0), RGB(160, 160, 160), RGB(255, 238, 194),
      RGB(0, 0, 0), RGB(141, 141, 141), RGB(160, 160, 160), RGB(255, 255, 255), RGB(250, 250, 250),
      RGB(0, 0, 0), RGB(224, 224, 224)}},
    {ID_VIEW_APPLOOK_BLUE,
     L"蓝色",
     {RGB(191, 219, 255), RGB(214, 232, 255), RGB(21, 66, 139), RGB(141, 178, 227), RGB(255, 226, 148),
      RGB(0, 0, 0), RGB(141, 141, 141), RGB(101, 147, 207), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(21, 66, 139), RGB(214, 232, 255)}},
    {ID_VIEW_APPLOOK_BLACK,
     L"黑色",
     {RGB(83, 83, 83), RGB(66, 66, 66), RGB(235, 235, 235), RGB(30, 30, 30), RGB(255, 200, 90), RGB(0, 0, 0),
      RGB(150, 150, 150), RGB(40, 40, 40), RGB(255, 255, 255), RGB(240, 240, 240), RGB(0, 0, 0),
      RGB(200, 200, 200)}},
    {ID_VIEW_APPLOOK_SILVER,
     L"银色",
     {RGB(208, 212, 221), RGB(233, 236, 240), RGB(76, 83, 92), RGB(165, 172, 181), RGB(255, 226, 148),
      RGB(0, 0, 0), RGB(150, 150, 150), RGB(165, 172, 181), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(76, 83, 92), RGB(233, 236, 240)}},
    {ID_VIEW_APPLOOK_AQUA,
     L"水绿色",
     {RGB(196, 222, 222), RGB(220, 238, 238), RGB(40, 80, 80), RGB(140, 180, 180), RGB(255, 226, 148),
      RGB(0, 0, 0), RGB(150, 150, 150), RGB(90, 150, 150), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(40, 80, 80), RGB(220, 238, 238)}},
};

// The starting id must be one from kLooks, because GetColors dereferences the look-up without a
// null test.
std::atomic<UINT> g_look{ID_VIEW_APPLOOK_BLUE};

const LookRow* FindRow(UINT nLookId) {
  for (const LookRow& row : kLooks)
    if (row.id == nLookId) return &row;
  return nullptr;
}

BOOL CALLBACK RedrawTopLevel(HWND hWnd, LPARAM) {
  ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  // TRUE keeps the enumeration going to the next window.
  return TRUE;
}

}  // namespace

const AFX_LOOK_COLORS* CMFCVisualManager::FindLook(UINT nLookId) {
  const LookRow* row = FindRow(nLookId);
  return row != nullptr ? &row->colors : nullptr;
}

LPCWSTR CMFCVisualManager::GetLookName(UINT nLookId) {
  const LookRow* row = FindRow(nLookId);
  // An unknown id gives an empty string, not null, unlike FindLook.
  return row != nullptr ? row->name : L"";
}

BOOL CMFCVisualManager::SetLook(UINT nLookId) {
  // Checking before the store keeps g_look on an id that the table has, which GetColors relies on.
  if (FindLook(nLookId) == nullptr) return FALSE;
  g_look = nLookId;
  ::EnumThreadWindows(::GetCurrentThreadId(), RedrawTopLevel, 0);
  return TRUE;
}

UINT CMFCVisualManager::GetLook() { return g_look.load(); }

const AFX_LOOK_COLORS& CMFCVisualManager::GetColors() { return *FindLook(g_look.load()); }

int CMFCVisualManager::GetLookCount() { return static_cast<int>(std::size(kLooks)); }

UINT CMFCVisualManager::GetLookId(int nIndex) {
  // The table has seven rows: index 0 gives 205, index 6 gives 218, and -1 or 7 gives 0, which is
  // the id of no look.
  return nIndex >= 0 && nIndex < GetLookCount() ? kLooks[nIndex].id : 0;
}
