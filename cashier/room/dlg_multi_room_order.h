// The multi-table order dialog (template 193, skin "DlgMultiRoomOrder"): the
// free tables of the station in a list with check boxes; one new order over
// every table ticked, through the room manager.
#pragma once

#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/collections.h"
#include "platform/win/types.h"

class CDlgMultiRoomOrder : public CDialog {
  DECLARE_DYNAMIC(CDlgMultiRoomOrder)

 public:
  enum { IDD = 193 };
  CDlgMultiRoomOrder(UINT stationId, CWnd* pParent);

  // The new order (its id set) once the dialog ended with IDOK.
  COrder& GetOrder() { return m_order; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The IDLE tables of the station into the list; how many.
  int FillFreeRooms();

  UINT m_nStationId;
  void* m_hList = nullptr;  // skin list box 1013
  CUIntArray m_roomIds;
  COrder m_order;
  COrderDinner m_dinner;
  UINT m_nPeople = 0;  // DDX with 1018; the dine-in row's number of guests
};
