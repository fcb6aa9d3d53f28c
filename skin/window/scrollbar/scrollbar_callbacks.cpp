// The callbacks through which the skinned bars reach their window: the
// state kept in the window data of the window manager's map, and repaints
// through the window's proxy.
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"

namespace {

QvsScrollBarCallbacks g_callbacks;

CQVSWndData* DataOf(HWND hwnd) { return dynamic_cast<CQVSWndData*>(g_qvsWndMang.FindPxy(hwnd)); }

tagQVSSBSTATE* SBGetStateOfData(HWND hwnd) {
  CQVSWndData* data = DataOf(hwnd);
  return data ? data->GetScrollBarState() : nullptr;
}

BOOL SBSetState(HWND hwnd, std::unique_ptr<tagQVSSBSTATE> state) {
  CQVSWndData* data = DataOf(hwnd);
  if (data == nullptr) return FALSE;
  data->SetScrollBarState(std::move(state));
  return TRUE;
}

void SBRedrawFrame(HWND hwnd, BOOL /*frameChanged*/) {
  CQVSWndData* data = DataOf(hwnd);
  if (data == nullptr) return;
  const DWORD style = data->GetCachedStyle();
  if (style & WS_HSCROLL) data->MarkScrollBarChanged(TRUE);
  if (style & WS_VSCROLL) data->MarkScrollBarChanged(FALSE);
}

// Only the pending bit and the action message: the element instances keep
// their places, only their look (pressed part) changes.
void DrawBar(HWND hwnd, BOOL horizontal) {
  CQVSWndData* data = DataOf(hwnd);
  if (data == nullptr) return;
  if (!(horizontal ? data->HasHScroll() : data->HasVScroll())) return;
  data->MarkScrollBarPending(horizontal);
}

void SBDrawHorzBar(HWND hwnd) { DrawBar(hwnd, TRUE); }
void SBDrawVertBar(HWND hwnd) { DrawBar(hwnd, FALSE); }

// The parts are drawn through SBDrawPart only.
UINT SBCustomDraw(HWND, HDC, int, UINT) { return 4; }

void SBDrawPart(HWND hwnd, HDC, UINT barType, const RECT*, int, BOOL) {
  if (CQVSWndData* data = DataOf(hwnd)) data->MarkScrollBarChanged(barType == 0);
}

}  // namespace

void QvsSetScrollBarCallbacks(const QvsScrollBarCallbacks& callbacks) { g_callbacks = callbacks; }
const QvsScrollBarCallbacks& QvsGetScrollBarCallbacks() { return g_callbacks; }

tagQVSSBSTATE* SBGetState(HWND hwnd) { return g_callbacks.getState ? g_callbacks.getState(hwnd) : nullptr; }

void QvsInstallWndMangScrollBarCallbacks() {
  QvsScrollBarCallbacks callbacks;
  callbacks.getState = SBGetStateOfData;
  callbacks.setState = SBSetState;
  callbacks.redrawFrame = SBRedrawFrame;
  callbacks.drawHorzBar = SBDrawHorzBar;
  callbacks.drawVertBar = SBDrawVertBar;
  callbacks.customDraw = SBCustomDraw;
  callbacks.drawPart = SBDrawPart;
  g_callbacks = callbacks;
}

void QvsRemoveScrollBarCallbacks() { g_callbacks = QvsScrollBarCallbacks{}; }
