// The icon's task machine without any bus: the host's answers and the task
// events on the virtual clock, as the notifications the host hears and the
// shell calls the icon makes.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "skin/tests/skin_log_capture.h"
#include "skin/tests/tray_ctrl_fixture.h"
#include "testing/screen_image.h"

namespace tray_ctrl_test {
namespace {

// Each row of the first test scripts one run of a tray control, then compares what the host heard,
// what the shell was asked and which task ended up current. Ticks come when a script advances the
// virtual clock, so a task with interval 100 ticks at 100, 200 and so on without real waiting.
// Task 1 is the main task, which takes the icon when nothing else holds it; tasks made by a script
// count up from 2. Host() and Shell() are shared records, so a row resets them before its script
// runs. The other two tests look at the icon data handed to the shell.
constexpr int kStart = QVS_TRAYN_TASKSTART, kStep = QVS_TRAYN_TASKSTEP, kEnd = QVS_TRAYN_TASKEND;

// Starts the icon, then makes tasks of these types and intervals (ids from 2) and starts them in turn.
void Begin(void* t, std::initializer_list<std::pair<int, DWORD>> tasks) {
  qvsTrayStart(t);
  // The first task takes the icon from the main task at once and the later ones wait behind it:
  // two tasks of {1, 100} leave 2 running and 3 queued.
  for (const auto& [type, interval] : tasks) qvsTrayStartTask(t, qvsTrayNewTask(t, type, interval, 0));
}

// One scripted run and its expected records. An entry of heard is {code, task, step}, so {kStep,
// 2, 2} is the second tick of task 2.
struct Case {
  const char* name;
  // Answers by code and task id, used in turn: {1, 4} under {kStep, 2} answers the first tick with
  // 1 and the second with 4. A tick without an entry shows nothing, so it adds no shell message.
  std::map<std::pair<int, DWORD>, std::vector<int>> answers;
  bool shellFails;
  // The host's calls during a notification (code, task), with the control's handle.
  std::function<void(void* tray, int code, DWORD task)> during;
  std::function<void(void* tray)> run;
  std::vector<Heard> heard;
  std::vector<DWORD> shell;
  DWORD current;  // the current task at the end
};

TEST_F(TrayCtrlTest, TheHostsAnswersDriveTheTasks) {
  const Case cases[] = {
      {"start with no queued task shows the main task, which never ticks",
       {},
       false,
       nullptr,
       [](void* t) {
         EXPECT_EQ(qvsTrayStart(t), QVS_OK);
         pelk::testing::Advance(5000);
       },
       {{kStart, 1, 0}},
       {NIM_ADD},
       1},
      {"type 0 or interval 0 never ticks by itself; updates tick the current task only",
       {},
       false,
       nullptr,
       [](void* t) {
         qvsTrayStart(t);
         ASSERT_EQ(qvsTrayNewTask(t, 0, 100, 0), 2u);
         ASSERT_EQ(qvsTrayNewTask(t, 5, 0, 0), 3u);
         qvsTrayStartTask(t, 2);
         // Ten intervals of task 2 pass without a tick because its type is 0; the one step heard
         // for it comes from the update below.
         pelk::testing::Advance(1000);
         EXPECT_EQ(qvsTrayUpdateTask(t, 3), QVS_OK);  // not current: nothing
         EXPECT_EQ(qvsTrayUpdateTask(t, 2), QVS_OK);
         qvsTrayStopTask(t, 2);
         // Task 3 is the opposite case, a nonzero type with interval 0. The main task came back
         // when 2 stopped, hence the second {kStart, 1, 0} before this start.
         qvsTrayStartTask(t, 3);
         pelk::testing::Advance(1000);
         qvsTrayUpdateMainTask(t);  // the main task is not current
         qvsTrayUpdateTask(t, 3);
       },
       {{kStart, 1, 0},
        {kStart, 2, 0},
        {kStep, 2, 1},
        {kEnd, 2, 1},
        {kStart, 1, 0},
        {kStart, 3, 0},
        {kStep, 3, 1}},
       {NIM_ADD, NIM_MODIFY, NIM_MODIFY, NIM_MODIFY},
       3},
      {"two tasks run one after the other; answer 1 shows, 4 ends and deletes",
       {{{kStep, 2}, {1, 4}}},
       false,
       nullptr,
       [](void* t) {
         Begin(t, {{1, 100}, {1, 100}});
         // Task 2 ticks at 100 and 200. The second answer ends it and task 3 starts there, so the
         // first tick of 3 falls at 300.
         pelk::testing::Advance(300);
         tagQVSTRAYTASK task{};
         EXPECT_EQ(qvsTrayGetTask(t, 2, &task), QVS_E_NOTFOUND);
       },
       {{kStart, 1, 0},
        {kStart, 2, 0},
        {kStep, 2, 1},
        {kStep, 2, 2},
        {kEnd, 2, 2},
        {kStart, 3, 0},
        {kStep, 3, 1}},
       {NIM_ADD, NIM_MODIFY, NIM_MODIFY, NIM_MODIFY},
       3},
      {"answer 2 to a tick restarts the task at step 0 ahead of the waiting ones",
       {{{kStep, 2}, {2, 3}}},
       false,
       nullptr,
       [](void* t) {
         Begin(t, {{1, 100}, {1, 100}});
         // At 100 the answer 2 starts the task again with no end notification; at 200 the new
         // run's first tick is answered 3 and ends it. Task 3 starts at that moment, too late to
         // tick.
         pelk::testing::Advance(200);
       },
       {{kStart, 1, 0},
        {kStart, 2, 0},
        {kStep, 2, 1},
        {kStart, 2, 0},
        {kStep, 2, 1},
        {kEnd, 2, 1},
        {kStart, 3, 0}},
       {NIM_ADD, NIM_MODIFY, NIM_MODIFY, NIM_MODIFY},
       3},
      {"answer 5 to a start leaves the task out, unqueued and untimed, and starts the next",
       {{{kStart, 3}, {5}}},
       false,
       nullptr,
       [](void* t) {
         Begin(t, {{1, 0}, {1, 100}, {0, 0}});  // 2 holds the icon, 3 is skipped, 4 never ticks
         // This frees the icon for 3, whose answer 5 passes it on to 4. Task 3 gets no end
         // notification and no shell call, and its interval of 100 brings no tick in the 500 that
         // follow.
         qvsTrayStopTask(t, 2);
         pelk::testing::Advance(500);
         qvsTrayStopTask(t, 4);
       },
       {{kStart, 1, 0},
        {kStart, 2, 0},
        {kEnd, 2, 0},
        {kStart, 3, 0},
        {kStart, 4, 0},
        {kEnd, 4, 0},
        {kStart, 1, 0}},
       {NIM_ADD, NIM_MODIFY, NIM_MODIFY, NIM_MODIFY},
       1},
      {"answer 3 to a tick ends the task; 4 to its end deletes it; the main task comes back",
       {{{kStep, 2}, {3}}, {{kEnd, 2}, {4}}},
       false,
       nullptr,
       [](void* t) {
         Begin(t, {{1, 100}});
         // The tick at 100 ends the task; the remaining 900 would reveal a timer still running
         // after the end.
         pelk::testing::Advance(1000);
         tagQVSTRAYTASK task{};
         EXPECT_EQ(qvsTrayGetTask(t, 2, &task), QVS_E_NOTFOUND);
       },
       {{kStart, 1, 0}, {kStart, 2, 0}, {kStep, 2, 1}, {kEnd, 2, 1}, {kStart, 1, 0}},
       {NIM_ADD, NIM_MODIFY, NIM_MODIFY},
       1},
      {"deleting the main task ends it and keeps it; stopping task 0 answers 11",
       {},
       false,
       nullptr,
       [](void* t) {
         qvsTrayStart(t);
         // The call succeeds, yet the task survives: the host hears its end, and with nothing
         // waiting the main task starts again.
         EXPECT_EQ(qvsTrayDeleteTask(t, 1), QVS_OK);
         tagQVSTRAYTASK task{};
         EXPECT_EQ(qvsTrayGetTask(t, 1, &task), QVS_OK);
         EXPECT_EQ(task.dwId, 1u);
         EXPECT_EQ(qvsTrayStopTask(t, 0), QVS_E_NULLARG);
       },
       {{kStart, 1, 0}, {kEnd, 1, 0}, {kStart, 1, 0}},
       {NIM_ADD, NIM_MODIFY},
       1},
      {"a failing show is answer 3: every task ends, none is current",
       {},
       true,
       nullptr,
       [](void* t) {
         // The icon never gets added, so later shows are NIM_ADD again and not NIM_MODIFY. After
         // task 2 the main task is tried once more; its own failure starts nothing further, which
         // ends the chain.
         Begin(t, {{1, 100}});
         pelk::testing::Advance(500);
       },
       {{kStart, 1, 0}, {kEnd, 1, 0}, {kStart, 2, 0}, {kEnd, 2, 0}, {kStart, 1, 0}, {kEnd, 1, 0}},
       {NIM_ADD, NIM_ADD, NIM_ADD},
       0},
      {"clicks reach the host for the current task; moves do not; answer 4 ends and deletes",
       {{{QVS_TRAYN_RBUTTONDBLCLK, 2}, {4}}},
       false,
       nullptr,
       [](void* t) {
         Click(t, WM_LBUTTONDOWN);  // no task is current yet
         qvsTrayStart(t);
         Click(t, WM_LBUTTONDBLCLK);
         qvsTrayNewTask(t, 1, 0, 0);
         qvsTrayStartTask(t, 2);
         Click(t, WM_MOUSEMOVE);
         // Neither the move nor this middle button press appears in the heard list.
         Click(t, WM_MBUTTONDOWN);
         Click(t, WM_RBUTTONDBLCLK);
       },
       {{kStart, 1, 0},
        {QVS_TRAYN_LBUTTONDBLCLK, 1, 0},
        {kStart, 2, 0},
        {QVS_TRAYN_RBUTTONDBLCLK, 2, 0},
        {kEnd, 2, 0},
        {kStart, 1, 0}},
       {NIM_ADD, NIM_MODIFY, NIM_MODIFY},
       1},
      {"a task the host deletes while it starts is left; the main task stays current",
       {},
       false,
       [](void* t, int code, DWORD task) {
         if (code == kStart && task == 2) {
           // This runs inside the start notification, so the task is gone before it can be shown:
           // no end is heard, no NIM_MODIFY is sent and the main task is not started a second
           // time.
           EXPECT_EQ(qvsTrayDeleteTask(t, 2), QVS_OK);
         }
       },
       [](void* t) {
         Begin(t, {{1, 100}});
         pelk::testing::Advance(500);
       },
       {{kStart, 1, 0}, {kStart, 2, 0}},
       {NIM_ADD},
       1},
      {"a host that stops the icon while a task ticks leaves no task and no icon",
       {{{kStep, 2}, {1}}},
       false,
       [](void* t, int code, DWORD) {
         // The answer to this tick is 1, which would show the task, but the icon is gone by the
         // time the answer is used. The shell list therefore has to end with NIM_DELETE.
         if (code == kStep) qvsTrayStop(t);
       },
       [](void* t) {
         Begin(t, {{1, 100}});
         pelk::testing::Advance(500);
         EXPECT_FALSE(TrayOf(t)->IsIconShown());
         EXPECT_EQ(qvsTrayNewTask(t, 1, 100, 0), 2u) << "ids count from 2 again";
       },
       {{kStart, 1, 0}, {kStart, 2, 0}, {kStep, 2, 1}},
       {NIM_ADD, NIM_MODIFY, NIM_DELETE},
       0},
      {"a task started while another starts waits in one place: stopping it takes it out",
       {},
       false,
       [](void* t, int code, DWORD task) {
         // Task 2 is still starting at this point, so 3 is queued and not started.
         if (code == kStart && task == 2) qvsTrayStartTask(t, 3);
       },
       [](void* t) {
         qvsTrayNewTask(t, 1, 0, 0);
         qvsTrayNewTask(t, 1, 0, 0);
         qvsTrayStart(t);
         qvsTrayStartTask(t, 2);
         qvsTrayStartTask(t, 3);  // already waiting
         // With two places in the queue, one would survive this call and {kStart, 3, 0} would
         // follow the end of 2. Task 3 never started, so no end is heard for it.
         qvsTrayStopTask(t, 3);
         qvsTrayStopTask(t, 2);
       },
       {{kStart, 1, 0}, {kStart, 2, 0}, {kEnd, 2, 0}, {kStart, 1, 0}},
       {NIM_ADD, NIM_MODIFY, NIM_MODIFY},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(MakeTray(), nullptr);
    Host().heard.clear();
    Host().answers = c.answers;
    Shell() = ShellRecord{};
    // Set after the reset above, which replaces the whole record.
    Shell().fails = c.shellFails;
    void* handle = Handle();
    // Without the check, a row with no callback would wrap an empty function, which throws when
    // called. The row can be held by reference because the table outlives the callback.
    if (c.during) Host().during = [&c, handle](int code, DWORD task) { c.during(handle, code, task); };
    c.run(handle);
    Host().during = nullptr;
    // Compared before DestroyTray, so whatever taking the tray down sends does not count: rows
    // that end with the icon shown list no NIM_DELETE.
    EXPECT_EQ(Host().heard, c.heard);
    EXPECT_EQ(ShellMessages(), c.shell);
    EXPECT_EQ(tray->GetCurrentTask(), c.current);
    DestroyTray();
  }
}

TEST_F(TrayCtrlTest, TheIconCarriesTheTrayIdAndTheHostsTipAndGoesWithTheWindow) {
  ASSERT_NE(MakeTray(), nullptr);
  EXPECT_STREQ(tray->GetWindowClassName(), L"QVS_TRAYCTRL");
  EXPECT_EQ(tray->GetCtrlType(), 0);
  qvsTrayStart(Handle());
  ASSERT_EQ(Shell().calls.size(), 1u);
  EXPECT_EQ(Shell().calls[0].id, kTrayId);
  EXPECT_EQ(Shell().calls[0].flags, static_cast<UINT>(NIF_MESSAGE | NIF_TIP));
  EXPECT_EQ(Shell().calls[0].tip, L"t1s0");
  // The window goes without a qvsTrayStop, so the control has to remove the icon itself. The shell
  // knows an icon by its window and id, so the NIM_DELETE must carry the same id as the add.
  DestroyWindow(tray->GetHwnd());
  ASSERT_EQ(Shell().calls.size(), 2u);
  EXPECT_EQ(Shell().calls[1].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(Shell().calls[1].id, kTrayId);
  EXPECT_FALSE(tray->IsIconShown());
  EXPECT_EQ(Host().heard.size(), 1u) << "the window's end tells the host nothing";
}

TEST_F(TrayCtrlTest, AnImageTheHostNamesComesFromTheImageCacheOrLeavesTheIcon) {
  pelk::testing::ScreenImage dot{16, 16, std::vector<uint32_t>(16 * 16, 0xC00000u)};
  ASSERT_TRUE(dot.SavePng(folder.NativePath("dot.png")));
  const std::wstring present = folder.Path(L"dot.png");
  const std::wstring missing = folder.Path(L"none.png");
  struct Row {
    const std::wstring* image;
    UINT iconFlag;
    const char* logged;
  };
  const Row rows[] = {
      {&present, NIF_ICON, "get icon cache="},
      {&missing, 0, "cannot get image cache:image="},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.logged);
    LogCapture log(folder);
    ASSERT_NE(MakeTray(), nullptr);
    Host().image = row.image->c_str();
    Shell() = ShellRecord{};
    qvsTrayStart(Handle());
    ASSERT_EQ(Shell().calls.size(), 1u);
    // Masked because other flags are set too. A missing image only leaves this flag out: the icon
    // is still added and the main task stays current, whereas a failing shell call ends the task.
    EXPECT_EQ(Shell().calls[0].flags & NIF_ICON, row.iconFlag);
    EXPECT_EQ(tray->GetCurrentTask(), 1u);
    EXPECT_NE(log.Text().find(row.logged), std::string::npos) << log.Text();
    DestroyTray();
  }
}

}  // namespace
}  // namespace tray_ctrl_test
