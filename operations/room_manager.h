// The rules for the tables (rooms) of a restaurant: reserving a table,
// opening it, putting an order on it (alone or over several tables) and
// cancelling a table's order. Each operation keeps the table rows, the order
// and its dinner record consistent inside one transaction of the calling
// thread; there is no lock and no event of its own. Failures come back as a
// result code and as the calling thread's last error.
#pragma once

#include <vector>

#include "foundation/framework/manager.h"
#include "operations/table_book_port.h"
#include "platform/afx/collections.h"
#include "platform/win/types.h"

class CDataManager;
class COrder;
class COrderDinner;
class CRoom;
class CUser;

class CRoomManager : public CManager, public ITableBook {
  DECLARE_DYNCREATE(CRoomManager)

 public:
  CRoomManager();
  ~CRoomManager() override;

  static CRoomManager* GetInstance();

  DWORD Initialize() override;
  // Starts the event thread (it dispatches nothing), then the manager.
  DWORD Startup() override;
  void Shutdown() override;
  void Cleanup() override;

  // Each returns 0 or the failing code; on success the records passed in hold
  // what was written (new ids included).
  DWORD Reserve(CRoom& table, COrderDinner& dinner) override;
  // others: emptied, then the other tables of the order.
  DWORD Open(CRoom& table, COrderDinner& dinner, CUIntArray& others) override;
  // others: emptied, then the other tables of the order raised to SERVICE.
  DWORD Order(CRoom& table, COrder& order, COrderDinner& dinner, CUIntArray& others) override;
  DWORD MultiRoomOrder(const CUIntArray& tableIds, COrder& order, COrderDinner& dinner) override;
  // others: the other tables of the order are appended.
  DWORD CancelOrder(CRoom& table, CUIntArray& others) override;
  DWORD ForceCancelOrder(CRoom& table, CUIntArray& others) override;

  // The table book's operations (room_table_book.cpp): tablebook's, as table_book.h tells.
  DWORD PlaceTabletOrder(COrder& order, COrderDinner& dinner, const std::vector<UINT>& tables,
                         const tablebook::LinesStep& lines, tablebook::BOOK_FAULT& fault) override;
  DWORD CommitTableOrder(COrder& order, ULONGLONG orderColumns, COrderDinner& dinner, ULONGLONG dinnerColumns,
                         const std::vector<UINT>& tables, const tablebook::LinesStep& lines,
                         CUIntArray& added, tablebook::BOOK_FAULT& fault) override;
  DWORD AddTabletLines(COrder& order, const tablebook::LinesStep& lines,
                       tablebook::BOOK_FAULT& fault) override;
  DWORD DeleteTabletLines(COrder& order, const std::vector<CString>& lineGuids,
                          tablebook::BOOK_FAULT& fault) override;
  DWORD AddTabletLine(COrder& order, COrderProduct& line, CProduct& product,
                      const std::vector<std::pair<UINT, UINT>>& options, CProduct& shortPart,
                      tablebook::BOOK_FAULT& fault) override;
  DWORD AskForBill(CRoom& table, const CString* orderNumber, tablebook::BOOK_FAULT& fault) override;
  DWORD EndTable(CRoom& table, tablebook::BOOK_FAULT& fault) override;
  DWORD ChangeTable(CRoom& source, CRoom& target, RoomState sourceFrom, RoomState targetBelow,
                    tablemove::MoveNaming naming, tablemove::MoveStep& moved,
                    tablebook::BOOK_FAULT& fault) override;
  DWORD SeatOrder(CRoom& table, COrder& order, const CUser& saler, const CCustomer& customer,
                  tablebook::BOOK_FAULT& fault) override;

 private:
  enum CancelMode { kCancel, kForceCancel };
  DWORD CancelTableOrder(CRoom& table, CUIntArray& others, CancelMode mode, LPCSTR method);

  // The steps shared by the operations; each failing one has logged, set the
  // last error and rolled the transaction back.
  // A table holding an order, given a dinner without order id, takes the
  // stored dinner of that order (or links a new one to it).
  DWORD TakeHeldDinner(CDataManager& data, const CRoom& table, COrder& order, COrderDinner& dinner,
                       LPCSTR method);
  DWORD AddTableOrder(CDataManager& data, CRoom& table, COrder& order, LPCSTR method);
  // A stored order without a table takes this one (oRoomId, and oRoomName when it has none).
  DWORD LinkOrderToTable(CDataManager& data, const CRoom& table, COrder& order, LPCSTR method);
  DWORD AddTableDinner(CDataManager& data, const CRoom& table, const COrder& order, COrderDinner& dinner,
                       LPCSTR method);
  // MultiRoomOrder: the order (inserted when new) and its dinner record, then every listed table.
  DWORD AddMultiRoomOrder(CDataManager& data, COrder& order, COrderDinner& dinner, LPCSTR method);
  DWORD TakeTables(CDataManager& data, const CUIntArray& tableIds, COrder& order, COrderDinner& dinner,
                   LPCSTR method);
  // The other tables holding the order (every column): those of the table's
  // business when sameBusiness is set, else any. A read that fails is an
  // error, never an empty list; rows is then left empty.
  DWORD OtherTablesOfOrder(CDataManager& data, const CRoom& table, UINT orderId, bool sameBusiness,
                           std::vector<CRoom>& rows, LPCSTR method);
  // Reserve and Open after Begin: order, dinner and the table itself.
  // Writes the table's marked columns by id; a failure is logged and left as
  // the thread's last error.
  DWORD SaveTable(CDataManager& data, CRoom& table, LPCSTR method);
  DWORD SaveHeldTable(CDataManager& data, CRoom& table, COrder& order, COrderDinner& dinner, LPCSTR method);
  // Begins the transaction; a failure sets the last error with failText.
  DWORD Begin(CDataManager& data, LPCTSTR failText, LPCSTR method);
  // Commits a successful transaction (a failed commit rolls back) or rolls a failed one back.
  DWORD Finish(CDataManager& data, DWORD ret, LPCTSTR failText, LPCSTR method);
};
