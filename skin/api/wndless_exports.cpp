// Making and managing windowless controls for a host program.
#include "skin/api/wndless_exports.h"

#include "platform/ui/window.h"
#include "skin/api/api_lookup.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace {

// The host's panel, or null when the host is not skinned.
CQVSWndPanel* HostPanel(HWND host) { return host != nullptr ? g_qvsWndMang.FindWndPanel(host) : nullptr; }

// The windowless control a handle names when it lives in the host's panel.
CQVSWndless* PanelCtrl(CQVSWndPanel* panel, void* handle) {
  // Being live is not enough, since the control may belong to another window's panel. With a null
  // panel the comparison could still match a control that has no panel, which is why callers test
  // the panel too.
  CQVSWndless* control = QvsApiLiveCtrl<CQVSWndless>(handle);
  return control != nullptr && control->GetPanel() == panel ? control : nullptr;
}

// The handle hosts hold for a control.
void* HandleOf(CQVSWndless* control) { return control != nullptr ? static_cast<CQVSWndPxy*>(control) : nullptr; }

// Shared by both position exports. The point must already be relative to the top-left corner of
// the host window, so qvsWLSetPosC converts before calling.
int SetPos(HWND host, void* control, void* insertAfter, POINT at, long cx, long cy, DWORD flags) {
  CQVSWndPanel* panel = HostPanel(host);
  CQVSWndless* moved = PanelCtrl(panel, control);
  if (panel == nullptr || moved == nullptr) return QVS_E_NOTFOUND;
  // The z-order codes pass as they are; a sibling's handle becomes the control.
  auto after = static_cast<HWND>(insertAfter);
  // Null equals HWND_TOP, so leaving insertAfter out asks for the top. Any value other than the
  // four codes is looked up as a control handle of the same panel.
  if (after != HWND_TOP && after != HWND_BOTTOM && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    CQVSWndless* sibling = PanelCtrl(panel, insertAfter);
    if (sibling == nullptr) return QVS_E_NOTFOUND;
    // The HWND type is only a carrier here: the value is the address of the CQVSWndless object,
    // not a window and not the proxy handle the host passed in. It must not reach a Windows call.
    after = reinterpret_cast<HWND>(sibling);
  }
  const int code = panel->SetWndlessPos(moved, after, at.x, at.y, static_cast<int>(cx), static_cast<int>(cy),
                                        static_cast<UINT>(flags));
  // The placing step answers whether the view changed (TRUE or FALSE), the
  // z-order step a result code.
  return code == TRUE ? QVS_OK : code;
}

}  // namespace

int qvsWLCreate(void* skin, HWND host, const wchar_t* ctrlSkin, const wchar_t* pxyId, const wchar_t* name, UINT id,
                void** control) {
  // Cleared before the checks, so a refused skin or an unknown control skin also leaves null
  // behind.
  if (control != nullptr) *control = nullptr;
  auto* set = static_cast<CQVSSet*>(skin);
  // The pointer is only compared with the loaded sets until this passes; FindWindowObj may be
  // called on it only afterwards.
  if (set == nullptr || !g_qvsWndMang.IsSkinLoaded(set)) return QVS_E_NULLSKIN;
  CQVSObject* info = ctrlSkin != nullptr ? set->FindWindowObj(ctrlSkin, L'-') : nullptr;
  if (info == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"qvsWLCreate", __LINE__, L"ctrlinfo=%s not find\n",
                   ctrlSkin != nullptr ? ctrlSkin : L"");
    return QVS_E_WNDNOTFOUND;
  }
  CQVSWndless* made = nullptr;
  const int code = g_qvsWndMang.CreateWindowsLess(set, host, info, pxyId, name, id, nullptr, &made);
  // HandleOf keeps null as null, so the out-pointer follows what was made while the code is
  // returned on its own.
  if (control != nullptr) *control = HandleOf(made);
  return code;
}

int qvsWLDestroy(HWND host, void* control) {
  // Only the control's being live is tested here. Whether it belongs to the host is left to
  // DeleteWndless, so PanelCtrl is not used.
  CQVSWndless* going = QvsApiLiveCtrl<CQVSWndless>(control);
  if (going == nullptr) return QVS_E_NOTFOUND;
  return g_qvsWndMang.DeleteWndless(host, going);
}

int qvsWLFind(HWND host, const wchar_t* name, void* parent, int nested, void** control) {
  CQVSWndPanel* panel = HostPanel(host);
  if (panel == nullptr || name == nullptr) return QVS_E_NOTFOUND;
  CQVSWndless* found = nullptr;
  // With a parent the search covers that control's children, otherwise the panel's own controls.
  // The parent must belong to the same panel, and one without children ends the call before any
  // search.
  if (parent != nullptr) {
    CQVSWndless* owner = PanelCtrl(panel, parent);
    if (owner == nullptr || owner->GetChildren().GetCount() == 0) return QVS_E_NOTFOUND;
    found = owner->FindChild(name, nested != 0);
  } else {
    found = panel->FindWndlessByName(name, nested != 0);
  }
  if (found == nullptr) return QVS_E_NOTFOUND;
  if (control != nullptr) *control = HandleOf(found);
  return QVS_OK;
}

int qvsWLShow(HWND host, void* control, UINT showCommand) {
  CQVSWndPanel* panel = HostPanel(host);
  CQVSWndless* shown = PanelCtrl(panel, control);
  if (panel == nullptr || shown == nullptr) return QVS_E_NOTFOUND;
  return shown->ShowPxy(static_cast<int>(showCommand));
}

int qvsWLSetPosW(HWND host, void* control, void* insertAfter, long x, long y, long cx, long cy, DWORD flags) {
  return SetPos(host, control, insertAfter, POINT{static_cast<LONG>(x), static_cast<LONG>(y)}, cx, cy, flags);
}

int qvsWLSetPosC(HWND host, void* control, void* insertAfter, long x, long y, long cx, long cy, DWORD flags) {
  // Tested before the conversion, because ClientToScreen and GetWindowRect need a real window to
  // give usable numbers.
  if (HostPanel(host) == nullptr) return QVS_E_NOTFOUND;
  // A client point to the screen, then from the window's top-left corner.
  POINT at{static_cast<LONG>(x), static_cast<LONG>(y)};
  ClientToScreen(host, &at);
  RECT window{};
  GetWindowRect(host, &window);
  // For a window at screen (100, 50) whose client area starts at (108, 81), client point (10, 10)
  // becomes screen (118, 91) and then (18, 41) here, which includes the border and caption.
  at.x -= window.left;
  at.y -= window.top;
  return SetPos(host, control, insertAfter, at, cx, cy, flags);
}

int qvsWLDrawClient(HWND host, HDC dc) {
  CQVSWndPanel* panel = HostPanel(host);
  return panel != nullptr ? panel->DrawClient(dc) : QVS_E_NOTFOUND;
}

int qvsWLSetRedraw(void* control, int redraw) {
  CQVSWndless* target = QvsApiLiveCtrl<CQVSWndless>(control);
  if (target == nullptr) return QVS_E_NOTFOUND;
  target->SetRedraw(redraw != 0);
  return QVS_OK;
}

QVSWLNOTIFYPROC qvsWLGetNotifyCallback(void* control, LONG_PTR* data) {
  CQVSWndless* target = QvsApiLiveCtrl<CQVSWndless>(control);
  if (target == nullptr) return nullptr;
  return target->GetNotifyCallback(data);
}

QVSWLNOTIFYPROC qvsWLSetNotifyCallback(void* control, QVSWLNOTIFYPROC callback, LONG_PTR data,
                                       LONG_PTR* previousData) {
  CQVSWndless* target = QvsApiLiveCtrl<CQVSWndless>(control);
  if (target == nullptr) return nullptr;
  // The old pair has to be read before SetNotifyCallback replaces it. A host can keep both values
  // to call the earlier callback or to put it back. A null answer does not tell a bad handle from
  // a control that had no callback; for a bad handle previousData is not written.
  QVSWLNOTIFYPROC previous = target->GetNotifyCallback(previousData);
  target->SetNotifyCallback(callback, data);
  return previous;
}

void* qvsWLGetCtrlSkin(void* control) {
  CQVSWndless* target = QvsApiLiveCtrl<CQVSWndless>(control);
  return target != nullptr ? target->GetInstance() : nullptr;
}

namespace {

int Enable(CQVSWndless* target, int enable) {
  if (target == nullptr) return QVS_E_NOTFOUND;
  // Reduced to exactly TRUE or FALSE because it is compared with EnablePxy's answer below. An
  // enable of 5 becomes 1; compared as 5 it would differ from TRUE and report a state change each
  // time.
  const BOOL on = enable != 0;
  // The skin's disabled state follows at the next state pass.
  if (target->EnablePxy(on) != on) target->OnPxyStateChanged(0);
  return QVS_OK;
}

}  // namespace

int qvsWLEnable(void* control, int enable) { return Enable(QvsApiLiveCtrl<CQVSWndless>(control), enable); }

// The search does not go into nested controls. An unskinned host and an unknown name both reach
// Enable as null, which turns them into QVS_E_NOTFOUND.
int qvsWLEnable(HWND host, const wchar_t* name, int enable) {
  CQVSWndPanel* panel = HostPanel(host);
  return Enable(panel != nullptr ? panel->FindWndlessByName(name, FALSE) : nullptr, enable);
}
