// Drag images in tests: a drag source that paints its dragged element as an
// opaque box of one colour inside a margin it leaves untouched (transparent),
// put in place of a host's proxy, and the drag image window found by its class.
#pragma once

#include "skin/tests/own_window.h"

#include <memory>

#include "skin/tests/pxy_input_host.h"

namespace drag_wnd {

constexpr COLORREF kPicture = RGB(0, 0, 255);
constexpr int kMargin = 5;

class CPaintingSourcePxy : public pxy_input::CDragSourcePxy {
 public:
  using pxy_input::CDragSourcePxy::CDragSourcePxy;
  int OnPxyDrawDragImage(HDC dc, const RECT* rect) override {
    ++draws;
    HBRUSH brush = CreateSolidBrush(kPicture);
    RECT box = *rect;
    InflateRect(&box, -kMargin, -kMargin);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    return 1;
  }
  int draws = 0;
};

// Gives the host a painting source skinned as its window; null on failure.
inline CPaintingSourcePxy* MakePaintingSource(CQVSSet* set, pxy_input::Host* host, const wchar_t* window) {
  auto painting = std::make_unique<CPaintingSourcePxy>(set, host->hwnd, window);
  if (!painting->LoadSkinCtrl(set->FindWindowObj(window, L'-')) || !painting->ApplySkin(host->hwnd))
    return nullptr;
  CPaintingSourcePxy* source = painting.get();
  host->pxy = std::move(painting);
  host->startDragOnPress = true;
  return source;
}

inline HWND DragWindow() { return skin_test::FindOwnWindow(L"QVS.DRAGWND"); }

}  // namespace drag_wnd
