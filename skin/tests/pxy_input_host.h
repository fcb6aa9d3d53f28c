// Skinned windows for the proxy's input tests: each window is bound to a
// Win32 proxy by the test's window procedure, which hands it the window's
// messages as a panel does (mouse, timers, cursor, paint and the proxy's own
// action messages) and plays the host: it records the notifications and
// commands it receives and answers them as the test says.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/windows_ui.h"
#include "skin/model/skin_set.h"
#include "skin/window/win32_pxy.h"

namespace pxy_input {

// One notification as the host saw it.
struct Heard {
  int code;
  std::wstring element;   // the element's identifier, empty when none
  UINT_PTR value1 = 0;    // -1802: the command or the menu
  HWND source = nullptr;  // drag records: the source window
  std::wstring menu;      // -1802 of a menu element: the menu's name
};

// A skinned window and what its host was told.
struct Host {
  HWND hwnd = nullptr;
  std::unique_ptr<CQVSWin32Pxy> pxy;
  std::vector<Heard> heard;
  std::vector<UINT> commands;  // WM_COMMAND ids
  LRESULT clickAnswer = 0;     // the answer to -1802
  int acceptDrop = 0;          // bAccept given to -1804, -1806, -1807
  // -1803: may change the record's enabled and checked fields; answers its result.
  std::function<LRESULT(tagQVSNMCMDUI*)> cmdUI;
  // Called for the button-down a drag starts with (the proxy's own choice in a control).
  bool startDragOnPress = false;

  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Heard& h : heard) codes.push_back(h.code);
    return codes;
  }
};

// A proxy that offers a drag of its first top-level instance.
class CDragSourcePxy : public CQVSWin32Pxy {
 public:
  using CQVSWin32Pxy::CQVSWin32Pxy;
  int OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) override;
  int ends = 0;
  HWND endTarget = nullptr;
  void OnPxyEndDrag(int, int, HWND targetWindow, CQVSWndPxy*) override {
    ++ends;
    endTarget = targetWindow;
  }
};

// A command-UI record as the instance tree fills it.
inline tagQVSCMDUI CmdUIRecord(UINT id, DWORD flags, const wchar_t* name = nullptr) {
  tagQVSCMDUI record{};
  record.nID = id;
  record.dwFlags = flags;
  record.pszName = name;
  record.pszText = record.szText;
  return record;
}

// The skin document of the tests ("pane" and "quiet"), in UTF-8.
extern const char kDocument[];

// Registers the hosts' window class once.
void RegisterHostClass();
// A visible popup at the screen rectangle, skinned with the named window of
// the set; drag sources get a proxy that offers drags.
std::unique_ptr<Host> OpenHost(CQVSSet* set, const wchar_t* window, RECT screen, bool dragSource);
// Unbinds the proxy, frees it and destroys the window.
void CloseHost(Host* host);
// The screen point of a skin point of the host's window.
POINT ScreenPoint(Host* host, int x, int y);

}  // namespace pxy_input
