// The change-table dialog (template 183, skin "DlgChangeRoom") and the
// bind-order-to-table dialog (template 187, skin "DlgRoomBindOrder"): both
// let the cashier pick a free table of the station from combo box 1052; the
// order book writes the rows.
#pragma once

#include "platform/afx/afxwin.h"
#include "platform/win/types.h"

class CCustomer;
class COrder;
class CRoom;
class CUser;

// What both share: the free-table list and the checks of the chosen table.
class CDlgRoomChoice : public CDialog {
  DECLARE_DYNAMIC(CDlgRoomChoice)

 public:
  CDlgRoomChoice(UINT nIDTemplate, CWnd* pParent);

  // The chosen table's id once the dialog ended with IDOK, else 0.
  UINT GetTargetRoomId() const { return m_nTargetId; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Skins the dialog by name, then the base initialisation; the dialog
  // receives its skin's notifications.
  void SkinDialog(LPCWSTR skinName);
  // The IDLE tables of the business and station, by rDisplay, into combo 1052
  // (item data the id), leaving out excludeId.
  void FillFreeRooms(UINT businessId, UINT stationId, UINT excludeId);
  // The chosen table read whole into target; FALSE (after its message) when
  // there is none, it cannot be read or it is in use.
  BOOL ReadChosenRoom(CRoom& target);

  CComboBox m_comboRooms;  // 1052
  UINT m_nExcludeId = 0;   // a table never to be chosen (the change's source)
  UINT m_nTargetId = 0;
};

class CDlgChangeRoom : public CDlgRoomChoice {
  DECLARE_DYNAMIC(CDlgChangeRoom)

 public:
  enum { IDD = 183 };
  CDlgChangeRoom(CRoom* pSource, CWnd* pParent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  CRoom* m_pSource;  // the tile's record; not owned
};

class CDlgRoomBindOrder : public CDlgRoomChoice {
  DECLARE_DYNAMIC(CDlgRoomBindOrder)

 public:
  enum { IDD = 187 };
  CDlgRoomBindOrder(COrder* pOrder, CWnd* pParent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The order's salesperson and customer; a record stays empty (id 0) when
  // the order has none or it cannot be read.
  void ReadOrderPeople(CUser& saler, CCustomer& customer);

  COrder* m_pOrder;  // the order view's order; not owned
};
