// CCmdTarget: the base of every class with a message map, and the router of
// commands (WM_COMMAND ids, control notifications, WM_NOTIFY, CCmdUI updates).
#pragma once

#include "platform/afx/object.h"
#include "platform/afx/win/message_map.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;

  // Runs this object's map entry for the command. nCode is CN_COMMAND, a
  // control notification code, CN_UPDATE_COMMAND_UI (pExtra a CCmdUI*), or
  // MAKELONG(code, WM_NOTIFY) (pExtra an AFX_NOTIFY*). With pHandlerInfo
  // nothing runs: TRUE tells that a handler exists. Frames and views
  // override this to pass commands on to other targets.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The hourglass while a long command runs.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // Calls the entry's handler for this object.
  BOOL CallEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};
