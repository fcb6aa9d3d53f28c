// Helpers of the standard controls the skin draws alone.
#include "skin/window/stdpaint/skin_drawn_paint.h"

#include "skin/instances/pxy_records.h"

BOOL QvsPaintSkinImage(CQVSWndData& data, LRESULT* result) {
  HWND hwnd = data.GetHwnd();
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region; without this pair Windows would keep sending
  // WM_PAINT.
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) data.PaintClient(dc, 1);
  EndPaint(hwnd, &ps);
  if (result) *result = 0;
  return TRUE;
}

void QvsRealizeParts(CQVSWndData& data, const QVSPARTPLACE* parts, int count) {
  for (int i = 0; i < count; ++i) data.InvalidateElement(&parts[i].rc, parts[i].pszPart, FALSE);
  // Asked for once after the loop, so several moved parts share a single request.
  data.RequestFullRelayout();
}

void QvsRequestRelayoutAtWindowSize(CQVSWndData& data) {
  RECT window{};
  GetWindowRect(data.GetHwnd(), &window);
  tagQVSPXYACTION record{};
  record.nCode = 1;
  // GetWindowRect answers in screen coordinates, so only the differences count: left 100 and right
  // 300 give cx 200.
  record.cx = window.right - window.left;
  record.cy = window.bottom - window.top;
  data.RequestRelayout(&record);
}
