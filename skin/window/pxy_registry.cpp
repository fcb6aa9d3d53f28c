// The registered action messages and the live-proxy registry. Action messages
// carry a proxy's registry id, never its address, so a message that arrives
// after its proxy is gone finds nothing and is dropped.
#include <map>
#include <unordered_map>

#include "platform/ui/metrics.h"
#include "skin/window/wnd_pxy.h"

UINT QVS_MSG_PXYACT = RegisterWindowMessageW(L"QVS_MSG_PXYACT");
UINT QVS_MSG_PXYSYNCACT = RegisterWindowMessageW(L"QVS_MSG_PXYSYNCACT");
UINT QVS_MSG_NOTIFY = 0;
const int g_nQvsVScrollWidth = GetSystemMetrics(SM_CXVSCROLL);

namespace {

// Ordered by id, so the oldest proxy of a window is found first.
std::map<UINT, CQVSWndPxy*>& LiveProxies() {
  static std::map<UINT, CQVSWndPxy*> proxies;
  return proxies;
}

// The same proxies by address, for handles that hosts give back.
std::unordered_map<const void*, UINT>& LiveAddresses() {
  static std::unordered_map<const void*, UINT> addresses;
  return addresses;
}

UINT g_nNextPxyId = 1;

}  // namespace

UINT QvsEnrolPxy(CQVSWndPxy* proxy) {
  const UINT id = g_nNextPxyId++;
  LiveProxies()[id] = proxy;
  LiveAddresses()[proxy] = id;
  return id;
}

void QvsLeavePxy(UINT id) {
  auto it = LiveProxies().find(id);
  if (it == LiveProxies().end()) return;
  LiveAddresses().erase(it->second);
  LiveProxies().erase(it);
}

CQVSWndPxy* QvsLivePxyAt(const void* handle) {
  if (handle == nullptr) return nullptr;
  auto it = LiveAddresses().find(handle);
  return it == LiveAddresses().end() ? nullptr : QvsFindLivePxy(it->second);
}

CQVSWndPxy* QvsFindLivePxy(UINT id) {
  auto it = LiveProxies().find(id);
  return it == LiveProxies().end() ? nullptr : it->second;
}

CQVSWndPxy* QvsFindPxyByHwnd(HWND hwnd) {
  if (!hwnd) return nullptr;
  for (auto& [id, proxy] : LiveProxies())
    if (!proxy->IsWindowless() && proxy->GetHwnd() == hwnd) return proxy;
  return nullptr;
}

BOOL QvsHandlePxyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == 0 || (message != QVS_MSG_PXYACT && message != QVS_MSG_PXYSYNCACT)) return FALSE;
  if (result) *result = 0;
  CQVSWndPxy* proxy = QvsFindLivePxy(static_cast<UINT>(wParam));
  if (message == QVS_MSG_PXYACT) {
    if (proxy && proxy->GetHwnd() == hwnd) proxy->OnPxyAction(lParam);
    return TRUE;
  }
  if (!proxy) return TRUE;  // a posted record went with its proxy
  // A posted request (lParam 0) is the proxy's oldest queued record: taken
  // out here whether it runs or not, so a dropped message frees it too.
  std::unique_ptr<tagQVSPXYACTION> posted;
  const tagQVSPXYACTION* record = reinterpret_cast<const tagQVSPXYACTION*>(lParam);
  if (!record) {
    posted = proxy->TakePostedRecord();
    record = posted.get();
  }
  if (record && proxy->GetHwnd() == hwnd) {
    LRESULT r = proxy->OnPxySyncAction(record);
    if (result) *result = r;
  }
  return TRUE;
}
