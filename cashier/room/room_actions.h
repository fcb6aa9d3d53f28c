// The table actions: what the cashier can do to a dining table in each of its
// five states (reserve, open, order, ask for the bill, pay, clear, force
// clear, change table), from a fixed table of 5 states by 8 actions. The
// table dialogs and the room manager do most of the work; the table view's
// tiles are redrawn directly after each action. UI thread only.
//
// The implementation is split by job:
//   room_actions.cpp          the action table, DoAction and the handlers' consent
//   room_action_workers.cpp   the workers
#pragma once

#include "platform/afx/collections.h"
#include "platform/win/types.h"

class CRoom;
class CWnd;

// What the actions ask of the table view that holds them: the table view
// implements it, so the actions never include the view's class.
class CRoomTilesView {
 public:
  // The window the table dialogs and questions are owned by.
  virtual CWnd* GetOwnerWnd() = 0;
  virtual void UpdateRoomItem(void* tile, CRoom& room) = 0;
  virtual void RefreshRoomItem(UINT rid) = 0;
  virtual void UpdateRoomCount() = 0;

 protected:
  ~CRoomTilesView() = default;
};

class CRoomActions {
 public:
  // The actions, as DoAction numbers them.
  enum {
    FORCE_CANCEL = 0,
    CANCEL = 1,
    RESERVER = 2,
    OPEN = 3,
    ORDER = 4,
    WAITPAY = 5,
    PAY = 6,
    CHANGE = 7,
    ACTION_COUNT = 8
  };
  static constexpr int kStateCount = 5;

  explicit CRoomActions(CRoomTilesView* pView);
  virtual ~CRoomActions();
  CRoomActions(const CRoomActions&) = delete;
  CRoomActions& operator=(const CRoomActions&) = delete;

  // Runs the action on the table's record (the tile's, changed in place): the
  // handler's result, or 32 for a state outside 0..4, 31 for an action
  // outside 0..7, 20 where the state has no such action.
  DWORD DoAction(CRoom* room, int nAction);

  typedef DWORD (CRoomActions::*Worker)(CRoom* room);

 private:
  // One cell of the action table: the handler's name for the log, an optional
  // OK/Cancel question (caption, text) and the worker it forwards to.
  struct Cell {
    const char* name;
    LPCWSTR caption;
    LPCWSTR question;
    Worker worker;
  };
  static const Cell s_cells[kStateCount * ACTION_COUNT];

  DWORD RunCell(const Cell& cell, CRoom* room);
  // TRUE when the cashier answered the question with OK.
  BOOL Confirm(LPCWSTR caption, LPCWSTR question);

  // --- the workers (room_action_workers.cpp) ---
  DWORD _Reserver(CRoom* room);
  DWORD _Open(CRoom* room);
  DWORD _CancelOpen(CRoom* room);
  DWORD _CancelReserved(CRoom* room);
  DWORD _NewOrder(CRoom* room);
  DWORD _Order(CRoom* room);
  DWORD _CancelOrder(CRoom* room);
  DWORD _ForceCancelOrder(CRoom* room);
  DWORD _WaitPay(CRoom* room);
  DWORD _Pay(CRoom* room);
  DWORD _Change(CRoom* room);
  DWORD _EndRoom(CRoom* room);

  // What a successful cancel does: the record re-read, the tiles of the
  // order redrawn, the totals recounted; the re-read's result.
  DWORD AfterCancel(CRoom* room, const CUIntArray& others);
  // The tile of the record redrawn: from the record when it carries its
  // tile, else re-read by id.
  void RedrawRoom(CRoom* room);
  // After a failed write or read of the worker's own: the text (null: the
  // data layer's error) shown, the record re-read from its row and its tile
  // redrawn, so that the tile shows what is stored.
  void ReloadRoom(CRoom* room, LPCWSTR text = nullptr);
  // The order view loads the table's order and takes the screen; 0.
  DWORD ShowRoomOrder(CRoom* room);

  CWnd* Owner() const { return m_pView != nullptr ? m_pView->GetOwnerWnd() : nullptr; }
  CRoomTilesView* m_pView;  // the view that holds the actions; not owned
};
