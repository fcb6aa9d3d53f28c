// What the sync manager's and the log manager's threads tell the wizard: each
// notice is a heap object queued under a lock, and the first one queued wakes
// the window with one posted message; the GUI thread takes them all, in the
// order they came. Once the window is going the mailbox is closed: what is
// queued and what comes later is freed at once.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "platform/ui/windows_ui.h"
#include "platform/win/cstring.h"

// Wakes the wizard's window: the mailbox has notices.
constexpr UINT WM_WIZARD_NOTICE = WM_USER + 210;

struct WizardNotice {
  enum Kind { kStartSync, kWaitRetry, kEndSync, kLogLine };
  Kind kind = kLogLine;
  DWORD result = 0;
  int retries = 0;
  int maxRetries = 0;
  CString text;  // kLogLine: the line
};

class CWizardMailbox {
 public:
  // Notices are taken from now on; hwnd is woken with WM_WIZARD_NOTICE.
  void Open(HWND hwnd);
  // Frees what is queued; later notices are freed as they come.
  void Close();
  // Any thread. False when closed (the notice is freed).
  bool Post(std::unique_ptr<WizardNotice> notice);
  // GUI thread: every notice queued so far, oldest first.
  std::deque<std::unique_ptr<WizardNotice>> Take();

 private:
  std::mutex m_mutex;  // guards everything below
  HWND m_hwnd = nullptr;
  std::deque<std::unique_ptr<WizardNotice>> m_notices;
};
