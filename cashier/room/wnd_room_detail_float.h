// The floating panel beside a table's tile while the mouse rests on it: the
// table's name, guest, telephone, opening time, head count, waiter and remark
// (only the name for an idle table).
#pragma once

#include "foundation/ui/float_panel.h"

class CRoom;

class CWndRoomDetailFloat : public CWndFloatPanel {
  DECLARE_DYNAMIC(CWndRoomDetailFloat)

 public:
  CWndRoomDetailFloat();
  ~CWndRoomDetailFloat() override;

  // The record shown from the next fill on (not owned).
  void SetRoom(CRoom* pRoom) { m_pRoom = pRoom; }
  CRoom* GetRoom() const { return m_pRoom; }
  // Writes the elements from the record.
  void LoadData() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  DECLARE_MESSAGE_MAP()

  void SetText(LPCWSTR lpszPath, LPCWSTR lpszText);

  CRoom* m_pRoom = nullptr;  // the view's record of the tile; not owned
};
