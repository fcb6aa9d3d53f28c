// The icon's task machine: queueing, stopping and deleting tasks, the
// scheduler that runs one task at a time (the main task when none waits),
// the tick of the current task and what the host's answers ask.
//
// The host answers inside every notification and may call back into the
// machine there; each step finds its task again by id afterwards, and a
// scheduler started from inside a pass only asks the running pass to look
// at the queue once more.
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_pxy.h"
#include "skin/windowed/tray/tray_wnd.h"

int CQVSTrayCtrl::StartTask(DWORD id) {
  Task* task = Find(id);
  if (task == nullptr) return QVS_E_NOTFOUND;
  // A task already waiting keeps its one place: a second entry would outlive StopTask.
  if (!task->queued) {
    task->place = m_queue.insert(m_queue.end(), id);
    task->queued = true;
  }
  RunScheduler();
  return QVS_OK;
}

int CQVSTrayCtrl::StopTask(DWORD id) { return WithdrawTask(id, false); }

int CQVSTrayCtrl::DeleteTask(DWORD id) { return WithdrawTask(id, true); }

int CQVSTrayCtrl::WithdrawTask(DWORD id, bool erase) {
  if (id == 0) return QVS_E_NULLARG;
  Task* task = Find(id);
  if (task == nullptr) return QVS_E_NOTFOUND;
  Unqueue(task);
  if (id == m_dwCurrent) {
    // A task being deleted goes whatever the host answers to its end.
    if (!FinishTask(id, erase)) return QVS_OK;
    if (m_dwCurrent == id) m_dwCurrent = 0;
  }
  if (erase) EraseTask(id);
  RunScheduler();
  return QVS_OK;
}

// --- the tick ---

bool CQVSTrayCtrl::Ticks(const Task& task) {
  return task.fields.dwId > 1 && task.fields.nType != 0 && task.fields.dwParam != 0;
}

void CQVSTrayCtrl::ArmTick(const Task& task) {
  SetPxyTimer(m_nTimerBase + QVS_TIMER_TRAYTICK, task.fields.dwParam);
}

void CQVSTrayCtrl::StopTick() { KillPxyTimer(m_nTimerBase + QVS_TIMER_TRAYTICK); }

int CQVSTrayCtrl::OnPxyTimer(UINT offset) {
  if (offset != QVS_TIMER_TRAYTICK) return CQVSCtrlBase::OnPxyTimer(offset);
  if (m_dwCurrent > 1) {
    _DoEvent(m_dwCurrent);
  } else {
    StopTick();
  }
  return 1;
}

void CQVSTrayCtrl::_DoEvent(DWORD id) {
  if (id == 0 || id != m_dwCurrent) return;
  Task* task = Find(id);
  if (task == nullptr) return;
  ++task->fields.dwStep;
  QVSNMTRAYCTRL record;
  const int heard = Notify(QVS_TRAYN_TASKSTEP, *task, &record);
  if (heard == kGone) return;
  const int answer = ApplyAnswer(id, heard, record);
  if ((answer == QVS_TRAYA_NONE || answer == QVS_TRAYA_SHOW) && m_dwCurrent == id) {
    if (const Task* still = Find(id); still != nullptr && Ticks(*still)) ArmTick(*still);
  }
}

bool CQVSTrayCtrl::_RestartTask() {
  const DWORD id = m_dwCurrent;
  Task* task = Find(id);
  if (task == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTrayCtrl::_RestartTask", __LINE__,
                   L"(%s,%08x)current task not find:taskid=%u\n", m_strPxyId.GetString(),
                   static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd)), static_cast<unsigned>(id));
    m_dwCurrent = 0;
    return true;
  }
  StopTick();
  Unqueue(task);
  task->place = m_queue.insert(m_queue.begin(), id);
  task->queued = true;
  m_dwCurrent = 0;
  return RunScheduler();
}

// --- notifications and answers ---

int CQVSTrayCtrl::Notify(int code, const Task& task, QVSNMTRAYCTRL* record) {
  *record = QVSNMTRAYCTRL{};
  record->uFlags = QVS_TRAYNF_OUT;
  record->dwTaskId = task.fields.dwId;
  record->nTaskType = task.fields.nType;
  record->dwParam = task.fields.dwParam;
  record->dwStep = task.fields.dwStep;
  record->dwReserved = task.fields.dwReserved;
  record->lParam = task.fields.lParam;
  const UINT self = GetPxyId();
  const int answer = static_cast<int>(SendNotify(code, &record->hdr));
  return QvsFindLivePxy(self) == this ? answer : kGone;
}

int CQVSTrayCtrl::BeginTask(DWORD id) {
  Task* task = Find(id);
  if (task == nullptr) return QVS_TRAYA_SKIP;
  task->fields.dwStep = 0;
  QVSNMTRAYCTRL record;
  int answer = Notify(QVS_TRAYN_TASKSTART, *task, &record);
  if (answer == kGone) return kGone;
  task = Find(id);
  if (task == nullptr) return QVS_TRAYA_SKIP;  // deleted while the host answered
  if (answer < QVS_TRAYA_STOP && !ShowIcon(record)) answer = QVS_TRAYA_STOP;
  if (answer == QVS_TRAYA_RESTART || answer == QVS_TRAYA_STOP || answer == QVS_TRAYA_FINISHED) return answer;
  // A skipped task does not run: its tick would land on the next task.
  if (answer != QVS_TRAYA_SKIP && Ticks(*task)) ArmTick(*task);
  return answer;
}

int CQVSTrayCtrl::EndTask(DWORD id) {
  StopTick();
  const Task* task = Find(id);
  if (task == nullptr) return QVS_TRAYA_SKIP;
  QVSNMTRAYCTRL record;
  return Notify(QVS_TRAYN_TASKEND, *task, &record);
}

bool CQVSTrayCtrl::FinishTask(DWORD id, bool deleteAlways) {
  const int answer = EndTask(id);
  if (answer == kGone) return false;
  if (deleteAlways || answer == QVS_TRAYA_FINISHED) EraseTask(id);
  return true;
}

int CQVSTrayCtrl::ApplyAnswer(DWORD id, int answer, const QVSNMTRAYCTRL& record) {
  // A host that moved the machine on while it answered has said what it wants.
  if (id != m_dwCurrent || Find(id) == nullptr) return QVS_TRAYA_NONE;
  if (answer == QVS_TRAYA_SHOW && !ShowIcon(record)) answer = QVS_TRAYA_STOP;
  switch (answer) {
    case QVS_TRAYA_STOP:
    case QVS_TRAYA_FINISHED:
      if (!FinishTask(id, answer == QVS_TRAYA_FINISHED)) return kGone;
      if (m_dwCurrent == id) m_dwCurrent = 0;
      if (!RunScheduler()) return kGone;
      break;
    case QVS_TRAYA_RESTART:
      if (!_RestartTask()) return kGone;
      break;
    default: break;
  }
  return answer;
}

// --- the scheduler ---

bool CQVSTrayCtrl::RunScheduler() {
  if (m_nScheduling > 0) {
    m_bScheduleAgain = true;
    return true;
  }
  ++m_nScheduling;
  do {
    m_bScheduleAgain = false;
    if (!SchedulePass()) return false;
  } while (m_bScheduleAgain);
  --m_nScheduling;
  return true;
}

bool CQVSTrayCtrl::SchedulePass() {
  if (m_dwCurrent > 1) {
    if (Find(m_dwCurrent) != nullptr) return true;
    m_dwCurrent = 0;
  }
  while (!m_queue.empty()) {
    const DWORD id = m_queue.front();
    Task* task = Find(id);
    if (task != nullptr && task->queued && task->place == m_queue.begin()) {
      Unqueue(task);
    } else {
      m_queue.pop_front();
    }
    if (id == 1 || task == nullptr) continue;
    const int answer = BeginTask(id);
    if (answer == kGone) return false;
    if (answer == QVS_TRAYA_STOP || answer == QVS_TRAYA_FINISHED) {
      if (!FinishTask(id, answer == QVS_TRAYA_FINISHED)) return false;
    } else if (answer != QVS_TRAYA_SKIP) {
      m_dwCurrent = id;
      return true;
    }
  }
  if (m_dwCurrent != 0 || Find(1) == nullptr) return true;
  const int answer = BeginTask(1);
  if (answer == kGone) return false;
  if (answer == QVS_TRAYA_STOP || answer == QVS_TRAYA_FINISHED) {
    if (EndTask(1) == kGone) return false;
  } else if (m_dwCurrent == 0) {
    m_dwCurrent = 1;
  }
  return true;
}
