// The application and window objects as scripts see them: type names,
// skinned windows found by title, pixel conversion, message boxes, the
// window members, a window's children and parent, members of a closed
// window object, and members called from a second thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ui/message_box.h"
#include "skin/api/engine_exports.h"
#include "skin/script/disp_pxy.h"
#include "skin/tests/api_script_objects_fixture.h"
#include "testing/ui/ui_testing.h"

namespace {

using api_script::ApiScriptDpiTest;
using api_script::ApiScriptObjectsTest;

// A write to `type` neither changes it nor throws: the comma expression assigns and then reads,
// and an exception would come back as text starting with "error: ".
TEST_F(ApiScriptObjectsTest, EveryClassAnswersItsTypeWhateverTheCaseAndIgnoresWrites) {
  ASSERT_NE(Ready(), nullptr);
  ASSERT_NE(DialogWndless(L"side", 300, 10, 10, 40, 20), nullptr);
  const std::vector<api_script::ScriptLine> lines = {
      {L"skinapp.type", L"skinapp"},
      {L"w.type", L"skinwnd"},
      {L"w.TYPE", L"skinwnd"},
      {L"w.Type", L"skinwnd"},
      {L"(w.type = 'other', w.type)", L"skinwnd"},
      {L"w.skin.type", L"skinpxy"},
      {L"w.skin.TYPE", L"skinpxy"},
      {L"(w.skin.type = 'other', w.skin.type)", L"skinpxy"},
      {L"w.skinless('side', false).type", L"skinless"},
      {L"w.skinless('SIDE', false).Type", L"skinless"},
  };
  Expect(lines);
}

TEST_F(ApiScriptObjectsTest, ApplicationFindsSkinnedWindowsByTitle) {
  ASSERT_NE(Ready(), nullptr);
  // A second skinned window, so a title that matches nothing has others to pass over.
  HWND other = MakeDialog();
  ASSERT_NE(other, nullptr);
  SetWindowTextW(other, L"Other");
  ASSERT_EQ(qvsSkinWindow(skin, other, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0), QVS_OK);
  // Named variables keep the texts alive while the table is filled from their c_str() pointers.
  const std::wstring dialog = Number(dlg), second = Number(other);
  // Titles match in either case. A null second argument accepts the window whatever its kind; a
  // given one must fit too, so 'dialog' finds the window while 'button' and the unknown 'nokind'
  // give null. Without a title nothing is found.
  const std::vector<api_script::ScriptLine> lines = {
      {L"window('Skinned', null).hwnd", dialog.c_str()},
      {L"window('sKINNED', null).hwnd", dialog.c_str()},
      {L"skinapp.window('other', null).hwnd", second.c_str()},
      {L"window('Skinned', 'dialog').hwnd", dialog.c_str()},
      {L"window('Skinned', 'button')", L"null"},
      {L"window('Skinned', 'nokind')", L"null"},
      {L"window('Nothing', null)", L"null"},
      {L"window(null, null)", L"null"},
  };
  Expect(lines);
}

// `main` is null both when no main window is set and when the one set has no skin; only the log
// tells the two apart. It gives an object once the skinned dialog is set.
TEST_F(ApiScriptObjectsTest, MainWindowIsTheHostsAndCannotBeSet) {
  ASSERT_NE(Ready(), nullptr);
  LogCapture log(folder);
  EXPECT_EQ(Eval(L"main"), L"null");
  HWND plain = MakeDialog();
  ASSERT_EQ(qvsSetMainWindow(plain), QVS_OK);
  EXPECT_EQ(Eval(L"main"), L"null");
  ASSERT_EQ(qvsSetMainWindow(dlg), QVS_OK);
  EXPECT_EQ(Eval(L"main.hwnd"), Number(dlg));
  // The assignment runs first, so the handle read after it shows that the write was dropped.
  EXPECT_EQ(Eval(L"(main = null, main.hwnd)"), Number(dlg));
  // Takes the dialog's handle out of the engine again before the test ends.
  qvsSetMainWindow(nullptr);
  for (const char* text :
       {"main window was not been set", "main window was not skined", "main window cannnot be set by script"})
    EXPECT_NE(log.Text().find(text), std::string::npos) << text;
}

// 120 dots per inch against 96 is a factor of 1.25. Going to real pixels, 1 becomes 1.25 and gives
// 1, and -3 becomes -3.75 and gives -3, where rounding down would give -4. Going back, 3 becomes
// 2.4 and gives 2, and -3 becomes -2.4 and gives -2.
TEST_P(ApiScriptDpiTest, PixelConversionsScaleAndTruncateTowardZero) {
  ASSERT_NE(Ready(), nullptr);
  const bool scaled = GetParam() == 120;
  const std::vector<api_script::ScriptLine> lines = {
      {L"orgPxielToRealX(100)", scaled ? L"125" : L"100"},
      {L"orgPxielToRealY(100)", scaled ? L"125" : L"100"},
      {L"realPixelToOrgX(orgPxielToRealX(100))", L"100"},
      {L"realPixelToOrgY(125)", scaled ? L"100" : L"125"},
      {L"orgPxielToRealX(1)", L"1"},
      {L"orgPxielToRealX(-3)", scaled ? L"-3" : L"-3"},
      {L"realPixelToOrgX(3)", scaled ? L"2" : L"3"},
      {L"realPixelToOrgY(-3)", scaled ? L"-2" : L"-3"},
  };
  Expect(lines);
}

// 96 is the factor 1, where each value comes back unchanged; 120 is the one that shows the
// truncation.
INSTANTIATE_TEST_SUITE_P(Dpi, ApiScriptDpiTest, ::testing::Values(96, 120));

// A message box holds up Eval until it is closed, so the test cannot look at it after the call. An
// idle step set beforehand finds the box by its caption, notes its owner and posts Return to it.
TEST_F(ApiScriptObjectsTest, MessageBoxesHaveNoOwnerAndTheirCaption) {
  ASSERT_NE(Ready(), nullptr);
  const std::vector<api_script::ScriptLine> lines = {
      {L"alert('Paid')", L"qvskin"},
      {L"alert2('Paid', null)", L"qvskin"},
      {L"alert2('Paid', 'Till')", L"Till"},
  };
  for (const api_script::ScriptLine& line : lines) {
    // Shared with the idle step, which keeps its own copies of the pointers, so both values stay
    // valid for as long as the step is held.
    auto seen = std::make_shared<std::wstring>();
    // Starts as a handle that is not null, so the null expected below can only come from a step
    // that found the box.
    auto owner = std::make_shared<HWND>(reinterpret_cast<HWND>(1));
    const std::wstring caption = line.expected;
    pelk::testing::SetIdleStep([seen, owner, caption] {
      // "#32770" is the system's window class for dialogs, message boxes included.
      HWND box = ::FindWindowW(L"#32770", caption.c_str());
      // Once the caption is noted the step does nothing more, so one box is answered only once.
      if (box == nullptr || !::IsWindowVisible(box) || !seen->empty()) return false;
      *seen = caption;
      *owner = ::GetWindow(box, GW_OWNER);
      ::PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
      return true;
    });
    Eval(line.expression);
    // The step looks for this line's caption, so it is removed before the next line sets its own.
    pelk::testing::SetIdleStep(nullptr);
    EXPECT_EQ(*seen, caption) << line.expression;
    EXPECT_EQ(*owner, nullptr) << line.expression;
  }
}

// The checks build on each other: each starts from the place, size and visibility that the ones
// before it left.
TEST_F(ApiScriptObjectsTest, WindowMembersMoveSizeShowAndRetitleTheWindow) {
  ASSERT_NE(Ready(), nullptr);
  EXPECT_EQ(Eval(L"w.hwnd"), Number(dlg));
  EXPECT_EQ(Eval(L"w.title"), L"Skinned");
  EXPECT_EQ(Eval(L"(w.title = 'Till 2', w.title)"), L"Till 2");
  // The arguments are order, left, top, width, height and flags. The place is checked through
  // GetWindowRect and the size through the object's own members.
  EXPECT_EQ(Eval(L"w.setWindowPos(0, 30, 40, 220, 160, 0)"), L"true");
  RECT rect{};
  GetWindowRect(dlg, &rect);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(Eval(L"w.width + 'x' + w.height"), L"220x160");
  // Two separate writes, each changing one side: the width goes from 220 to 250 and the height
  // from 160 to 170.
  EXPECT_EQ(Eval(L"(w.width = 250, w.height = 170, w.width + 'x' + w.height)"), L"250x170");
  GetWindowRect(dlg, &rect);
  EXPECT_EQ(rect.left, 30);  // a size change keeps the place
  // setWindowPos answers true whatever the layer made of the call.
  EXPECT_EQ(Eval(L"w.setWindowPos(12345, 0, 0, 10, 10, 0x3)"), L"true");
  // Like ShowWindow, hide() and show() answer whether the window was visible before the call, not
  // whether the call worked.
  EXPECT_EQ(Eval(L"w.hide()"), L"true");
  EXPECT_FALSE(IsWindowVisible(dlg));
  EXPECT_EQ(Eval(L"w.show()"), L"false");  // it was hidden
  EXPECT_TRUE(IsWindowVisible(dlg));
}

// Calls the C++ members directly on an object made without a window, instead of going through a
// script.
TEST_F(ApiScriptObjectsTest, WithoutAWindowHandleMembersAnswerEmptyAndLog) {
  ASSERT_NE(Ready(), nullptr);
  LogCapture log(folder);
  auto* none = new CQVSDispWindow(nullptr, nullptr);  // freed at engine stop
  EXPECT_FALSE(none->JSSetWindowPos(0, 0, 0, 10, 10, 0));
  EXPECT_FALSE(none->JSShowWindow());
  EXPECT_EQ(none->JSGetWidth(), 0);
  // Without a window the title is an empty string and not a null pointer. The caller owns it and
  // frees it.
  BSTR title = none->JSGetTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title, L"");
  SysFreeString(title);
  EXPECT_NE(log.Text().find("window handle is invalid"), std::string::npos);
}

// The handle members find any child window, skinned or not, and give 0 when there is none. The
// object members also need a skin on the child, so the OK button has a handle but no object.
TEST_F(ApiScriptObjectsTest, ChildWindowsByIdAndTextAndTheirObjectsOnlyWhenSkinned) {
  ASSERT_NE(Ready(), nullptr);
  // A skinned child dialog ("Inner", id 77) beside the plain OK button (102).
  HWND inner = MakeDialog(WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 30}, nullptr, dlg);
  ASSERT_NE(inner, nullptr);
  // For a child window this value is its control id, the number the id members are asked for.
  SetWindowLongPtrW(inner, GWLP_ID, 77);
  SetWindowTextW(inner, L"Inner");
  ASSERT_EQ(qvsSkinWindow(skin, inner, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0), QVS_OK);
  HWND ok = GetDlgItem(dlg, api_skin::kOkButtonId);
  ASSERT_NE(ok, nullptr);
  // The null answers for 102 and 'OK' below depend on this: they must come from the missing skin
  // and not from a missing window.
  ASSERT_EQ(g_qvsWndMang.FindWndPanel(ok), nullptr);
  LogCapture log(folder);
  const std::wstring okNumber = Number(ok), innerNumber = Number(inner), dialog = Number(dlg);
  const std::vector<api_script::ScriptLine> lines = {
      {L"w.getChildHandle(102)", okNumber.c_str()},
      {L"w.getChildHandle(77)", innerNumber.c_str()},
      {L"w.getChildHandle(999)", L"0"},
      {L"w.getChildHandleByText('ok')", okNumber.c_str()},
      {L"w.getChildHandleByText('')", L"0"},
      {L"w.getChildHandleByText('nothing')", L"0"},
      {L"w.getChild(102)", L"null"},
      {L"w.getChild(77).hwnd", innerNumber.c_str()},
      {L"w.getChild(999)", L"null"},
      {L"w.getChildByText('INNER').hwnd", innerNumber.c_str()},
      {L"w.getChildByText('OK')", L"null"},
      {L"w.getChildByText(null)", L"null"},
      {L"w.getChild(77).parent.hwnd", dialog.c_str()},
      {L"w.parent", L"null"},
  };
  // Texts match in either case: 'ok' finds the button and 'INNER' the child dialog. An empty text
  // gives 0 instead of the first child without a title.
  Expect(lines);
  for (const char* text : {"child window by id=999 not find", "child panel not find:id=102",
                           "child panel not find:title=OK", "invalid window title", "parent not skined"})
    EXPECT_NE(log.Text().find(text), std::string::npos) << text;
}

// The last argument of childpxy picks where to look. Types 0 and 1 reach the windowless control, 2
// does not, and 3 is refused as invalid, so the two nulls have different messages in the log.
TEST_F(ApiScriptObjectsTest, ProxiesOfTheWindowAndItsControlsByFindType) {
  ASSERT_NE(Ready(), nullptr);
  ASSERT_NE(DialogWndless(L"side", 300, 10, 10, 40, 20), nullptr);
  LogCapture log(folder);
  const std::vector<api_script::ScriptLine> lines = {
      {L"w.skin.window.hwnd == w.hwnd", L"true"},
      {L"w.skinless('side', false) != null", L"true"},
      {L"w.skinless('none', true)", L"null"},
      {L"w.skinless(null, false)", L"null"},
      {L"w.childpxy('side', false, 0).type", L"skinless"},
      {L"w.childpxy('side', true, 1).type", L"skinless"},
      {L"w.childpxy('side', false, 2)", L"null"},
      {L"w.childpxy('side', false, 3)", L"null"},
      {L"w.childpxy(null, false, 0)", L"null"},
  };
  Expect(lines);
  for (const char* text : {"invalid find type:type=3", "child was not find for pxyid=side",
                           "skinless was not find for pxyid=none", "pxyid id is invalid"})
    EXPECT_NE(log.Text().find(text), std::string::npos) << text;
}

TEST_F(ApiScriptObjectsTest, ExternalIsTheHostsAndReadOnlyMembersIgnoreWrites) {
  ASSERT_NE(Ready(), nullptr);
  LogCapture log(folder);
  EXPECT_EQ(Eval(L"w.external"), L"null");
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(dlg);
  ASSERT_NE(panel, nullptr);
  // The dialog's own proxy object serves as the external one; its type name "skinpxy" makes it
  // easy to recognise when a script reads it back.
  ASSERT_EQ(panel->SetExternal(panel->GetCtrlObject()->GetDispatchPxy()->GetIDispatch(FALSE), TRUE), QVS_OK);
  EXPECT_EQ(Eval(L"w.external.type"), L"skinpxy");
  const std::wstring dialog = Number(dlg);
  // Each line writes and then reads the same member. The old value must come back without an
  // exception, so the refusal is seen only in the log.
  const std::vector<api_script::ScriptLine> lines = {
      {L"(w.hwnd = 5, w.hwnd)", dialog.c_str()},
      {L"(w.parent = w, w.parent)", L"null"},
      {L"(w.external = null, w.external.type)", L"skinpxy"},
      {L"(w.skin = null, w.skin.type)", L"skinpxy"},
  };
  Expect(lines);
  for (const char* text :
       {"external was not set", "hwnd cannnot be set by script", "parent cannnot be set by script",
        "external cannnot be set by script", "skin cannnot be set by script"})
    EXPECT_NE(log.Text().find(text), std::string::npos) << text;
}

// The object outlives its window's skin because a script variable holds it. After the unskin Eval
// passes null as `w`, so only `kept` still reaches it.
TEST_F(ApiScriptObjectsTest, AClosedWindowObjectAnswersEmptyValues) {
  ASSERT_NE(Ready(), nullptr);
  ASSERT_EQ(AddCode(L"var kept = null;"), QVS_OK);
  EXPECT_EQ(Eval(L"(kept = w, kept.hwnd != 0)"), L"true");
  ASSERT_EQ(qvsUnskinWindow(dlg, 1), QVS_OK);
  pelk::testing::Pump();
  // Numbers answer 0, calls with a yes or no result answer false, and the title, skin and child
  // object come out of join() as empty text.
  EXPECT_EQ(
      Eval(L"[kept.type, kept.hwnd, kept.title, kept.width, kept.show(), kept.setWindowPos(0, 1, 1, 5, 5, 0),"
           L" kept.skin, kept.getChildHandle(102), kept.getChild(102)].join('|')"),
      L"skinwnd|0||0|false|false||0|");
  // Tries the title, the visibility and the width at once; the checks below look at each of the
  // three on the real window.
  EXPECT_EQ(Eval(L"(kept.title = 'Changed', kept.hide(), kept.width = 20, kept.title)"), L"");
  // Nothing reached the window.
  wchar_t title[32] = {};
  GetWindowTextW(dlg, title, 32);
  EXPECT_STREQ(title, L"Skinned");
  EXPECT_TRUE(IsWindowVisible(dlg));
  EXPECT_GT(SkinnedDialogTest::WindowSize(dlg).cx, 20);
}

// The thread each message of interest reached the dialog on.
std::vector<DWORD>& SeenThreads() {
  // Lives outside the test because a window procedure is a plain function and has no test object
  // to write to.
  static std::vector<DWORD> threads;
  return threads;
}
WNDPROC g_savedProc = nullptr;
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Setting the title brings the first message and moving the window the second, so each of the
  // worker's two changes leaves a trace.
  if (message == WM_SETTEXT || message == WM_WINDOWPOSCHANGED) SeenThreads().push_back(GetCurrentThreadId());
  // Each message still goes on to the former procedure; without that the title and the place would
  // not change.
  return CallWindowProcW(g_savedProc, hwnd, message, wParam, lParam);
}

TEST_F(ApiScriptObjectsTest, MembersCalledFromAnotherThreadRunOnTheWindowsThread) {
  ASSERT_NE(Ready(), nullptr);
  // The list is static and would keep entries from an earlier run of this test in the same
  // process.
  SeenThreads().clear();
  // Replaced after the dialog is skinned, so this procedure sees the messages first and hands them
  // on to the skin's.
  g_savedProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
  // TRUE asks for a reference of the test's own. It is released only after the worker has ended,
  // since the worker uses the object throughout.
  IDispatch* window = g_qvsWndMang.FindWndPanel(dlg)->GetDispWindow()->GetIDispatch(TRUE);
  std::atomic<bool> done{false};
  HRESULT titled = E_FAIL, moved = E_FAIL;
  BOOL placed = FALSE;
  std::wstring title;
  // The worker writes to locals of this test by reference; they are read only after join().
  std::thread worker([&] {
    titled = api_script::InvokeByName(window, L"title", DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR,
                                      L"From worker");
    CQVString read;
    api_script::InvokeByName(window, L"title", DISPATCH_PROPERTYGET, VT_BSTR, &read, nullptr);
    title = read.GetString();
    // The type list has one entry for each value that follows, five signed numbers and one
    // unsigned, in the same order.
    moved = api_script::InvokeByName(window, L"setWindowPos", DISPATCH_METHOD, VT_BOOL, &placed,
                                     VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_UI4, 0, 25, 35, 210, 150,
                                     SWP_NOZORDER);
    // Set last, so the loop below keeps pumping until all three calls have returned.
    done = true;
  });
  // The screen's clock is virtual: the bound is on the real one.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The worker's calls run on this thread, so it has to keep handling messages while they wait. A
  // plain join() here would leave both threads waiting for each other.
  while (!done && std::chrono::steady_clock::now() < deadline) {
    pelk::testing::Pump();
    std::this_thread::yield();
  }
  worker.join();
  window->Release();
  // Puts the former procedure back once no more calls can come from the worker.
  SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_savedProc));

  EXPECT_EQ(titled, S_OK);
  EXPECT_EQ(title, L"From worker");
  EXPECT_EQ(moved, S_OK);
  EXPECT_TRUE(placed);
  RECT rect{};
  GetWindowRect(dlg, &rect);
  EXPECT_EQ(rect.left, 25);
  EXPECT_EQ(rect.right - rect.left, 210);
  // Without a single entry the loop below would pass with nothing checked.
  ASSERT_FALSE(SeenThreads().empty());
  for (DWORD thread : SeenThreads()) EXPECT_EQ(thread, GetCurrentThreadId());
}

}  // namespace
