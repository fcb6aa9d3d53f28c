/*
 * Provides the host windows of the input tests: a window class, a procedure that turns window
 * messages into proxy calls, and a record of what the proxy tells its host. HostProc finds the
 * Host by window handle in a map, passes input to its proxy, and stores the resulting
 * notifications and commands in the Host, where the tests read them. OpenHost enters a window in
 * the map before skinning it, and CloseHost takes it out before tearing it down.
 */
#include "skin/tests/pxy_input_host.h"

#include <map>

#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"

namespace pxy_input {
namespace {

const wchar_t kClass[] = L"PxyInputHost";

}  // namespace

// Four command groups (one opens a menu, one has a cursor of its own) and a
// hover fill, on white; the same first command in a skin that tells the host
// no clicks and has no cursor.
const char kDocument[] =
    "<theme><manifest/>"
    "<dscommand><command id=\"opts\" code=\"0\" menu=\"optionsmenu\"/></dscommand>"
    "<dswindow>"
    "<window name=\"pane\" type=\"dialog\"><property bkcolor=\"RGB(255,255,255)\" cursor=\"cross\"/>"
    "<rect id=\"hover\" left=\"10\" top=\"10\" width=\"40\" height=\"20\" bkcolor=\"RGB(255,0,0)\" "
    "state=\"over\"/>"
    "<group id=\"ok\" name=\"ok\" left=\"60\" top=\"10\" width=\"40\" height=\"20\" command=\"101\"/>"
    "<group id=\"cancel\" name=\"cancel\" left=\"110\" top=\"10\" width=\"40\" height=\"20\" "
    "command=\"102\" cursor=\"hand\"/>"
    "<group id=\"opts\" name=\"opts\" left=\"60\" top=\"50\" width=\"40\" height=\"20\" command=\"#opts\"/>"
    "<group id=\"print\" name=\"print\" left=\"110\" top=\"50\" width=\"40\" height=\"20\" command=\"103\"/>"
    "<group id=\"again\" name=\"again\" left=\"160\" top=\"10\" width=\"30\" height=\"20\" command=\"101\"/>"
    "</window>"
    "<window name=\"quiet\" type=\"dialog\"><property bkcolor=\"RGB(255,255,255)\" "
    "disablecommandnotify=\"true\"/>"
    "<group id=\"ok\" name=\"ok\" left=\"60\" top=\"10\" width=\"40\" height=\"20\" command=\"101\"/>"
    "</window>"
    "</dswindow></theme>";

namespace {

// Holds plain pointers. They stay valid when a Host's unique_ptr is moved into another container,
// because the Host itself does not move.
std::map<HWND, Host*>& Hosts() {
  static std::map<HWND, Host*> hosts;
  return hosts;
}

LRESULT Notify(Host* host, NMHDR* header) {
  const int code = static_cast<int>(header->code);
  Heard heard{};
  heard.code = code;
  auto text = [](const wchar_t* s) { return std::wstring(s != nullptr ? s : L""); };
  switch (code) {
    case QVS_NM_CLICK: {
      auto* record = reinterpret_cast<tagQVSNMCLICK*>(header);
      heard.element = text(record->pszElement);
      heard.value1 = record->nValue1;
      // With nValue2 equal to 1, nValue1 carries a pointer to the menu's name. The text is copied,
      // so the record kept does not depend on that pointer later.
      if (record->nValue2 == 1) heard.menu = text(reinterpret_cast<const wchar_t*>(record->nValue1));
      host->heard.push_back(heard);
      return host->clickAnswer;
    }
    case QVS_NM_UPDATECMDUI: {
      auto* record = reinterpret_cast<tagQVSNMCMDUI*>(header);
      heard.element = text(record->pszName);
      heard.value1 = record->nID;
      host->heard.push_back(heard);
      return host->cmdUI ? host->cmdUI(record) : 0;
    }
    case QVS_NM_DRAGENTER:
    case QVS_NM_DRAGLEAVE:
    case QVS_NM_DRAGOVER:
    case QVS_NM_DROP: {
      auto* record = reinterpret_cast<tagQVSNMDRAG*>(header);
      heard.element = text(record->pszElement);
      heard.source = record->hwndSource;
      host->heard.push_back(heard);
      // A leave asks no question, so bAccept is filled in for enter, over and drop only.
      if (code != QVS_NM_DRAGLEAVE) record->bAccept = host->acceptDrop;
      return 0;
    }
    default: return 0;
  }
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto it = Hosts().find(hwnd);
  // Messages sent while the window is being created, or after CloseHost removed it, find no entry
  // and get the default handling. The same goes for a host whose proxy a test destroyed.
  if (it == Hosts().end() || !it->second->pxy) return DefWindowProcW(hwnd, msg, wParam, lParam);
  Host* host = it->second;
  CQVSWin32Pxy* pxy = host->pxy.get();
  LRESULT result = 0;
  // The proxy's own messages come first; one it handles ends here with the result it gave.
  if (QvsHandlePxyMessage(hwnd, msg, wParam, lParam, &result)) return result;
  // Both forms are needed: the drag calls take client coordinates, the other mouse calls skin
  // coordinates.
  const POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  POINT skin = client;
  pxy->ClientToSkin(&skin.x, &skin.y);
  switch (msg) {
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
      // Windows drops a leave request once WM_MOUSELEAVE has been sent, so it is renewed on every
      // move.
      TrackMouseEvent(&track);
      if ((pxy->GetFlags() & QVS_PXYF_DRAGGING) != 0)
        pxy->DragMove(client.x, client.y);
      else
        pxy->OnPxyMouseMove(skin.x, skin.y);
      return 0;
    }
    case WM_MOUSELEAVE: pxy->OnPxyMouseLeave(); return 0;
    case WM_LBUTTONDOWN:
      pxy->OnPxyLButtonDown(skin.x, skin.y);
      if (host->startDragOnPress) pxy->StartDragTimer(skin.x, skin.y);
      return 0;
    case WM_LBUTTONUP:
      // The drag, or the delay before it, is ended before the button-up is passed on. After
      // CancelDrag neither flag is set and this step is skipped.
      if ((pxy->GetFlags() & (QVS_PXYF_DRAGGING | QVS_PXYF_DRAGTIMER)) != 0)
        pxy->EndDraging(client.x, client.y);
      pxy->OnPxyLButtonUp(skin.x, skin.y);
      return 0;
    case WM_TIMER:
      // Timer ids above the proxy's base are its own and are handed over as the distance from the
      // base; others get the default handling.
      if (wParam > pxy->GetTimerBase()) {
        pxy->OnPxyTimer(static_cast<UINT>(wParam - pxy->GetTimerBase()));
        return 0;
      }
      break;
    case WM_SETCURSOR:
      // When the proxy sets no cursor, DefWindowProc puts up the class cursor.
      if (LOWORD(lParam) == HTCLIENT && pxy->OnPxySetCursor()) return TRUE;
      break;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      pxy->PaintClient(dc, 0);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NOTIFY: return Notify(host, reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND: host->commands.push_back(LOWORD(wParam)); return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

// Offers the element "ok" wherever the press was, with its area as the drag rectangle. Without an
// instance or such an element it returns 0.
int CDragSourcePxy::OnPxyBeginDrag(int /*x*/, int /*y*/, RECT* rect, CQVSDrawElementInst** element,
                                   void** data) {
  CQVSDrawElementInst* first = m_pInstance != nullptr ? m_pInstance->FindInstance(L"ok") : nullptr;
  if (first == nullptr) return 0;
  *rect = first->GetArea();
  *element = first;
  *data = this;
  return 1;
}

void RegisterHostClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // The class may already be registered by an earlier suite in the same process; then there is
  // nothing to do.
  if (GetClassInfoExW(nullptr, kClass, &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &HostProc;
  wc.lpszClassName = kClass;
  // The I-beam appears neither in the skin document nor in the drop cases, so seeing it means the
  // default was used.
  wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  RegisterClassExW(&wc);
}

std::unique_ptr<Host> OpenHost(CQVSSet* set, const wchar_t* window, RECT screen, bool dragSource) {
  auto host = std::make_unique<Host>();
  host->hwnd =
      CreateWindowExW(0, kClass, window, WS_POPUP, screen.left, screen.top, screen.right - screen.left,
                      screen.bottom - screen.top, nullptr, nullptr, nullptr, nullptr);
  if (host->hwnd == nullptr) return nullptr;
  if (dragSource)
    host->pxy = std::make_unique<CDragSourcePxy>(set, host->hwnd, window);
  else
    host->pxy = std::make_unique<CQVSWin32Pxy>(set, host->hwnd, window);
  // Entered before the skin is applied, so that messages sent meanwhile already reach the proxy.
  Hosts()[host->hwnd] = host.get();
  if (!host->pxy->LoadSkinCtrl(set->FindWindowObj(window, L'-')) || !host->pxy->ApplySkin(host->hwnd)) {
    // Removes the map entry and the window before the unique_ptr frees the Host they refer to.
    CloseHost(host.get());
    return nullptr;
  }
  ShowWindow(host->hwnd, SW_SHOW);
  return host;
}

void CloseHost(Host* host) {
  // The order matters: with the entry gone, messages sent by DestroyWindow no longer reach the
  // proxy, and the proxy is told and destroyed while its window still exists.
  Hosts().erase(host->hwnd);
  if (host->pxy) host->pxy->OnPxyDestroy();
  host->pxy.reset();
  DestroyWindow(host->hwnd);
}

POINT ScreenPoint(Host* host, int x, int y) {
  // SkinToScreen converts a rectangle, so the point travels as an empty one and its top-left
  // corner is read back.
  RECT r{x, y, x, y};
  host->pxy->SkinToScreen(&r);
  return POINT{r.left, r.top};
}

}  // namespace pxy_input
