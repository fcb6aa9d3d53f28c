// Message boxes: buttons and keys as tables, the modal loop, WM_QUIT, and a
// box asked for by another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/message_box_layout.h"
#include "platform/ui/windows_ui.h"
#include "testing/ui/ui_testing.h"

namespace {

// Tests message boxes from the inside out: the button table and the layout are called directly as
// functions, then real boxes are opened through MessageBoxW. That call blocks until the box is
// answered, so a fixture test first arms an idle step with AnswerWith and only then opens the box,
// using the same caption in both places. The step finds the box by that caption and posts messages
// which the box's own loop then reads. Results come from the returned button id, the window state
// seen while the box is open, and the draw journal.
struct ButtonsCase {
  UINT type;
  std::vector<int> ids;
  // 0 means Escape has no answer, as for Yes/No, which has neither a cancel button nor a lone OK.
  int escape;
};

TEST(MessageBoxButtonsTest, ButtonSetsAndTheirWayOut) {
  const ButtonsCase cases[] = {
      {MB_OK, {IDOK}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, 0},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
      {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL},
      {0x0F, {IDOK}, IDOK},  // unknown type: OK
  };
  for (const ButtonsCase& c : cases) {
    const auto buttons = ui::MessageBoxButtons(c.type, 1252);
    std::vector<int> ids;
    for (const auto& button : buttons) ids.push_back(button.id);
    // Vectors compare element by element, so this fixes the order of the buttons as well as the
    // set.
    EXPECT_EQ(ids, c.ids) << c.type;
    EXPECT_EQ(ui::MessageBoxEscapeId(buttons), c.escape) << c.type;
  }
}

TEST(MessageBoxButtonsTest, LabelsFollowTheCodePageAndKeepTheirLetters) {
  const auto chinese = ui::MessageBoxButtons(MB_YESNO, 936);
  EXPECT_EQ(chinese[0].label, L"是(&Y)");
  EXPECT_EQ(ui::MessageBoxMnemonic(chinese[0].label), L'Y');
  EXPECT_EQ(ui::MessageBoxButtons(MB_OK, 936)[0].label, L"确定");
  EXPECT_EQ(ui::MessageBoxMnemonic(L"&no"), L'N');
  // A doubled ampersand stands for a literal one and marks no letter, so the result is 0, the same
  // as for a label without any.
  EXPECT_EQ(ui::MessageBoxMnemonic(L"a&&b"), 0);
  EXPECT_EQ(ui::MessageBoxMnemonic(L"OK"), 0);
}

TEST(MessageBoxLayoutTest, ButtonsRightAlignedBelowTheTextBesideTheIcon) {
  ui::MessageBoxMetrics metrics;
  metrics.text = SIZE{300, 40};
  metrics.icon = true;
  metrics.labels = {SIZE{20, 14}, SIZE{120, 14}};
  const ui::MessageBoxLayout layout = ui::LayoutMessageBox(metrics);
  // Left margin 12, icon 32 and gap 12 put the text at 56.
  EXPECT_EQ(layout.text.left, 12 + 32 + 12);
  EXPECT_EQ(layout.client.cx, layout.text.right + 12);
  ASSERT_EQ(layout.buttons.size(), 2u);
  // The label needs only 20 + 24 = 44, so the minimum of 75 applies; the second label needs 144
  // and gets it.
  EXPECT_EQ(layout.buttons[0].right - layout.buttons[0].left, 75);        // the least width
  EXPECT_EQ(layout.buttons[1].right - layout.buttons[1].left, 120 + 24);  // a long label widens its button
  EXPECT_EQ(layout.buttons[1].right, layout.client.cx - 12);
  EXPECT_GE(layout.buttons[0].top, layout.stripTop);
  EXPECT_EQ(layout.client.cy, layout.buttons[0].bottom + 11);
}

class MessageBoxTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no box is opened without a screen.
  void SetUp() override { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }
  void TearDown() override {
    // Cleared before pumping, because the step may hold references to locals of the test that has
    // just returned.
    ui::SetIdleStep(nullptr);
    pelk::testing::Pump();
  }

  // Answers the box titled caption, once it shows, with the action.
  void AnswerWith(const wchar_t* caption, std::function<void(HWND)> action) {
    // Shared by the copies of the step, so the action runs once; the flag is set before the
    // action, which keeps a nested idle call from repeating it.
    auto done = std::make_shared<bool>(false);
    ui::SetIdleStep([caption, action, done] {
      if (*done) return false;
      HWND box = ::FindWindowW(L"#32770", caption);
      // Returning false reports that nothing was done, so the loop goes on and the step is tried
      // again at a later idle.
      if (box == nullptr || !::IsWindowVisible(box)) return false;
      *done = true;
      action(box);
      return true;
    });
  }
};

TEST_F(MessageBoxTest, KeysAnswerAsTheButtonsSay) {
  struct KeyCase {
    UINT type;
    std::vector<std::pair<UINT, WPARAM>> messages;  // sent in order
    int expected;
  };
  // In the Yes/No row Escape must be ignored, Right moves from Yes to No, and only then does
  // Return answer, giving IDNO.
  const KeyCase cases[] = {
      {MB_OK, {{WM_KEYDOWN, VK_RETURN}}, IDOK},
      {MB_OK, {{WM_KEYDOWN, VK_ESCAPE}}, IDOK},
      {MB_YESNO | MB_DEFBUTTON2, {{WM_KEYDOWN, VK_RETURN}}, IDNO},
      {MB_YESNO, {{WM_KEYDOWN, VK_ESCAPE}, {WM_KEYDOWN, VK_RIGHT}, {WM_KEYDOWN, VK_RETURN}}, IDNO},
      {MB_OKCANCEL, {{WM_KEYDOWN, VK_ESCAPE}}, IDCANCEL},
      {MB_YESNOCANCEL, {{WM_CHAR, L'n'}}, IDNO},
      {MB_RETRYCANCEL, {{WM_COMMAND, IDRETRY}}, IDRETRY},
      {MB_OKCANCEL, {{WM_CLOSE, 0}}, IDCANCEL},
  };
  for (const KeyCase& c : cases) {
    AnswerWith(L"keys", [&c](HWND box) {
      // Posted, not sent: the messages queue up in order and the box handles them after this step
      // has returned.
      for (const auto& [message, wParam] : c.messages) ::PostMessageW(box, message, wParam, 0);
    });
    EXPECT_EQ(::MessageBoxW(nullptr, L"Continue?", L"keys", c.type), c.expected) << c.type;
    // The cases share one caption, so a box left behind would be found in place of the next one.
    EXPECT_EQ(::FindWindowW(L"#32770", L"keys"), nullptr);
  }
}

TEST_F(MessageBoxTest, ShowsItsTextAndDisablesItsOwnerWhileOpen) {
  HWND owner = ::CreateWindowExW(0, L"#32770", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  gdi::EnableDrawJournal(true);
  // Drops runs already recorded, so a match below comes from this box.
  gdi::TakeDrawJournal();
  bool ownerDisabled = false;
  // The box is painted at once, before the posted Return can close it, so its text reaches the
  // journal.
  AnswerWith(L"title", [&](HWND box) {
    ::UpdateWindow(box);
    ownerDisabled = !::IsWindowEnabled(owner);
    ::PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
  });
  EXPECT_EQ(::MessageBoxW(owner, L"小票打印模板未配置！", L"title", MB_OK | MB_ICONWARNING), IDOK);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(::IsWindowEnabled(owner));
  bool textDrawn = false;
  for (const auto& run : gdi::TakeDrawJournal()) {
    if (run.text == L"小票打印模板未配置！") textDrawn = true;
  }
  gdi::EnableDrawJournal(false);
  EXPECT_TRUE(textDrawn);
  ::DestroyWindow(owner);
}

// A box asked for by a child window (a view of the main window) is owned by its top-level window:
// the whole window waits, and once the box is answered the focus is back where it was.
TEST_F(MessageBoxTest, AChildsBoxBelongsToItsTopLevelWindowWhichGetsTheFocusBack) {
  HWND top = ::CreateWindowExW(0, L"#32770", L"main", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                               nullptr, nullptr);
  HWND view = ::CreateWindowExW(0, L"#32770", L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, top, nullptr,
                                nullptr, nullptr);
  HWND edit = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 200, 24, view,
                                reinterpret_cast<HMENU>(1010), nullptr, nullptr);
  ASSERT_TRUE(top && view && edit);
  ::SetActiveWindow(top);
  ::SetFocus(edit);
  ASSERT_EQ(::GetFocus(), edit);
  bool topDisabled = false;
  HWND boxOwner = nullptr;
  AnswerWith(L"child", [&](HWND box) {
    topDisabled = !::IsWindowEnabled(top);
    boxOwner = ::GetWindow(box, GW_OWNER);
    ::PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
  });
  // Asks with the view, two levels above nothing but the edit's parent, while the checks expect
  // the top-level window as owner.
  EXPECT_EQ(::MessageBoxW(view, L"当前订单将被挂起", L"child", MB_OK), IDOK);
  EXPECT_TRUE(topDisabled);
  EXPECT_EQ(boxOwner, top);
  EXPECT_TRUE(::IsWindowEnabled(top) && ::IsWindowEnabled(view));
  EXPECT_EQ(::GetActiveWindow(), top);
  EXPECT_EQ(::GetFocus(), edit);
  ::DestroyWindow(top);
}

TEST_F(MessageBoxTest, QuitInsideTheBoxEndsTheOuterLoopToo) {
  AnswerWith(L"quit", [](HWND) { ::PostQuitMessage(3); });
  // The box ends without a button being chosen and reports IDCANCEL.
  EXPECT_EQ(::MessageBoxW(nullptr, L"text", L"quit", MB_OKCANCEL), IDCANCEL);
  MSG msg;
  // The box's loop has consumed the quit, so it must be posted again with its exit code 3.
  // PeekMessageW returns TRUE for WM_QUIT, unlike GetMessageW.
  ASSERT_TRUE(::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageBoxTest, AnotherThreadsBoxRunsOnTheScreenThread) {
  // Written by the worker and polled here; -1 is no button id, so it means still waiting.
  std::atomic<int> answer{-1};
  std::atomic<DWORD> boxThread{0};
  AnswerWith(L"worker", [&](HWND box) {
    boxThread = ::GetWindowThreadProcessId(box, nullptr);
    ::PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
  });
  std::thread worker([&] { answer = ::MessageBoxW(nullptr, L"retry?", L"worker", MB_RETRYCANCEL); });
  // The box runs on this thread, so it must keep handling messages until the answer is in; joining
  // first would leave both threads waiting for each other.
  while (answer.load() == -1) {
    MSG msg;
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    } else {
      pelk::testing::Pump();
    }
  }
  worker.join();
  EXPECT_EQ(answer.load(), IDRETRY);
  EXPECT_EQ(boxThread.load(), ::GetCurrentThreadId());
}

}  // namespace
