// A small windowless control over the base, made by the window manager from
// an in-code skin (a "progress" window whose element "content" carries the
// scrolled content), placed in a headless host window's panel.
#pragma once

#include <memory>

#include <string>
#include <vector>

#include "skin/instances/ctrl_inst.h"
#include "skin/tests/wnd_panel_fixture.h"
#include "skin/tests/wndless_factory_scope.h"
#include "skin/window/ctrl_classes.h"
#include "testing/ui/ui_testing.h"

namespace wndless_test {

constexpr int kProgressType = 73;

class ScrollCtrl : public CQVSWndless {
 public:
  using CQVSWndless::CQVSWndless;

  void OnInitSkin() override {
    CQVSWndless::OnInitSkin();
    if (m_pInstance != nullptr) SetContentInstance(m_pInstance->FindInstance(L"content"));
  }
  void DoLayout() override { ++layouts; }
  void OnPxyRedraw() override {
    ++redraws;
    CQVSWndless::OnPxyRedraw();
  }
  LRESULT SendCommand(UINT id, UINT /*code*/) override {
    commands.push_back(id);
    return 0;
  }
  int OnPxyTimer(UINT offset) override {
    timers.push_back(offset);
    if (offset >= QVS_TIMER_USER) return 1;  // a user timer of the test
    return CQVSWndless::OnPxyTimer(offset);
  }
  DWORD MouseBits() const { return m_dwMouseBits; }
  // A bar's point in the host's client coordinates (the host has no frame).
  static LPARAM At(const RECT& r, int dx = 0) {
    return MAKELPARAM((r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2);
  }

  int layouts = 0;
  int redraws = 0;
  std::vector<UINT> commands;
  std::vector<UINT> timers;
};

class WndlessTest : public panel_test::PanelTest {
 protected:
  WndlessFactoryScope progressFactory_{kProgressType,
                                       [](CQVSSet* s, HWND hwnd, const wchar_t* pxyId, UINT id,
                                          CQVSWndPxy* parent) -> std::unique_ptr<CQVSWndless> {
                                         return std::make_unique<ScrollCtrl>(s, hwnd, pxyId, id, parent);
                                       }};

  // A control "wl" of the given properties and content size at (10, 10) in a
  // new host, view width x height, with its passes run; more: further elements
  // of its skin, windows: further windows of the document.
  ScrollCtrl* Make(const std::string& properties, int contentWidth, int contentHeight, int width = 100,
                   int height = 60, const std::string& more = "", const std::string& windows = "") {
    hwnd = Host(RECT{20, 20, 320, 220});
    skin = Load("<window name=\"wl\" type=\"progress\"><property " + properties +
                "/><rect id=\"content\" name=\"content\" left=\"0\" top=\"0\" width=\"" +
                std::to_string(contentWidth) + "\" height=\"" + std::to_string(contentHeight) + "\"/>" +
                more + "</window>" + windows);
    if (skin == nullptr) return nullptr;
    CQVSWndless* made = nullptr;
    EXPECT_EQ(
        g_qvsWndMang.CreateWindowsLess(skin, hwnd, SkinObj(skin, L"wl"), L"wl", L"Hello", 7, nullptr, &made),
        QVS_OK);
    if (made == nullptr) return nullptr;
    Panel(hwnd)->SetWndlessPos(made, static_cast<HWND>(nullptr), 10, 10, width, height, SWP_NOZORDER);
    pelk::testing::Pump();
    return static_cast<ScrollCtrl*>(made);
  }
  // Sets a property of the content element and runs the passes.
  static void SetContent(ScrollCtrl* control, const wchar_t* name, const wchar_t* value) {
    control->GetInstance()->SetInstProp(L"content", nullptr, name, value);
    pelk::testing::Pump();
  }

  HWND hwnd = nullptr;
  CQVSSet* skin = nullptr;

 private:
};

}  // namespace wndless_test
