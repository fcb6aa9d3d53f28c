// The engine's button windows in a skinned host: the skin window "qbtn" (a
// light face covered by a green mark while checked), the elements that
// create a push button, a check box, radio buttons in the groups "A", "a"
// and "B" and a link as "QVS_BUTTON" children, and a host that records the
// WM_COMMAND notifications it hears and answers BN_CLICKED as told. The skin
// XML is in functions returning strings so one host can carry every kind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/buttons/button_wnd.h"
#include "testing/ui/ui_input.h"

namespace button_test {

// Control ids of the children the elements create.
constexpr int kPushId = 201, kCheckId = 202, kRadioA1 = 203, kRadioA2 = 204, kRadioB1 = 205, kRadioB2 = 206,
              kLinkId = 207;
constexpr const wchar_t* kHostClass = L"QVS_TESTBUTTONHOST";

// The skin window of the buttons: a light face, a green mark in the checked
// state, the text over both.
inline std::string ButtonSkinWindows() {
  return "<window name=\"qbtn\" type=\"button\"><property bkcolor=\"RGB(240,240,240)\"/><buttoninfo/>"
         "<rect id=\"mark\" name=\"mark\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(0,160,0)\" state=\"checked\"/>"
         "<text id=\"text\" name=\"text\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\"/></window>";
}

// One element creating a "QVS_BUTTON" child from "qbtn": tag "button",
// "checkbox", "radio" or "link"; more attributes as given.
inline std::string ButtonElement(const char* tag, const char* id, int wndId, int left, int top,
                                 const std::string& more = "") {
  return std::string("<") + tag + " id=\"" + id + "\" name=\"" + id +
         "\" create=\"true\" window=\"qbtn\" wndid=\"" + std::to_string(wndId) + "\" text=\"" + id +
         "\" left=\"" + std::to_string(left) + "\" top=\"" + std::to_string(top) +
         "\" width=\"70\" height=\"24\" " + more + "/>";
}

// The push button, the check box and the radio buttons "a1" and "a2" (groups
// "A" and "a": the same group) and "b1" and "b2" (group "B").
inline std::string ButtonElements() {
  return ButtonElement("button", "push", kPushId, 10, 10) +
         ButtonElement("checkbox", "check", kCheckId, 90, 10) +
         ButtonElement("radio", "a1", kRadioA1, 10, 50, "group=\"A\"") +
         ButtonElement("radio", "a2", kRadioA2, 90, 50, "group=\"a\"") +
         ButtonElement("radio", "b1", kRadioB1, 10, 90, "group=\"B\" buttonstate=\"checked\"") +
         ButtonElement("radio", "b2", kRadioB2, 90, 90, "group=\"B\"");
}

// Text made safe for an XML attribute.
inline std::string XmlAttr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

// The link with its rows ("operation", "file", "parameters", "directory").
struct LinkRows {
  std::string operation, file, parameters, directory;
};
inline std::string LinkElement(const LinkRows& rows) {
  return ButtonElement("link", "link", kLinkId, 10, 130,
                       "operation=\"" + XmlAttr(rows.operation) + "\" file=\"" + XmlAttr(rows.file) +
                           "\" parameters=\"" + XmlAttr(rows.parameters) + "\" directory=\"" +
                           XmlAttr(rows.directory) + "\"");
}

// What the host heard: (control id, code) of each WM_COMMAND, in order.
struct HostRecord {
  std::vector<std::pair<int, UINT>> commands;
  LRESULT clickAnswer = 0;  // the answer to BN_CLICKED
  // Called while BN_CLICKED is handled, with the sending child.
  std::function<void(HWND child)> onClick;
};

inline HostRecord& Host() {
  static HostRecord record;
  return record;
}

inline LRESULT CALLBACK ButtonHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    Host().commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    if (HIWORD(wParam) == BN_CLICKED && Host().onClick) Host().onClick(reinterpret_cast<HWND>(lParam));
    return HIWORD(wParam) == BN_CLICKED ? Host().clickAnswer : 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ButtonTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    Host() = HostRecord{};
    skin_test::RegisterHostClass(kHostClass, ButtonHostProc);
  }
  void TearDown() override {
    Host().onClick = nullptr;  // it may hold the test's locals
    DropHost();
    SkinnedDialogTest::TearDown();
  }

  void DropHost() {
    if (host && IsWindow(host)) DestroyWindow(host);
    host = nullptr;
    Settle();
  }

  // Loads a skin whose host window holds `elements` and skins a fresh host
  // with it; the buttons are made and drawn, nothing heard so far is kept.
  HWND MakeHost(const std::string& elements = ButtonElements()) {
    DropHost();
    skinned_dialog::DialogSkinDesc desc;
    desc.elements = elements;
    desc.moreWindows = ButtonSkinWindows();
    if (!LoadDialogSkin(desc)) return nullptr;
    host = CreateWindowExW(0, kHostClass, L"", WS_POPUP | WS_VISIBLE, 50, 50, 300, 220, nullptr, nullptr,
                           nullptr, nullptr);
    EXPECT_EQ(Skin(host), QVS_OK);
    Settle();
    Host().commands.clear();
    return host;
  }

  // Posted layouts and drawing run.
  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }

  HWND Child(int id) const { return GetDlgItem(host, id); }
  CQVSButton* Button(int id) const { return dynamic_cast<CQVSButton*>(g_qvsWndMang.FindPxy(Child(id))); }
  LRESULT Check(int id) const { return SendMessageW(Child(id), BM_GETCHECK, 0, 0); }

  // The screen point at the middle of a child.
  POINT Centre(int id) const {
    RECT r{};
    GetWindowRect(Child(id), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // A real click on a child, far enough from the one before not to make a double click.
  void ClickOn(int id) {
    pelk::testing::Advance(GetDoubleClickTime() + 1);
    const POINT at = Centre(id);
    pelk::testing::MoveMouse(at.x, at.y);
    pelk::testing::Click(at.x, at.y);
    Settle();
  }
  // The codes the host heard from one child, in order.
  static std::vector<UINT> CodesFrom(int id) {
    std::vector<UINT> codes;
    for (const auto& [from, code] : Host().commands)
      if (from == id) codes.push_back(code);
    return codes;
  }

  HWND host = nullptr;
};

}  // namespace button_test
