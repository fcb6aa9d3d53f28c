// Steps that open one table dialog modally inside the running main window
// and drive it as the cashier does: the dialog is opened from a message
// posted to a small window, so the script's later steps run in the dialog's
// own modal loop; message boxes over it are answered by their own steps
// (the script answers none by itself).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cashier/tests/support/main_window_driver.h"
#include "platform/afx/afxwin.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/date_controls.h"
#include "platform/ui/windows_ui.h"
#include "testing/ui/ui_testing.h"

namespace cashier::roomtest {

struct Box {
  std::wstring caption;
  std::wstring text;  // the lines drawn in the box but its buttons, joined by '\n'
};

// One modal run of a dialog, opened from the main window's loop.
class ModalRun {
 public:
  static constexpr INT_PTR kRunning = -100;

  explicit ModalRun(CDialog& dlg) : dlg_(dlg) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!::GetClassInfoExW(::GetModuleHandleW(nullptr), kClass, &wc)) {
      wc = WNDCLASSEXW{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = &ModalRun::Proc;
      wc.hInstance = ::GetModuleHandleW(nullptr);
      wc.lpszClassName = kClass;
      ::RegisterClassExW(&wc);
    }
    opener_ = ::CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(opener_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~ModalRun() {
    if (opener_ != nullptr) ::DestroyWindow(opener_);
  }
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;

  HWND hwnd() const { return dlg_.GetSafeHwnd(); }
  INT_PTR result = kRunning;
  std::vector<Box> boxes;

  // Opens the dialog once the loop goes on.
  std::function<bool()> Open() {
    return [this] {
      ::PostMessageW(opener_, WM_APP, 0, 0);
      return true;
    };
  }
  // Until the dialog shows.
  std::function<bool()> Shown() {
    return [this] { return hwnd() != nullptr && ::IsWindowVisible(hwnd()); };
  }
  // Until the dialog has ended.
  std::function<bool()> Ended() {
    return [this] { return result != kRunning; };
  }
  // Answers the next message box over the dialog, keeping its texts. The
  // answer is posted, so the box is gone before the loop idles again (a new
  // box may reuse its handle).
  std::function<bool()> AnswerBox(int answer) {
    return [this, answer] {
      HWND box = ::GetActiveWindow();
      if (box == nullptr || box == hwnd() || !::IsWindowVisible(box) || !IsBox(box)) return false;
      Box seen;
      for (const std::wstring& text : pelk::testing::DrawnTexts(box)) {
        if (text == L"确定" || text == L"取消") continue;
        if (!seen.text.empty()) seen.text += L'\n';
        seen.text += text;
      }
      gdi::EnableDrawJournal(false);
      wchar_t caption[256] = {};
      ::GetWindowTextW(box, caption, 256);
      seen.caption = caption;
      boxes.push_back(seen);
      ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
      return true;
    };
  }

 private:
  static constexpr wchar_t kClass[] = L"RoomTestModalOpener";

  static bool IsBox(HWND hwnd) {
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return std::wstring(name) == L"#32770";
  }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP) {
      auto* self = reinterpret_cast<ModalRun*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      if (self != nullptr) self->result = self->dlg_.DoModal();
      return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  CDialog& dlg_;
  HWND opener_ = nullptr;
};

// A button of the dialog pressed: the command its click sends, posted. (A
// real click does not do here: a button whose click opened a message box
// answered by a posted command takes no second click.)
inline void Press(HWND dlg, int id) {
  ::PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
}

// Control input as the cashier's typing leaves it.
inline void SetText(HWND dlg, int id, const wchar_t* text) { ::SetDlgItemTextW(dlg, id, text); }

inline bool SelectCombo(HWND dlg, int id, const wchar_t* text) {
  return ::SendDlgItemMessageW(dlg, id, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text)) >= 0;
}

inline std::vector<std::wstring> ComboTexts(HWND dlg, int id) {
  std::vector<std::wstring> texts;
  const int count = static_cast<int>(::SendDlgItemMessageW(dlg, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    ::SendDlgItemMessageW(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    texts.push_back(text);
  }
  return texts;
}

inline void SetPicker(HWND dlg, int id, int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME st = {};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wHour = static_cast<WORD>(hour);
  st.wMinute = static_cast<WORD>(minute);
  st.wSecond = static_cast<WORD>(second);
  ::SendDlgItemMessageW(dlg, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

inline std::wstring WindowText(HWND hwnd) {
  wchar_t text[256] = {};
  ::GetWindowTextW(hwnd, text, 256);
  return text;
}

}  // namespace cashier::roomtest
