/*
 * Lets a test watch the user interface from outside and stand in for parts of it. LogProbe
 * collects lines through a log callback, and BoxProbe works from the idle step, which runs while a
 * message box holds the calling code in its modal loop. NoticeWindow receives messages in its
 * window procedure and copies what they carry. BareMainWindow takes the application's main window
 * slot for its lifetime. Each object undoes its registration or window in its destructor.
 */
#include "cashier/tests/support/ui_probe.h"

#include <algorithm>

#include "cashier/ui/ui_events.h"
#include "foundation/framework/log_manager.h"
#include "platform/afx/win/app.h"
#include "platform/gdi/draw_journal.h"
#include "skin/api/element_exports.h"
#include "skin/api/engine_exports.h"
#include "testing/ui/ui_testing.h"
#include "transfer/transfer_task.h"

namespace cashier::uitest {

LogProbe::LogProbe() {
  // Without a log manager id_ stays 0 and the probe records nothing.
  if (CLogManager* log = CLogManager::GetInstance()) id_ = log->AddLogCallback(&LogProbe::OnLog, this);
}

LogProbe::~LogProbe() {
  // The manager is looked up again instead of being kept, as it may have been stopped since.
  // Removing the callback matters because it holds a pointer to this probe.
  if (CLogManager* log = CLogManager::GetInstance(); log != nullptr && id_ != 0) log->RemoveLogCallback(id_);
}

int LogProbe::OnLog(void* self, char level, LPCWSTR, const void*, LPCWSTR function, int, LPCWSTR text) {
  auto* probe = static_cast<LogProbe*>(self);
  std::lock_guard<std::mutex> lock(probe->mutex_);
  // The thread id is taken inside the callback, so it is the thread on which the callback runs.
  probe->lines_.push_back({::GetCurrentThreadId(), level, function ? function : L"", text ? text : L""});
  return 0;
}

std::vector<ThreadLogLine> LogProbe::Lines() {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::vector<ThreadLogLine> LogProbe::Of(const std::wstring& function) {
  std::vector<ThreadLogLine> found;
  // Lines() locks and returns a copy, so the search runs without the mutex. Taking the lock here
  // as well would deadlock, as std::mutex is not recursive.
  for (const ThreadLogLine& line : Lines())
    if (line.function == function) found.push_back(line);
  return found;
}

bool LogProbe::Has(const std::wstring& text) {
  for (const ThreadLogLine& line : Lines())
    if (line.text.find(text) != std::wstring::npos) return true;
  return false;
}

size_t LogProbe::Exits(const std::wstring& function) {
  size_t n = 0;
  // For "A::B" only lines of that function whose whole text is "A::B,OUT" count.
  for (const ThreadLogLine& line : Of(function))
    if (line.text == function + L",OUT") ++n;
  return n;
}

BoxProbe::BoxProbe(std::vector<int> answers, std::function<void()> onShow)
    : answers_(std::move(answers)), onShow_(std::move(onShow)) {
  pelk::testing::SetIdleStep([this] { return Step(); });
}

BoxProbe::~BoxProbe() { pelk::testing::SetIdleStep(nullptr); }

// Returns true when it has answered a box and false when there was nothing to do. "#32770" is the
// window class of standard dialogs.
bool BoxProbe::Step() {
  HWND box = ::FindWindowW(L"#32770", nullptr);
  if (box == nullptr || !::IsWindowVisible(box)) return false;
  for (HWND done : answered_)
    if (done == box) return false;
  // Noted before onShow_ runs: if that callback pumps messages and Step is entered again, the same
  // box is not handled twice.
  answered_.push_back(box);
  if (onShow_) onShow_();
  // The box drawn again into the journal gives its text.
  SeenBox seen;
  for (const std::wstring& text : pelk::testing::DrawnTexts(box)) {
    // Button captions are skipped, so the runs "A", "B" and "确定" give "A\nB".
    if (text == L"确定" || text == L"取消") continue;  // the buttons
    if (!seen.text.empty()) seen.text += L'\n';
    seen.text += text;
  }
  gdi::EnableDrawJournal(false);
  wchar_t caption[256] = {};
  ::GetWindowTextW(box, caption, 256);
  seen.caption = caption;
  size_t n = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back(seen);
    n = boxes_.size();
  }
  // n counts this box too, so it is at least 1. With answers {IDOK, IDCANCEL}, box 1 takes index
  // 0, box 2 index 1, and box 3 min(3, 2) - 1 = 1 again. The answer is posted, so the box's own
  // loop takes it after Step returns.
  const int answer = answers_.empty() ? IDOK : answers_[std::min(n, answers_.size()) - 1];
  ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
  return true;
}

std::vector<SeenBox> BoxProbe::Boxes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return boxes_;
}

namespace {

constexpr wchar_t kNoticeClass[] = L"UiTestNotice";
constexpr wchar_t kMainClass[] = L"UiTestMain";

void RegisterPlain(const wchar_t* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // A window class stays registered for the process, so a second window of the same kind finds it
  // and returns here.
  if (::GetClassInfoExW(::GetModuleHandleW(nullptr), name, &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  // Win32 takes a system colour plus one in place of a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = name;
  ::RegisterClassExW(&wc);
}

}  // namespace

NoticeWindow::NoticeWindow() {
  RegisterPlain(kNoticeClass, &NoticeWindow::Proc);
  // Messages sent during creation arrive before the user data is set; Proc then sees a null self
  // and passes them to DefWindowProcW.
  hwnd_ = ::CreateWindowExW(0, kNoticeClass, L"notice", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NoticeWindow::~NoticeWindow() { Destroy(); }

void NoticeWindow::Destroy() {
  // The window may already have been destroyed elsewhere. Clearing hwnd_ makes a later call, such
  // as the destructor's, do nothing.
  if (hwnd_ != nullptr && ::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

LRESULT CALLBACK NoticeWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<NoticeWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self != nullptr && msg == WM_FILE_TASK_NOTIFY) {
    const auto* task = reinterpret_cast<const CTransferTask*>(lParam);
    // Copies the strings and the result, so the record does not depend on the task after the
    // message returns.
    self->tasks.push_back({wParam, task->ftGuid.GetString(), task->ftKind.GetString(), task->GetResult()});
    return 0;
  }
  if (self != nullptr && msg == WM_UI_TIMER) {
    self->timers.emplace_back(wParam, ::GetCurrentThreadId());
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

BareMainWindow::BareMainWindow(void* skin, RECT rect) {
  RegisterPlain(kMainClass, ::DefWindowProcW);
  // Calls CWnd's CreateEx by name, so no dialog template is involved. The default rect {100, 80,
  // 700, 480} gives a 600 by 400 window at (100, 80).
  dlg_.CWnd::CreateEx(0, kMainClass, L"main", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr);
  if (skin != nullptr) qvsSkinWindow(skin, dlg_.GetSafeHwnd(), QVS_CTLTYPE_OTHER, L"main", 0, 0);
  if (CWinApp* app = AfxGetApp()) app->m_pMainWnd = &dlg_;
  pelk::testing::Pump();
}

BareMainWindow::~BareMainWindow() {
  // Clears the application's pointer only if it still names this window, and does so before the
  // window is destroyed.
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == &dlg_) app->m_pMainWnd = nullptr;
  if (dlg_.GetSafeHwnd() != nullptr) dlg_.DestroyWindow();
  pelk::testing::Pump();
}

}  // namespace cashier::uitest
