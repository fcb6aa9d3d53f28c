// A skinned dialog whose window data is attached by hand and which receives
// its messages the way the panel routes them: proxy actions first, then the
// window data, then the dialog's own procedure for what is not handled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/window.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wnd_data.h"
#include "testing/ui/ui_input.h"

namespace wnd_msg {

struct Route {
  CQVSWndData* data = nullptr;
  WNDPROC previous = nullptr;
};

inline std::unordered_map<HWND, Route>& Routes() {
  static std::unordered_map<HWND, Route> routes;
  return routes;
}

inline LRESULT CALLBACK RoutedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Route route = Routes()[hwnd];
  LRESULT result = 0;
  if (QvsHandlePxyMessage(hwnd, message, wParam, lParam, &result)) return result;
  if (route.data && route.data->ProcessMessage(message, wParam, lParam, &result)) return result;
  if (message == WM_NCDESTROY) Routes().erase(hwnd);
  return CallWindowProcW(route.previous, hwnd, message, wParam, lParam);
}

// A point of a window (window coordinates) on the screen.
inline POINT ScreenAt(HWND hwnd, int x, int y) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return POINT{r.left + x, r.top + y};
}

// A user's drag from a point of the window by (dx, dy); the window rectangle afterwards.
inline RECT DragBy(HWND hwnd, POINT from, int dx, int dy) {
  const POINT start = ScreenAt(hwnd, from.x, from.y);
  pelk::testing::Drag(start, POINT{start.x + dx, start.y + dy});
  pelk::testing::Pump();
  RECT after{};
  GetWindowRect(hwnd, &after);
  return after;
}

class WndMsgTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void TearDown() override {
    std::vector<HWND> routed;
    for (const auto& entry : Routes()) routed.push_back(entry.first);
    for (HWND hwnd : routed)
      if (IsWindow(hwnd)) DestroyWindow(hwnd);
    Routes().clear();
    data.reset();
    SkinnedDialogTest::TearDown();
  }
  // A dialog of the desc's skin with its window data attached and routed;
  // the posted updates have run.
  HWND Routed(const skinned_dialog::DialogSkinDesc& desc = {},
              DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
              RECT rect = RECT{10, 10, 160, 110}, const wchar_t* skin = L"dlg") {
    own = std::make_unique<CQVSSet>();
    EXPECT_EQ(own->LoadXMLFile(WriteSkin(desc).c_str()), QVS_OK);
    HWND dlg = MakeDialog(style, rect);
    data = make ? make(own.get(), dlg) : std::make_unique<CQVSWndData>(own.get(), dlg, FALSE);
    EXPECT_TRUE(data->LoadSkinCtrl(own->FindWindowObj(skin, L'-')));
    EXPECT_TRUE(data->AttachWindow(dlg));
    Route& route = Routes()[dlg];
    route.data = data.get();
    route.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RoutedProc)));
    EXPECT_EQ(data->ApplySkin(dlg), 1);
    SetWindowPos(dlg, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    pelk::testing::Pump();
    return dlg;
  }

  std::unique_ptr<CQVSSet> own;
  std::unique_ptr<CQVSWndData> data;
  // Makes the window data (a test's own kind); null: the plain window data.
  std::function<std::unique_ptr<CQVSWndData>(CQVSSet*, HWND)> make;
};

}  // namespace wnd_msg
