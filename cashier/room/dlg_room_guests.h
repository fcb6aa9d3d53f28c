// The reservation dialog (template 179, skin "DlgRoomReserved") and the
// open-table dialog (template 182, skin "DlgRoomOpen"): the guests, their
// telephone, the number of guests, a remark and a date and time, handed to
// the room manager for the table of a tile of the table view.
#pragma once

#include "data/records/order_dinner.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/collections.h"
#include "platform/win/systime.h"
#include "platform/win/types.h"

class CRoom;
class ITableBook;

// What both dialogs share: the table, the dine-in record and the date and
// time pickers (1051 the date, 1052 the time).
class CDlgRoomGuests : public CDialog {
  DECLARE_DYNAMIC(CDlgRoomGuests)

 public:
  CDlgRoomGuests(UINT nIDTemplate, CRoom* pRoom, CWnd* pParent);

  COrderDinner& GetDinner() { return m_dinner; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Skins the dialog by name, then the base initialisation; the dialog
  // receives its skin's notifications.
  void SkinDialog(LPCWSTR skinName);
  // Reads the dine-in row of the table's order; FALSE when the dialog must end
  // (it has then said so and ended with IDCANCEL).
  BOOL LoadDinner();
  // Both pickers show the instant.
  void ShowDateTime(__time64_t at);
  // The local date of the date value with the local time of the time value.
  __time64_t CombineDateTime() const;
  // Hands copies of the table and the dine-in record (with its column mask)
  // to the room manager; on success both take what was written, on failure
  // the manager's text (else fallback) is shown and nothing is changed.
  DWORD Submit(LPCWSTR fallback);
  virtual DWORD CallTableBook(ITableBook& tables, CRoom& table, COrderDinner& dinner) = 0;

  CRoom* m_pRoom;  // the tile's record; not owned
  COrderDinner m_dinner;
  __time64_t m_tDate = 0;  // DDX with 1051
  __time64_t m_tTime = 0;  // DDX with 1052
};

class CDlgRoomReserved : public CDlgRoomGuests {
  DECLARE_DYNAMIC(CDlgRoomReserved)

 public:
  enum { IDD = 179 };
  CDlgRoomReserved(CRoom* pRoom, CWnd* pParent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  DWORD CallTableBook(ITableBook& tables, CRoom& table, COrderDinner& dinner) override;
};

class CDlgRoomOpen : public CDlgRoomGuests {
  DECLARE_DYNAMIC(CDlgRoomOpen)

 public:
  enum { IDD = 182 };
  CDlgRoomOpen(CRoom* pRoom, CWnd* pParent);

  // The further tables of the same order, filled by the room manager's Open.
  CUIntArray& GetOtherRooms() { return m_others; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  DWORD CallTableBook(ITableBook& tables, CRoom& table, COrderDinner& dinner) override;

  CUIntArray m_others;
};
