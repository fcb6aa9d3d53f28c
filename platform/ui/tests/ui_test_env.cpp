/*
 * Runs window tests on a headless screen and drives modal dialogs from inside their own loops.
 * Window procedures append messages to one process-wide log under a lock, and tests drain it to
 * check what arrived and in what order. Each test starts with an empty log and ends with its
 * thread's windows destroyed, the queue drained and its classes unregistered. Dialog steps run
 * from the idle hook, because the call that opens the dialog does not return until its modal loop
 * ends.
 */
#include "platform/ui/tests/ui_test_env.h"

#include <cstdlib>
#include <memory>

namespace ui_test {

void MessageLog::Add(HWND h, UINT m, WPARAM w) {
  std::lock_guard<std::mutex> lock(m_);
  entries_.push_back(Logged{h, m, w});
}

std::vector<Logged> MessageLog::Take() {
  std::lock_guard<std::mutex> lock(m_);
  return std::exchange(entries_, {});
}

std::vector<std::pair<HWND, UINT>> MessageLog::Take(const std::vector<UINT>& only) {
  std::vector<std::pair<HWND, UINT>> out;
  // The inner Take empties the whole log, so messages not listed in `only` are discarded too and a
  // later call cannot find them.
  for (const Logged& e : Take()) {
    for (UINT m : only) {
      if (e.msg == m) out.emplace_back(e.hwnd, e.msg);
    }
  }
  return out;
}

MessageLog& Log() {
  static MessageLog log;
  return log;
}

LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Log().Add(hwnd, msg, wParam);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void UiTest::SetUpTestSuite() {
  setenv("FONTCONFIG_FILE", UI_TEST_FONTS_CONF, 1);
  ASSERT_TRUE(pelk::testing::OpenTestScreen());
}

void UiTest::SetUp() {
  Log().Take();
  SetActiveWindow(nullptr);
}

namespace {

BOOL CALLBACK Collect(HWND h, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(h);
  return TRUE;
}

}  // namespace

void UiTest::TearDown() {
  // Handles are gathered first and destroyed afterwards, so the enumeration never walks a list
  // that is changing.
  std::vector<HWND> mine;
  EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&mine));
  for (HWND h : mine) DestroyWindow(h);
  pelk::testing::SetIdleStep(nullptr);
  pelk::testing::Pump();
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  // Classes go after the windows, since a class that still has windows cannot be unregistered.
  for (const std::wstring& c : classes_) UnregisterClassW(c.c_str(), nullptr);
  Log().Take();
}

const wchar_t* UiTest::Class(WNDPROC proc, UINT style, int wndExtra, int clsExtra, HBRUSH background) {
  // Static, so the number keeps rising across tests and no class name is used twice in the
  // process.
  static int serial = 0;
  classes_.push_back(L"UiTestClass" + std::to_wstring(++serial));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = wndExtra;
  wc.cbClsExtra = clsExtra;
  wc.hbrBackground = background;
  wc.lpszClassName = classes_.back().c_str();
  EXPECT_NE(RegisterClassExW(&wc), 0);
  return classes_.back().c_str();
}

HWND UiTest::TopLevel(const wchar_t* cls, DWORD style, RECT rc, DWORD exStyle) {
  HWND h = CreateWindowExW(exStyle, cls, L"top", style, rc.left, rc.top, rc.right - rc.left,
                           rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(h, nullptr);
  return h;
}

HWND UiTest::Child(const wchar_t* cls, HWND parent, RECT rc, DWORD style, int id) {
  HWND h = CreateWindowExW(0, cls, L"child", style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                           parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  EXPECT_NE(h, nullptr);
  return h;
}

HWND OwnedBox(HWND owner) {
  struct Find {
    HWND owner;
    HWND found;
  } find{owner, nullptr};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        auto* f = reinterpret_cast<Find*>(l);
        if (::GetWindow(h, GW_OWNER) == f->owner && ::IsWindowVisible(h)) f->found = h;
        // Returning FALSE ends the enumeration at the first match.
        return f->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

BOOL DialogSteps::Run(std::function<HWND()> dialog, const std::function<BOOL()>& open) {
  auto stuck = std::make_shared<bool>(false);
  pelk::testing::SetIdleStep([this, stuck, dialog = std::move(dialog)] {
    HWND dlg = dialog();
    if (dlg == nullptr || !::IsWindowVisible(dlg)) return false;
    if (steps_.empty()) {
      *stuck = true;
      HWND top = OwnedBox(dlg) != nullptr ? OwnedBox(dlg) : dlg;
      ::PostMessageW(top, WM_COMMAND, IDCANCEL, 0);
      return true;
    }
    // The step leaves the queue before it runs: it may open a nested modal loop, whose idle turns
    // then take the next step instead of repeating this one.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return true;
  });
  const BOOL ok = open();
  pelk::testing::SetIdleStep(nullptr);
  EXPECT_FALSE(*stuck) << "the dialog was still open after the last step";
  return ok;
}

}  // namespace ui_test
