// What the UI tests watch: log lines with the thread that wrote them, message
// boxes (their caption and text, answered from the modal loop's idle step), a
// window that records the messages the UI manager sends, a main window
// without its dialog set-up, and skin element texts.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/skin_probe.h"
#include "platform/ui/windows_ui.h"

namespace cashier::uitest {

struct ThreadLogLine {
  DWORD thread;
  char level;
  std::wstring function;
  std::wstring text;
};

// Every log line from construction to destruction, with its thread.
class LogProbe {
 public:
  LogProbe();
  ~LogProbe();
  LogProbe(const LogProbe&) = delete;
  LogProbe& operator=(const LogProbe&) = delete;

  std::vector<ThreadLogLine> Lines();
  // The lines of that function ("CMatrixForm::MTX_ALL_ORDER_CHANGED").
  std::vector<ThreadLogLine> Of(const std::wstring& function);
  bool Has(const std::wstring& text);
  // How often the method's scope ended (its exit line "<function>,OUT").
  size_t Exits(const std::wstring& function);

 private:
  static int OnLog(void* self, char level, LPCWSTR tag, const void*, LPCWSTR function, int, LPCWSTR text);

  DWORD id_ = 0;
  std::mutex mutex_;
  std::vector<ThreadLogLine> lines_;
};

struct SeenBox {
  std::wstring caption;
  std::wstring text;  // the lines drawn in the box, joined by '\n'
};

// Answers the message boxes that show with `answers` in turn (IDOK,
// IDCANCEL; the last one for every further box) and records them; `onShow`
// runs first, while the box is up.
class BoxProbe {
 public:
  explicit BoxProbe(std::vector<int> answers, std::function<void()> onShow = {});
  ~BoxProbe();
  BoxProbe(const BoxProbe&) = delete;
  BoxProbe& operator=(const BoxProbe&) = delete;

  std::vector<SeenBox> Boxes();

 private:
  bool Step();

  std::vector<int> answers_;
  std::function<void()> onShow_;
  std::mutex mutex_;
  std::vector<SeenBox> boxes_;
  std::vector<HWND> answered_;
};

// One WM_FILE_TASK_NOTIFY as a dialog saw it, read while the message lasted.
struct TaskNotice {
  WPARAM event;
  std::wstring guid;
  std::wstring kind;
  DWORD result;
};

// A hidden top-level window that records the UI manager's messages.
class NoticeWindow {
 public:
  NoticeWindow();
  ~NoticeWindow();
  NoticeWindow(const NoticeWindow&) = delete;
  NoticeWindow& operator=(const NoticeWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Destroy();
  std::vector<TaskNotice> tasks;
  // (wParam, thread) of each WM_UI_TIMER.
  std::vector<std::pair<WPARAM, DWORD>> timers;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

// The main window object on a plain visible pop-up window, without its
// dialog set-up, made the application's main window; skinned as "main" with
// the skin when one is given.
class BareMainWindow {
 public:
  explicit BareMainWindow(void* skin = nullptr, RECT rect = {100, 80, 700, 480});
  ~BareMainWindow();
  BareMainWindow(const BareMainWindow&) = delete;
  BareMainWindow& operator=(const BareMainWindow&) = delete;

  CPelkCashierDlg& dlg() { return dlg_; }
  HWND hwnd() const { return dlg_.GetSafeHwnd(); }

 private:
  CPelkCashierDlg dlg_;
};

using tilltest::ElementText;

}  // namespace cashier::uitest
