// Internal: one notification-area icon as Shell_NotifyIconW keeps it, and its
// export on the D-Bus session bus (tray_dbus.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/shellapi_tray.h"

namespace ui::internal {

struct TrayState {
  HWND hwnd = nullptr;
  UINT id = 0;
  UINT callbackMessage = 0;  // 0: no callbacks
  UINT version = 0;
  std::wstring tip;
  bool hidden = false;
  // The icon as the item's pixmap: ARGB32 in network byte order.
  int iconWidth = 0;
  int iconHeight = 0;
  std::vector<BYTE> iconArgb;
};

class TrayExport;

// Puts the icon on the bus and registers it with the StatusNotifierWatcher;
// null (with a last error) when there is no bus or no watcher.
std::shared_ptr<TrayExport> ExportTrayIcon(const TrayState& state);
// Tells hosts what changed.
void UpdateTrayIcon(TrayExport& item, const TrayState& state, bool icon, bool tip, bool status);
// Shows (or, with an empty text, closes) the icon's balloon through the
// notification server; false when there is none.
bool ShowTrayBalloon(TrayExport& item, const std::wstring& title, const std::wstring& text, DWORD infoFlags,
                     UINT timeoutMs);

// The icon's pixels for the item (false for a bad icon).
bool TrayIconPixels(HICON icon, TrayState* state);

}  // namespace ui::internal
