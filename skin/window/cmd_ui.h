// The host side of command UI: a command element's state record handed to an
// MFC host's update handlers, the way the host updates its own menus.
#pragma once

#include "platform/afx/win/cmd_ui.h"
#include "skin/instances/pxy_records.h"

class CWnd;
class CFrameWnd;
class CCmdTarget;

// The code under which a host may answer every command in one handler: its
// high word is the message, its low word the notification code of the entry.
constexpr UINT QVS_CMDUI_ANY = 0xBD1100FF;

// A CCmdUI whose answers go into a command-UI record instead of a menu item or
// a control.
class CQVSCmdUI : public CCmdUI {
 public:
  explicit CQVSCmdUI(tagQVSCMDUI* record);
  CQVSCmdUI(const CQVSCmdUI&) = default;
  CQVSCmdUI& operator=(const CQVSCmdUI&) = default;

  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;  // the indeterminate state counts as unchecked
  void SetText(LPCWSTR lpszText) override;

  tagQVSCMDUI* m_pRecord;
};

// Offers the record to the handler's catch-all entry, then to its update entry
// for the command; with neither, the frame decides, and a command it has no
// handler for is disabled when the record came with bit 0 set.
void qvsDoUpdateCmdUI(CWnd* handler, CFrameWnd* frame, tagQVSCMDUI* record);
// The same for a record that came through the host's command-UI message.
void qvsHandleUpdateCmdUI(CWnd* handler, CFrameWnd* frame, UINT wParam, LPARAM lParam);
// The routing of qvsDoUpdateCmdUI against any command target (the proxy's
// notify window need not be a frame).
void QvsRouteCmdUI(CWnd* handler, CCmdTarget* target, tagQVSCMDUI* record);
