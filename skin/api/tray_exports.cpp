// Notification-area icon exports: each checks the control handle and hands
// on to the tray control.
#include "skin/api/tray_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/windowed/tray/tray_wnd.h"

namespace {

// The tray control a handle names and QVS_OK, or null and the code for the handle.
CQVSTrayCtrl* Tray(void* control, int* code) {
  CQVSTrayCtrl* tray = control != nullptr ? QvsApiLiveCtrl<CQVSTrayCtrl>(control) : nullptr;
  *code = control == nullptr ? QVS_E_NULLARG : tray == nullptr ? QVS_E_NOTFOUND : QVS_OK;
  return tray;
}

// A task operation of the control: its code, or the handle's or the id's.
int OnTask(void* control, DWORD id, int (CQVSTrayCtrl::*operation)(DWORD)) {
  int code = QVS_OK;
  CQVSTrayCtrl* tray = Tray(control, &code);
  if (tray == nullptr) return code;
  if (id == 0) return QVS_E_NULLARG;
  return (tray->*operation)(id);
}

}  // namespace

int qvsTrayStart(void* control) {
  int code = QVS_OK;
  CQVSTrayCtrl* tray = Tray(control, &code);
  return tray != nullptr ? tray->Start() : code;
}

int qvsTrayStop(void* control) {
  int code = QVS_OK;
  CQVSTrayCtrl* tray = Tray(control, &code);
  return tray != nullptr ? tray->Stop() : code;
}

DWORD qvsTrayNewTask(void* control, int type, DWORD param, LONG signedParam) {
  int code = QVS_OK;
  CQVSTrayCtrl* tray = Tray(control, &code);
  return tray != nullptr ? tray->NewTask(type, param, signedParam) : static_cast<DWORD>(code);
}

int qvsTrayGetTask(void* control, DWORD id, tagQVSTRAYTASK* task) {
  int code = QVS_OK;
  CQVSTrayCtrl* tray = Tray(control, &code);
  if (tray == nullptr) return code;
  if (task == nullptr) return QVS_E_NULLARG;
  return tray->GetTask(id, task);
}

int qvsTrayStartTask(void* control, DWORD id) { return OnTask(control, id, &CQVSTrayCtrl::StartTask); }

int qvsTrayStopTask(void* control, DWORD id) { return OnTask(control, id, &CQVSTrayCtrl::StopTask); }

int qvsTrayDeleteTask(void* control, DWORD id) { return OnTask(control, id, &CQVSTrayCtrl::DeleteTask); }

int qvsTrayUpdateTask(void* control, DWORD id) {
  int code = QVS_OK;
  CQVSTrayCtrl* tray = Tray(control, &code);
  if (tray == nullptr) return code;
  if (id == 0) return QVS_E_NULLARG;
  if (id == tray->GetCurrentTask()) tray->_DoEvent(id);
  return QVS_OK;
}

int qvsTrayUpdateMainTask(void* control) {
  int code = QVS_OK;
  CQVSTrayCtrl* tray = Tray(control, &code);
  if (tray == nullptr) return code;
  if (tray->GetCurrentTask() == 1) tray->_DoEvent(1);
  return QVS_OK;
}
