// The tray exports: their arguments, codes and what the host hears of them,
// in order on one icon; and the control handles they refuse.
#include <string>
#include <vector>

#include "skin/tests/tray_ctrl_fixture.h"

namespace tray_ctrl_test {
namespace {

constexpr int kStart = QVS_TRAYN_TASKSTART, kStep = QVS_TRAYN_TASKSTEP, kEnd = QVS_TRAYN_TASKEND;

// The task's six fields, or its code when it cannot be read.
std::vector<long> TaskOf(void* tray, DWORD id) {
  tagQVSTRAYTASK task{};
  const int code = qvsTrayGetTask(tray, id, &task);
  // A failure gives a single element and a success gives six, so an error code cannot be mistaken
  // for a task.
  if (code != QVS_OK) return {code};
  return {static_cast<long>(task.dwId),       task.nType,
          static_cast<long>(task.dwParam),    static_cast<long>(task.dwStep),
          static_cast<long>(task.dwReserved), task.lParam};
}

// Drives one tray through a table of calls. The rows depend on each other: the ids, steps and
// current task that a row expects are left behind by the rows before it, so a row cannot be moved
// or removed alone.
TEST_F(TrayCtrlTest, EachExportAnswersItsCodeWithItsEffect) {
  ASSERT_NE(MakeTray(), nullptr);
  void* tray = Handle();
  ASSERT_EQ(qvsTrayStart(tray), QVS_OK);
  // The main task already has the id 1, so new tasks are numbered from 2.
  ASSERT_EQ(qvsTrayNewTask(tray, 1, 0, -5), 2u);
  ASSERT_EQ(qvsTrayNewTask(tray, 0, 0, 0), 3u);
  using Result = std::vector<long>;
  struct Row {
    const char* call;
    // The lambdas capture nothing and so convert to plain function pointers; the tray comes in as
    // the argument.
    Result (*run)(void* t);
    Result result;
    std::vector<Heard> heard;
  };
  // The current task passes from 1 to 2 with StartTask(2) and back with StopTask(2), whose end
  // carries the step 1 reached by the tick. Deleting task 1 ends it at step 1 and starts it afresh
  // at step 0. The next id is then 4 although 2 is free, while Stop clears the tasks and numbering
  // begins at 2 again.
  const Row rows[] = {
      {"GetTask(2)", [](void* t) { return TaskOf(t, 2); }, {2, 1, 0, 0, 0, -5}, {}},
      {"GetTask(2, null)",
       [](void* t) { return Result{qvsTrayGetTask(t, 2, nullptr)}; },
       {QVS_E_NULLARG},
       {}},
      {"GetTask(99)", [](void* t) { return TaskOf(t, 99); }, {QVS_E_NOTFOUND}, {}},
      {"StartTask(0)", [](void* t) { return Result{qvsTrayStartTask(t, 0)}; }, {QVS_E_NULLARG}, {}},
      {"StartTask(99)", [](void* t) { return Result{qvsTrayStartTask(t, 99)}; }, {QVS_E_NOTFOUND}, {}},
      {"StartTask(2)", [](void* t) { return Result{qvsTrayStartTask(t, 2)}; }, {QVS_OK}, {{kStart, 2, 0}}},
      {"UpdateTask(0)", [](void* t) { return Result{qvsTrayUpdateTask(t, 0)}; }, {QVS_E_NULLARG}, {}},
      {"UpdateTask(3), not current", [](void* t) { return Result{qvsTrayUpdateTask(t, 3)}; }, {QVS_OK}, {}},
      {"UpdateTask(2)", [](void* t) { return Result{qvsTrayUpdateTask(t, 2)}; }, {QVS_OK}, {{kStep, 2, 1}}},
      {"UpdateMainTask, not current", [](void* t) { return Result{qvsTrayUpdateMainTask(t)}; }, {QVS_OK}, {}},
      {"StopTask(0)", [](void* t) { return Result{qvsTrayStopTask(t, 0)}; }, {QVS_E_NULLARG}, {}},
      {"StopTask(99)", [](void* t) { return Result{qvsTrayStopTask(t, 99)}; }, {QVS_E_NOTFOUND}, {}},
      {"StopTask(2)",
       [](void* t) { return Result{qvsTrayStopTask(t, 2)}; },
       {QVS_OK},
       {{kEnd, 2, 1}, {kStart, 1, 0}}},
      {"UpdateMainTask", [](void* t) { return Result{qvsTrayUpdateMainTask(t)}; }, {QVS_OK}, {{kStep, 1, 1}}},
      {"DeleteTask(0)", [](void* t) { return Result{qvsTrayDeleteTask(t, 0)}; }, {QVS_E_NULLARG}, {}},
      {"DeleteTask(99)", [](void* t) { return Result{qvsTrayDeleteTask(t, 99)}; }, {QVS_E_NOTFOUND}, {}},
      {"DeleteTask(2), not current", [](void* t) { return Result{qvsTrayDeleteTask(t, 2)}; }, {QVS_OK}, {}},
      {"GetTask(2), deleted", [](void* t) { return TaskOf(t, 2); }, {QVS_E_NOTFOUND}, {}},
      {"StartTask(2), deleted", [](void* t) { return Result{qvsTrayStartTask(t, 2)}; }, {QVS_E_NOTFOUND}, {}},
      {"DeleteTask(1) ends the main task and keeps it",
       [](void* t) { return Result{qvsTrayDeleteTask(t, 1)}; },
       {QVS_OK},
       {{kEnd, 1, 1}, {kStart, 1, 0}}},
      {"GetTask(1)", [](void* t) { return TaskOf(t, 1); }, {1, 0, 0, 0, 0, 0}, {}},
      {"NewTask(7, 250, 9): ids are not given again",
       [](void* t) { return Result{static_cast<long>(qvsTrayNewTask(t, 7, 250, 9))}; },
       {4},
       {}},
      {"GetTask(4)", [](void* t) { return TaskOf(t, 4); }, {4, 7, 250, 0, 0, 9}, {}},
      {"Stop", [](void* t) { return Result{qvsTrayStop(t)}; }, {QVS_OK}, {}},
      {"GetTask(1), stopped", [](void* t) { return TaskOf(t, 1); }, {QVS_E_NOTFOUND}, {}},
      {"NewTask after Stop",
       [](void* t) { return Result{static_cast<long>(qvsTrayNewTask(t, 1, 0, 0))}; },
       {2},
       {}},
      {"Start again", [](void* t) { return Result{qvsTrayStart(t)}; }, {QVS_OK}, {{kStart, 1, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    // Cleared for each row, so the comparison sees just the notifications of this one call,
    // including their order.
    Host().heard.clear();
    EXPECT_EQ(row.run(tray), row.result);
    EXPECT_EQ(Host().heard, row.heard);
  }
  EXPECT_EQ(ShellMessages().back(), static_cast<DWORD>(NIM_ADD))
      << "Stop removed the icon; Start adds it again";
}

// Puts four unusable handles through the nine exports, 36 calls in all, and expects the same code
// from each export for a given handle.
TEST_F(TrayCtrlTest, HandlesThatNameNoLiveTrayAreRefused) {
  ASSERT_NE(MakeTray(), nullptr);
  // A tray that is gone, and a live control of another kind (a skinned dialog).
  void* stale = Handle();
  // Frees the tray, so stale now holds the address of an object that no longer exists. An export
  // has to recognise that without reading through it.
  DestroyTray();
  HWND dlg = MakeDialog();
  // Skinning the dialog sets control to a live object of the engine that is not a tray, so being
  // alive is not enough to be accepted.
  ASSERT_EQ(Skin(dlg), QVS_OK);
  ASSERT_NE(control, nullptr);
  // Its address is readable memory that holds no control at all.
  int madeUp = 0;
  struct HandleRow {
    const char* name;
    void* handle;
    long code;
  };
  const HandleRow handles[] = {
      {"null", nullptr, QVS_E_NULLARG},
      {"destroyed tray", stale, QVS_E_NOTFOUND},
      {"a dialog's control", control, QVS_E_NOTFOUND},
      {"made up", &madeUp, QVS_E_NOTFOUND},
  };
  struct Export {
    const char* name;
    long (*call)(void* handle);
  };
  const Export exports[] = {
      {"Start", [](void* h) -> long { return qvsTrayStart(h); }},
      {"Stop", [](void* h) -> long { return qvsTrayStop(h); }},
      {"NewTask", [](void* h) -> long { return static_cast<long>(qvsTrayNewTask(h, 1, 100, 0)); }},
      {"GetTask",
       [](void* h) -> long {
         tagQVSTRAYTASK task{};
         return qvsTrayGetTask(h, 1, &task);
       }},
      {"StartTask", [](void* h) -> long { return qvsTrayStartTask(h, 1); }},
      {"StopTask", [](void* h) -> long { return qvsTrayStopTask(h, 1); }},
      {"DeleteTask", [](void* h) -> long { return qvsTrayDeleteTask(h, 1); }},
      {"UpdateTask", [](void* h) -> long { return qvsTrayUpdateTask(h, 1); }},
      {"UpdateMainTask", [](void* h) -> long { return qvsTrayUpdateMainTask(h); }},
  };
  for (const HandleRow& h : handles) {
    for (const Export& e : exports) EXPECT_EQ(e.call(h.handle), h.code) << e.name << " with " << h.name;
  }
  // Making the tray without starting it does not call the shell, and none of the refused calls got
  // that far.
  EXPECT_TRUE(Shell().calls.empty());
}


// A tray window the engine made for its class goes with its window; a host
// that destroys that window while it answers a notification (a start, a
// tick, a click) ends the machine there, and the next tray works as usual.
TEST_F(TrayCtrlTest, AHostDestroyingTheTrayWhileItAnswersEndsTheMachineCleanly) {
  ASSERT_NE(MakeTray(), nullptr);  // the skin and the host
  DestroyTray();
  struct Case {
    int code;  // the notification whose handler destroys the window
    DWORD task;
  } cases[] = {{QVS_TRAYN_TASKSTART, 1}, {QVS_TRAYN_TASKSTEP, 2}, {QVS_TRAYN_LBUTTONDOWN, 2}};
  // The start case ends inside qvsTrayStart. The tick and the click cases outlive it and go on
  // with task 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    HWND window = CreateWindowExW(0, L"QVS_TRAYCTRL", L"", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Skin(window, FALSE, L"tray", 89), QVS_OK);
    // The engine owns this object and it goes with the window, so made must not be used once the
    // window may be gone. The handle below is kept just as a value to pass to the exports.
    auto* made = dynamic_cast<CQVSTrayCtrl*>(control);
    ASSERT_NE(made, nullptr);
    void* handle = static_cast<CQVSWndPxy*>(made);
    made->SetNotifyWnd(host);
    Host().heard.clear();
    // The lambda refers to locals of this round, which is why it is reset at the end of the round.
    // The IsWindow test keeps it from destroying the window a second time.
    Host().during = [&](int code, DWORD task) {
      if (code == c.code && task == c.task && IsWindow(window)) DestroyWindow(window);
    };
    // The result is QVS_OK even when the host destroys the tray during this very call.
    ASSERT_EQ(qvsTrayStart(handle), QVS_OK);
    if (IsWindow(window)) {
      // The id is 2, the number that the tick and click cases name.
      const DWORD id = qvsTrayNewTask(handle, 1, 100, 0);
      ASSERT_EQ(qvsTrayStartTask(handle, id), QVS_OK);
      if (c.code == QVS_TRAYN_TASKSTEP) {
        EXPECT_EQ(qvsTrayUpdateTask(handle, id), QVS_OK);
      }
      // Click asks the tray object for its window, so it needs the control still alive, as it is
      // in this case.
      if (c.code == QVS_TRAYN_LBUTTONDOWN) Click(handle, WM_LBUTTONDOWN);
    }
    Host().during = nullptr;
    EXPECT_FALSE(IsWindow(window));
    // The chosen notification must be the last one heard, so no task end or restart follows the
    // destruction. A tick carries step 1 because the step is raised before the host is told; the
    // start and the click carry 0.
    EXPECT_EQ(Host().heard.back(), (Heard{c.code, c.task, c.code == QVS_TRAYN_TASKSTEP ? 1u : 0u}));
    EXPECT_EQ(qvsTrayStart(handle), QVS_E_NOTFOUND) << "the handle names nothing now";
  }
  // The engine goes on: a new tray starts and shows its main task.
  ASSERT_NE(MakeTray(), nullptr);
  Host().heard.clear();
  EXPECT_EQ(qvsTrayStart(Handle()), QVS_OK);
  // Exactly one notification, so nothing is left over from the trays destroyed above.
  EXPECT_EQ(Host().heard, (std::vector<Heard>{{QVS_TRAYN_TASKSTART, 1, 0}}));
}

}  // namespace
}  // namespace tray_ctrl_test
