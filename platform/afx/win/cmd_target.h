// CCmdTarget: the base of every class with a message map.
#pragma once

#include "platform/afx/object.h"
#include "platform/afx/win/message_map.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;

  // Runs the WM_COMMAND entry of this object's map for the id and
  // notification code; FALSE when none handles it. pExtra and pHandlerInfo
  // are for command routing in frames and views.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // Calls the entry's handler for this object.
  BOOL CallEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};
