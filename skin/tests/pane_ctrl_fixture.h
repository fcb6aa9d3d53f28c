// The engine's pane window and panel on the headless screen. The pane skin
// "panes" has a title height of 20, a pane space of 5 and the pane template
// "pane", which shows the window "panewin": a 20-pixel blue title bar with
// the parts "text" and "icon" and a green "content" part below it. The
// panes come from "pcitem" definitions a test writes. The pane window is a
// 200 x 330 popup at (100, 100).
//
// The panel skin "panel" shows the group named by "layoutelement" (a test
// gives its size), with its bars drawn by "sb".
#pragma once

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/panes/pane_wnd.h"
#include "skin/windowed/panes/pane_wnd_pane.h"
#include "skin/windowed/panes/panel_wnd.h"
#include "testing/ui/ui_input.h"

namespace pane_ctrl_test {

constexpr int kLeft = 100, kTop = 100, kWidth = 200, kHeight = 330, kTitle = 20, kSpace = 5;

// A scroll-bar part drawn by the "sb" window.
inline std::string BarPart(const char* name) {
  return std::string("<group id=\"") + name + "\" ctlpart=\"" + name +
         "\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>";
}

inline std::string ScrollBarWindow() {
  return "<window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>";
}

// The pane window's skin in a scroll mode ("view", "content" or "realtime") with the given panes.
inline std::string PaneSkinWindows(const std::string& panes, const char* mode = "view") {
  return std::string("<window name=\"panes\" type=\"panectrl\"><property bkcolor=\"RGB(255,255,255)\" "
                     "scrollmode=\"") +
         mode + "\"/>" + BarPart("hscroll") + BarPart("vscroll") +
         "<panectrl titleheight=\"20\" panespace=\"5\" template=\"pane\"/>"
         "<group id=\"pane\" name=\"pane\" template=\"true\" window=\"panewin\" left=\"0\" "
         "right=\"default:right,0\"/>" +
         panes +
         "</window>"
         "<window name=\"panewin\">"
         "<rect id=\"bar\" name=\"bar\" left=\"0\" top=\"0\" right=\"default:right,0\" height=\"20\" "
         "bkcolor=\"RGB(0,0,160)\"/>"
         "<text id=\"text\" name=\"text\" left=\"20\" top=\"0\" width=\"150\" height=\"20\"/>"
         "<rect id=\"icon\" name=\"icon\" left=\"2\" top=\"2\" width=\"16\" height=\"16\"/>"
         "<rect id=\"content\" name=\"content\" left=\"0\" top=\"20\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(0,160,0)\"/>"
         "</window>" +
         ScrollBarWindow();
}

// Three panes a, b and c; more attributes for each.
inline std::string ThreePanes(const std::string& a = "", const std::string& b = "", const std::string& c = "") {
  auto pane = [](const char* id, const std::string& more) {
    return std::string("<pcitem id=\"") + id + "\" text=\"" + id + "\" textelement=\"text\" " + more + "/>";
  };
  return pane("a", a) + pane("b", b) + pane("c", c);
}

// The panel's skin: its content group "body" (width x height) unless another
// "layoutelement" is named.
inline std::string PanelSkinWindows(int width, int height, const char* layoutElement = "body") {
  return std::string("<window name=\"panel\" type=\"panel\"><property bkcolor=\"RGB(255,255,255)\"/>") +
         BarPart("hscroll") + BarPart("vscroll") + "<panelinfo layoutelement=\"" + layoutElement +
         "\"/><group id=\"body\" name=\"body\" left=\"0\" top=\"0\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) +
         "\" bkcolor=\"RGB(0,160,0)\"/></window>" + ScrollBarWindow();
}

class PaneCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void TearDown() override {
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    pelk::testing::Pump();
    panes.reset();
    panel.reset();
    SkinnedDialogTest::TearDown();
  }

  // Loads the pane skin and creates the pane window; laid out and drawn.
  CQVSPaneCtrl* MakePanes(const std::string& paneItems, const char* mode = "view") {
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = PaneSkinWindows(paneItems, mode);
    if (!LoadDialogSkin(desc)) return nullptr;
    panes = std::make_unique<CQVSPaneCtrl>(set);
    const RECT rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    EXPECT_EQ(panes->Create(set, L"panes", L"panes", L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr),
              QVS_OK);
    hwnd = panes->GetHwnd();
    Settle();
    return panes.get();
  }

  // Loads the panel skin and creates a 200 x 150 panel window.
  CQVSPanel* MakePanel(const std::string& windows) {
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = windows;
    if (!LoadDialogSkin(desc)) return nullptr;
    panel = std::make_unique<CQVSPanel>(set);
    const RECT rect{kLeft, kTop, kLeft + 200, kTop + 150};
    EXPECT_EQ(panel->Create(set, L"panel", L"panel", L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr),
              QVS_OK);
    hwnd = panel->GetHwnd();
    Settle();
    return panel.get();
  }

  // Posted layouts and the drawing run.
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      pelk::testing::Pump();
      pelk::testing::Advance(60);
    }
    pelk::testing::Pump();
  }

  CQVSPaneInst* Pane(const wchar_t* id) {
    for (CQVListNode* n = panes->GetPanes().GetHead(); n != nullptr; n = n->GetNext()) {
      CQVSPaneInst* pane = CQVSPaneCtrl::PaneOf(n);
      if (wcscmp(pane->GetName(), id) == 0) return pane;
    }
    return nullptr;
  }

  // The heights of the panes in list order.
  std::vector<int> Heights() {
    std::vector<int> heights;
    for (CQVListNode* n = panes->GetPanes().GetHead(); n != nullptr; n = n->GetNext()) {
      const RECT& area = CQVSPaneCtrl::PaneOf(n)->GetArea();
      heights.push_back(CQVSPaneCtrl::PaneOf(n)->IsVisible() ? area.bottom - area.top : 0);
    }
    return heights;
  }

  // The screen point `dy` pixels below the top of a pane, in its middle across.
  POINT ScreenIn(const wchar_t* id, int dy) {
    RECT area = Pane(id)->GetArea();
    if (panes->GetScrollMode() == 2) panes->ContentToClientRect(&area);
    return POINT{kLeft + (area.left + area.right) / 2, kTop + area.top + dy};
  }

  // A real click at a screen point; the next click is no double click.
  static void ClickAt(POINT point) {
    pelk::testing::Click(point.x, point.y);
    Settle();
    pelk::testing::Advance(GetDoubleClickTime() + 1);
  }

  std::unique_ptr<CQVSPaneCtrl> panes;
  std::unique_ptr<CQVSPanel> panel;
  HWND hwnd = nullptr;
};

}  // namespace pane_ctrl_test
