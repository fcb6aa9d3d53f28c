// The engine's notification-area icon on the headless screen: a skin with the
// tray window "tray" (trayid 7), a host window that hears every notification
// of the icon and answers it from a script, and a recorder standing in for
// the shell, so that the task machine runs without any bus. Tests on the
// private bus put the real shell back (RealShell).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "skin/api/tray_exports.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/tray/tray_wnd.h"
#include "testing/ui/ui_testing.h"

namespace tray_ctrl_test {

constexpr UINT kTrayId = 7;
constexpr const wchar_t* kHostClass = L"QVS_TESTTRAYHOST";

// One notification as the host heard it.
struct Heard {
  int code;
  DWORD task;
  DWORD step;
  bool operator==(const Heard&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Heard& h) {
  return out << "{" << h.code << "," << h.task << "," << h.step << "}";
}

// What the host answers and shows: answers by (code, task), taken in turn
// (0 once used up); every record gets the tip "t<task>s<step>", the icon or
// the image, and the balloon texts.
struct HostRecord {
  std::vector<Heard> heard;
  std::map<std::pair<int, DWORD>, std::vector<int>> answers;
  HICON icon = nullptr;
  const wchar_t* image = nullptr;  // named instead of an icon handle
  std::wstring tip;
  const wchar_t* balloonTitle = nullptr;
  const wchar_t* balloonText = nullptr;
  // Called while a notification is handled, before the answer is given.
  std::function<void(int code, DWORD task)> during;
};

inline HostRecord& Host() {
  static HostRecord record;
  return record;
}

inline LRESULT CALLBACK TrayHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_NOTIFY) return DefWindowProcW(hwnd, message, wParam, lParam);
  auto* nm = reinterpret_cast<QVSNMTRAYCTRL*>(lParam);
  HostRecord& host = Host();
  const int code = static_cast<int>(nm->hdr.code);
  host.heard.push_back(Heard{code, nm->dwTaskId, nm->dwStep});
  if (host.during) host.during(code, nm->dwTaskId);
  host.tip = L"t" + std::to_wstring(nm->dwTaskId) + L"s" + std::to_wstring(nm->dwStep);
  nm->pszTip = host.tip.c_str();
  nm->pszBalloonTitle = host.balloonTitle;
  nm->pszBalloonText = host.balloonText;
  if (host.icon != nullptr) {
    nm->uFlags |= QVS_TRAYNF_ICON;
    nm->hIcon = host.icon;
  }
  if (host.image != nullptr) {
    nm->uFlags |= QVS_TRAYNF_IMAGE;
    nm->pszImage = host.image;
  }
  auto answers = host.answers.find({code, nm->dwTaskId});
  if (answers == host.answers.end() || answers->second.empty()) return 0;
  const int answer = answers->second.front();
  answers->second.erase(answers->second.begin());
  return answer;
}

// One call of the shell as the recorder saw it.
struct ShellCall {
  DWORD message;
  UINT id;
  UINT flags;
  std::wstring tip;
};

struct ShellRecord {
  std::vector<ShellCall> calls;
  bool fails = false;
};

inline ShellRecord& Shell() {
  static ShellRecord record;
  return record;
}

inline BOOL RecordingShell(DWORD message, PNOTIFYICONDATAW data) {
  Shell().calls.push_back(ShellCall{message, data->uID, data->uFlags, data->szTip});
  return Shell().fails ? FALSE : TRUE;
}

// The messages the shell was called with, in order.
inline std::vector<DWORD> ShellMessages() {
  std::vector<DWORD> messages;
  for (const ShellCall& c : Shell().calls) messages.push_back(c.message);
  return messages;
}

// The tray control a handle names.
inline CQVSTrayCtrl* TrayOf(void* handle) {
  return static_cast<CQVSTrayCtrl*>(static_cast<CQVSWndPxy*>(handle));
}

// The icon's callback message as the shell posts it for a mouse message.
inline void Click(void* handle, UINT mouseMessage) {
  SendMessageW(TrayOf(handle)->GetHwnd(), QVS_MSG_SYSTRAYNOTIFY, kTrayId, mouseMessage);
}

class TrayCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    Host() = HostRecord{};
    Shell() = ShellRecord{};
    skin_test::RegisterHostClass(kHostClass, TrayHostProc);
    previousShell_ = CQVSTrayCtrl::SetShellFunction(&RecordingShell);
  }
  void TearDown() override {
    Host().during = nullptr;  // it may hold the test's locals
    DestroyTray();
    if (host && IsWindow(host)) DestroyWindow(host);
    CQVSTrayCtrl::SetShellFunction(previousShell_);
    SkinnedDialogTest::TearDown();
  }

  // The shell itself, for the tests on the private bus.
  void RealShell() { CQVSTrayCtrl::SetShellFunction(previousShell_); }

  // Loads the skin once per test and makes a tray window telling the host.
  CQVSTrayCtrl* MakeTray() {
    if (set == nullptr) {
      skinned_dialog::DialogSkinDesc desc;
      desc.moreWindows = "<window name=\"tray\" type=\"trayctrl\"><trayinfo trayid=\"7\"/></window>";
      if (!LoadDialogSkin(desc)) return nullptr;
    }
    if (host == nullptr)
      host = CreateWindowExW(0, kHostClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    tray = std::make_unique<CQVSTrayCtrl>(set);
    const RECT rect{0, 0, 16, 16};
    EXPECT_EQ(tray->Create(set, L"tray", L"tray", L"", WS_POPUP, 0, &rect, nullptr, nullptr), QVS_OK);
    tray->SetNotifyWnd(host);
    pelk::testing::Pump();
    return tray.get();
  }

  void DestroyTray() {
    if (tray != nullptr && IsWindow(tray->GetHwnd())) DestroyWindow(tray->GetHwnd());
    pelk::testing::Pump();
    tray.reset();
  }

  void* Handle() const { return static_cast<CQVSWndPxy*>(tray.get()); }

  std::unique_ptr<CQVSTrayCtrl> tray;
  HWND host = nullptr;

 private:
  CQVSTrayCtrl::ShellFn previousShell_ = nullptr;
};

}  // namespace tray_ctrl_test
