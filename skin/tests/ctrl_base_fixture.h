// A control window over the base on the headless screen: the engine started,
// a skin with the "rows" control (skin/tests/ctrl_base_rows.h) loaded, the
// control created through the window manager as a 300 x 300 popup at
// (100, 100), driven with real clicks, keys and the wheel.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/tests/ctrl_base_rows.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "testing/ui/ui_input.h"

namespace ctrl_base_test {

using ctrl_base_rows::RowsCtrl;

constexpr int kLeft = 100, kTop = 100, kSize = 300, kBar = 17;

// "scrollmode" by number, as the skin names them.
inline const char* ModeName(int mode) { return mode == 0 ? "view" : mode == 1 ? "content" : "realtime"; }

class CtrlBaseTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    QvsRegisterCtrlClass(ctrl_base_rows::kRowsClass);
  }
  void TearDown() override {
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    pelk::testing::Pump();
    ctrl.reset();
    SkinnedDialogTest::TearDown();
  }

  // Loads the skin with the rows control (more property attributes given)
  // and creates the control with `rows` rows of `rowHeight`, `width` wide.
  RowsCtrl* MakeRows(int mode, int rows, int rowHeight, int width, int lineStep = 1,
                     const std::string& property = "") {
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows =
        ctrl_base_rows::RowsSkinWindows(std::string("scrollmode=\"") + ModeName(mode) + "\" " + property);
    if (!LoadDialogSkin(desc)) return nullptr;
    ctrl = std::make_unique<RowsCtrl>(set);
    ctrl->SetRows(rows, rowHeight, width);
    ctrl->SetLineStep(lineStep);
    const RECT rect{kLeft, kTop, kLeft + kSize, kTop + kSize};
    EXPECT_EQ(ctrl->Create(set, L"rows", L"rows", L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr),
              QVS_OK);
    hwnd = ctrl->GetHwnd();
    pelk::testing::Pump();
    return ctrl.get();
  }

  // A 1000-row control in the realtime mode with the left button held down
  // on its down arrow (the first step taken).
  RowsCtrl* HoldDownArrow() {
    RowsCtrl* rows = MakeRows(2, 1000, 1, 200);
    if (rows == nullptr) return nullptr;
    const POINT arrow = ScreenCentre(rows->GetBar(1).rcArrow2);
    pelk::testing::MoveMouse(arrow.x, arrow.y);
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
    return rows;
  }

  // The centre of a rectangle in window coordinates, on the screen.
  static POINT ScreenCentre(const RECT& r) {
    return POINT{kLeft + (r.left + r.right) / 2, kTop + (r.top + r.bottom) / 2};
  }

  std::unique_ptr<RowsCtrl> ctrl;
  HWND hwnd = nullptr;
};

}  // namespace ctrl_base_test
