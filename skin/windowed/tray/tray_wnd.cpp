// The notification-area icon window: construction, its window class, the
// tasks as records (making, reading, deleting all) and the end of the window.
// The task machine is in tray_wnd_tasks.cpp, showing the icon in
// tray_wnd_show.cpp and the clicks on it in tray_wnd_mouse.cpp.
#include "skin/windowed/tray/tray_wnd.h"

#include "skin/ctrlskins/tray_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/windowed_kinds.h"

CQVSTrayCtrl::CQVSTrayCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren) {}

CQVSTrayCtrl::~CQVSTrayCtrl() {
  // No notifications any more: the host may be gone. The icon goes with the control.
  DeleteAllTasks();
  RemoveIcon();
}

ATOM CQVSTrayCtrl::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_TRAYCTRL", L"CQVSTrayCtrl::RegisterClassW",
                              L"register system tray control class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSTrayCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSTrayCtrl>(set, hwnd, skinChildren);
}

UINT CQVSTrayCtrl::GetTrayId() {
  const auto* info = dynamic_cast<const CQVSTrayInfoData*>(GetSkinCtrl());
  return info != nullptr ? static_cast<UINT>(info->m_nTrayId) : 0;
}

int CQVSTrayCtrl::OnPxyDestroy() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTrayCtrl::OnPxyDestroy", __LINE__, L"IN\n");
  Stop();
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTrayCtrl::OnPxyDestroy", __LINE__, L"OUT\n");
  return CQVSCtrlBase::OnPxyDestroy();
}

// --- tasks as records ---

CQVSTrayCtrl::Task* CQVSTrayCtrl::Find(DWORD id) {
  auto found = m_tasks.find(id);
  return found != m_tasks.end() ? &found->second : nullptr;
}

const CQVSTrayCtrl::Task* CQVSTrayCtrl::Find(DWORD id) const {
  auto found = m_tasks.find(id);
  return found != m_tasks.end() ? &found->second : nullptr;
}

DWORD CQVSTrayCtrl::NewTask(int type, DWORD param, LONG signedParam) {
  const DWORD id = m_dwNextId++;
  Task& task = m_tasks[id];
  task.fields = tagQVSTRAYTASK{id, type, param, 0, 0, signedParam};
  return id;
}

int CQVSTrayCtrl::GetTask(DWORD id, tagQVSTRAYTASK* task) const {
  const Task* found = Find(id);
  if (found == nullptr) return QVS_E_NOTFOUND;
  *task = found->fields;
  return QVS_OK;
}

void CQVSTrayCtrl::Unqueue(Task* task) {
  if (!task->queued) return;
  m_queue.erase(task->place);
  task->queued = false;
}

void CQVSTrayCtrl::EraseTask(DWORD id) {
  if (id == 1) return;  // the main task stays
  Task* task = Find(id);
  if (task == nullptr) return;
  Unqueue(task);
  m_tasks.erase(id);
}

void CQVSTrayCtrl::DeleteAllTasks() {
  m_tasks.clear();
  m_queue.clear();
  m_dwCurrent = 0;
}

int CQVSTrayCtrl::Start() {
  Task& main = m_tasks[1];
  main.fields.dwId = 1;
  if (!main.queued) {
    main.place = m_queue.insert(m_queue.end(), 1);
    main.queued = true;
  }
  RunScheduler();
  return QVS_OK;
}

int CQVSTrayCtrl::Stop() {
  DeleteAllTasks();
  m_dwNextId = 2;
  StopTick();
  RemoveIcon();
  return QVS_OK;
}
