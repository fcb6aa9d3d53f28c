// CQVSTrayCtrl: the engine's notification-area icon ("QVS_TRAYCTRL",
// control type 0), a hidden window that owns one icon, added, changed and
// removed under its skin's "trayid".
//
// What the icon shows is driven by tasks: numbered records (type, interval,
// parameter) the host makes and starts. Started tasks wait in a queue and run
// one at a time; a running task with an interval ticks on the user timer 6,
// and every start, tick, end and click on the icon asks the host, by a
// notification, what to show and whether the task goes on. With no task
// running the main task (id 1, the resting icon) is shown.
//
// Hosts run the engine's operations inside their handlers: every step looks
// its task up again by id after a notification, so a host that stops or
// deletes tasks while it answers leaves nothing dangling.
#pragma once

#include <memory>

#include <list>
#include <map>

#include "platform/ui/controls/shellapi_tray.h"
#include "skin/window/ctrlbase/ctrl_base.h"
#include "skin/windowed/tray/tray_records.h"
#include "skin/windowed/tray/tray_wnd_task.h"

// The user timer (offset from the proxy's timer base) a running task ticks on.
constexpr UINT QVS_TIMER_TRAYTICK = 6;

class CQVSTrayCtrl : public CQVSCtrlBase {
 public:
  explicit CQVSTrayCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  // Removes the icon and every task.
  ~CQVSTrayCtrl() override;

  // Registers "QVS_TRAYCTRL" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_TRAYCTRL" window the engine skins, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  // What the icon calls to add, change and remove itself (Shell_NotifyIconW
  // unless replaced); the previous function. Tests of the task machine put a
  // recorder here.
  using ShellFn = BOOL (*)(DWORD message, PNOTIFYICONDATAW data);
  static ShellFn SetShellFunction(ShellFn fn);

  // --- the task machine ---
  // Makes the main task (id 1), queues it and runs the scheduler: QVS_OK.
  int Start();
  // Deletes every task, empties the queue, numbers new tasks from 2 again,
  // stops the tick and removes the icon: QVS_OK.
  int Stop();
  // A new task (not queued); its id.
  DWORD NewTask(int type, DWORD param, LONG signedParam);
  // QVS_OK and the task's fields, QVS_E_NOTFOUND for an id that names no task.
  int GetTask(DWORD id, tagQVSTRAYTASK* task) const;
  // Queues the task and runs the scheduler: QVS_OK, QVS_E_NOTFOUND. A task
  // already waiting keeps its place.
  int StartTask(DWORD id);
  // Takes the task from the queue; the current task ends (-403; deleted when
  // the host answers 4). QVS_OK, QVS_E_NULLARG for 0, QVS_E_NOTFOUND.
  int StopTask(DWORD id);
  // Takes the task from the queue, ends it when current (the answer is not
  // heard) and deletes it, except the main task, which stays. Codes as StopTask.
  int DeleteTask(DWORD id);
  // One tick of the current task: its step rises, -402 asks the host.
  // Nothing for an id that is not the current task.
  void _DoEvent(DWORD id);
  // Puts the current task back at the head of the queue and runs the scheduler.
  // false when the host destroyed the control meanwhile (nothing of it may be touched).
  bool _RestartTask();

  DWORD GetCurrentTask() const { return m_dwCurrent; }
  BOOL IsIconShown() const { return m_bIconShown; }
  // The skin's "trayid" (0 without a tray skin).
  UINT GetTrayId();

  // --- overrides ---
  const wchar_t* GetWindowClassName() override { return L"QVS_TRAYCTRL"; }
  int GetCtrlType() override { return 0; }
  // The icon's callback message: clicks go to the host as -404 .. -409.
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnPxyDestroy() override;
  int OnPxyTimer(UINT offset) override;

 private:
  struct Task {
    tagQVSTRAYTASK fields;
    bool queued = false;
    std::list<DWORD>::iterator place;  // in the queue while queued
  };

  // Takes a task from the queue and ends it when current (StopTask), and
  // deletes it (`erase`: DeleteTask).
  int WithdrawTask(DWORD id, bool erase);
  Task* Find(DWORD id);
  const Task* Find(DWORD id) const;
  void Unqueue(Task* task);
  // Whether the task ticks by itself (not the main task, a type and an interval).
  static bool Ticks(const Task& task);
  void ArmTick(const Task& task);
  void StopTick();

  // Sends a notification with the task's record; the host's answer, and the
  // record as it came back in *record. kGone when the host destroyed the
  // control while it answered: every step below hands kGone (or false) back
  // up at once and touches nothing of the control.
  static constexpr int kGone = -1;
  int Notify(int code, const Task& task, QVSNMTRAYCTRL* record);
  // Starts a task: step 0, -401, the icon shown for an answer below 3 (a
  // failing show counts as 3), the tick armed unless the answer stops it.
  int BeginTask(DWORD id);
  // Stops the tick and sends -403: the host's answer, 5 when the id names no task.
  int EndTask(DWORD id);
  // Ends a task, deleting it when the host answers 4 (`deleteAlways`: in any
  // case); false when the control is gone.
  bool FinishTask(DWORD id, bool deleteAlways);
  // Removes a task from the map (the main task stays).
  void EraseTask(DWORD id);
  // What the host's answer to a tick or a click asks of the current task;
  // the answer after a failing show (3).
  int ApplyAnswer(DWORD id, int answer, const QVSNMTRAYCTRL& record);
  // false when the control is gone.
  bool RunScheduler();
  // One pass of the scheduler (RunScheduler repeats it while the host queued
  // more); false when the control is gone.
  bool SchedulePass();
  // A click on the icon, for the current task.
  void OnIconMouse(int code);

  // Adds or changes the icon as the host's record asks: FALSE when the
  // shell refuses.
  BOOL ShowIcon(const QVSNMTRAYCTRL& record);
  // The icon the record names: its handle, or the cached image's icon.
  HICON RecordIcon(const QVSNMTRAYCTRL& record);
  void RemoveIcon();
  void DeleteAllTasks();

  BOOL m_bIconShown = FALSE;
  HWND m_hIconWnd = nullptr;  // the window and id the icon was added under
  UINT m_uIconId = 0;
  DWORD m_dwNextId = 2;
  DWORD m_dwCurrent = 0;  // 0 none, 1 the main task, else the running task
  std::map<DWORD, Task> m_tasks;
  std::list<DWORD> m_queue;
  int m_nScheduling = 0;  // scheduler passes running (the host may start tasks inside one)
  bool m_bScheduleAgain = false;
};
