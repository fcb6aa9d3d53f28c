// Shell_NotifyIconW: the icons by window and id, the record's fields by its
// flags (texts cut to the record's limits), and the icon's pixels.
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/ui/controls/tray_internal.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

constexpr DWORD kWindowsV2Size = 936;     // the version 2 record on Windows
constexpr DWORD kWindowsVistaSize = 956;  // with hBalloonIcon

// The map's own record of an icon. The export keeps a second copy of the state for the tray
// thread, so a change made here has no effect there until UpdateTrayIcon passes it on.
struct Icon {
  TrayState state;
  std::shared_ptr<TrayExport> item;
};

// Shell_NotifyIconW holds this for its whole call, waits on the bus included, so threads that
// change icons take turns. Like the map below, it is never destroyed and stays usable while the
// process exits.
std::mutex& IconsLock() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<std::pair<HWND, UINT>, Icon>& Icons() {
  static auto* icons = new std::map<std::pair<HWND, UINT>, Icon>;
  return *icons;
}

// The text of a fixed field, at most limit characters, stopping at its end.
template <size_t N>
std::wstring FieldText(const WCHAR (&field)[N]) {
  // The search stops one short of the array's end, so a field without a terminator loses its last
  // character and is not read past its end: a field of 64 gives at most 63.
  const WCHAR* end = std::find(field, field + N - 1, L'\0');
  return std::wstring(field, end);
}

bool SizeOk(DWORD cbSize) {
  return cbSize == NOTIFYICONDATAW_V3_WINDOWS_SIZE || cbSize == kWindowsV2Size ||
         cbSize == kWindowsVistaSize || cbSize == NOTIFYICONDATAW_V3_SIZE ||
         cbSize == NOTIFYICONDATAW_V2_SIZE;
}

struct Changes {
  bool icon = false;
  bool tip = false;
  bool status = false;
};

// Copies the fields the flags name into the state.
bool Apply(const NOTIFYICONDATAW& data, TrayState* state, Changes* changes) {
  // A bad icon can make this fail after the callback message has already been changed, so callers
  // pass a copy or a new state and drop it on failure.
  if ((data.uFlags & NIF_MESSAGE) != 0) state->callbackMessage = data.uCallbackMessage;
  if ((data.uFlags & NIF_ICON) != 0) {
    if (data.hIcon == nullptr) {
      state->iconArgb.clear();
      state->iconWidth = state->iconHeight = 0;
    } else if (!TrayIconPixels(data.hIcon, state)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    changes->icon = true;
  }
  if ((data.uFlags & NIF_TIP) != 0) {
    state->tip = FieldText(data.szTip);
    changes->tip = true;
  }
  // The mask decides: NIS_HIDDEN in dwState has no effect unless dwStateMask names it too.
  if ((data.uFlags & NIF_STATE) != 0 && (data.dwStateMask & NIS_HIDDEN) != 0) {
    state->hidden = (data.dwState & NIS_HIDDEN) != 0;
    changes->status = true;
  }
  return true;
}

void Balloon(TrayExport& item, const NOTIFYICONDATAW& data) {
  if ((data.uFlags & NIF_INFO) == 0) return;
  // Without a notification server the balloon is not shown; the icon stays.
  ShowTrayBalloon(item, FieldText(data.szInfoTitle), FieldText(data.szInfo), data.dwInfoFlags, data.uTimeout);
}

}  // namespace

// Reads the icon's colour bitmap as 32-bit pixels and stores them byte by byte. An icon without a
// colour bitmap fails. The state is written only after the last check, so a failure leaves it as
// it was.
bool TrayIconPixels(HICON icon, TrayState* state) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  BITMAP bm{};
  bool ok = info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bm, &bm) != 0 && bm.bmWidth > 0 &&
            bm.bmHeight > 0;
  std::vector<uint32_t> pixels;
  if (ok) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    pixels.resize(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
    HDC dc = CreateCompatibleDC(nullptr);
    ok = GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi,
                   DIB_RGB_COLORS) != 0;
    DeleteDC(dc);
  }
  // GetIconInfo hands over copies of both bitmaps, so they are deleted here on success and failure
  // alike.
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  if (!ok) return false;
  // An icon without alpha is opaque.
  const bool anyAlpha = std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
  state->iconWidth = bm.bmWidth;
  state->iconHeight = bm.bmHeight;
  state->iconArgb.clear();
  state->iconArgb.reserve(pixels.size() * 4);
  for (uint32_t p : pixels) {
    if (!anyAlpha) p |= 0xFF000000u;
    // Shifting from the top gives the bytes in the order A, R, G, B on any machine: 0x80FF4020
    // becomes 80 FF 40 20.
    for (int shift = 24; shift >= 0; shift -= 8) state->iconArgb.push_back(static_cast<BYTE>(p >> shift));
  }
  return true;
}

}  // namespace ui::internal

using namespace ui::internal;

BOOL Shell_NotifyIconW(DWORD dwMessage, PNOTIFYICONDATAW lpData) {
  if (lpData == nullptr || !SizeOk(lpData->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::pair<HWND, UINT> key{lpData->hWnd, lpData->uID};
  std::lock_guard<std::mutex> lock(IconsLock());
  auto found = Icons().find(key);
  switch (dwMessage) {
    case NIM_ADD: {
      // The window is checked only when an icon is added; later messages find the icon by its key
      // alone.
      if (found != Icons().end() || !IsWindow(lpData->hWnd)) {
        SetLastError(found != Icons().end() ? ERROR_ALREADY_EXISTS : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      Icon icon;
      icon.state.hwnd = lpData->hWnd;
      icon.state.id = lpData->uID;
      Changes changes;
      if (!Apply(*lpData, &icon.state, &changes)) return FALSE;
      // The entry goes into the map last, so an icon that did not get onto the bus leaves nothing
      // behind and can be added again.
      icon.item = ExportTrayIcon(icon.state);
      if (icon.item == nullptr) return FALSE;
      Balloon(*icon.item, *lpData);
      Icons().emplace(key, std::move(icon));
      return TRUE;
    }
    case NIM_MODIFY: {
      if (found == Icons().end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      // Changes go into a copy first, so a failing Apply leaves both the map and the exported icon
      // as they were.
      TrayState state = found->second.state;
      Changes changes;
      if (!Apply(*lpData, &state, &changes)) return FALSE;
      found->second.state = state;
      UpdateTrayIcon(*found->second.item, state, changes.icon, changes.tip, changes.status);
      Balloon(*found->second.item, *lpData);
      return TRUE;
    }
    case NIM_DELETE:
      if (found == Icons().end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      // The map holds the only lasting reference to the export, so its destructor runs here, still
      // under the lock.
      Icons().erase(found);  // leaving the bus takes the icon off the hosts
      return TRUE;
    case NIM_SETVERSION: {
      if (found == Icons().end() || lpData->uVersion > NOTIFYICON_VERSION_4) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      found->second.state.version = lpData->uVersion;
      // No signal is sent, as hosts see nothing of the version; the call only gives the tray
      // thread the state that decides the message layout.
      UpdateTrayIcon(*found->second.item, found->second.state, false, false, false);
      return TRUE;
    }
    case NIM_SETFOCUS: return found != Icons().end() ? TRUE : FALSE;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}
