// The business rules that change an order and its lines in the local
// database: a new order's defaults, inserting an order with its lines,
// recounting and deleting lines, set meals with their sub lines, paying and
// closing an order and cancelling one (stock given back, tables freed, a
// cloud cancel queued); and the order book's other writes: what the cloud
// sends back, deliveries, stock deliveries received and kitchen marks.
// Each group lives in the file its section names.
//
// The manager keeps no state, lock or thread of its own: every operation runs
// on the caller's thread, on that thread's database connection, and reports
// what the user must see through the thread's last error.
#pragma once

#include <functional>
#include <vector>

#include "data/order_book.h"
#include "foundation/framework/manager.h"
#include "platform/win/types.h"

class CBusiness;
class CCashier;
class COPAttributeSelector;
class CCustomer;
class CDataManager;
class CDelivery;
class COrder;
class COrderProduct;
class CPayment;
class CProduct;
class CRoomManager;
class CStation;
class CUser;
struct PELK_OPEN_ORDER_SAVE;

// Receives each sub line of a set meal; the caller keeps the line where it
// wants it. A nonzero answer ends the walk with that code.
typedef DWORD (*PELK_ADD_SUB_PRODUCT_CALLBACK)(COrderProduct* line, LONG_PTR user);

// A cloud cancel that a local cancel asked for. The local cancel only notes
// it: whoever owns the transaction queues it once the transaction is
// committed, and drops it on a rollback, so the cloud never hears of a cancel
// that did not happen.
struct PELK_CLOUD_CANCEL {
  UINT userId = 0;
  UINT orderId = 0;
  bool pending = false;

  void Drop() { *this = PELK_CLOUD_CANCEL(); }
};

class COrderManager : public CManager, public IOrderBook {
  DECLARE_DYNCREATE(COrderManager)
  friend class CRoomManager;

 public:
  // --- instance and life cycle (order_manager.cpp) ---
  COrderManager();
  ~COrderManager() override;

  // The process-wide instance (null before one is constructed).
  static COrderManager* GetInstance();

  DWORD Initialize() override;
  DWORD Startup() override;
  void Shutdown() override;
  void Cleanup() override;

  // --- new orders (order_new.cpp) ---
  // The ids, numbers and names of the order's business, station, cashier and salesperson.
  static void FillOrderOwners(COrder& order, const CBusiness& business, const CStation& station,
                              const CCashier& cashier, const CUser& saler);
  // FillOrderOwners, and the station as the one that delivers the order, at
  // its address: an order taken at this till.
  static void FillTillOrderOwners(COrder& order, const CBusiness& business, const CStation& station,
                                  const CCashier& cashier, const CUser& saler);
  // The member the order is for: id, GUID, number, name and mobile.
  static void FillOrderMember(COrder& order, const CCustomer& member);
  // Fills a fresh order of the business, station, cashier and salesperson
  // (ids, numbers, names, type, state, times, GUID and number); nothing is written.
  static void FillNewOrder(COrder& order, const CBusiness& business, const CStation& station,
                           const CCashier& cashier, const CUser& saler);
  // Fills a fresh order from the session (the runtime manager); nothing is written.
  // RESULT_INVALID_PARAM (order untouched) without a business, station,
  // cashier or salesperson.
  DWORD InitNewOrder(COrder& order) override;
  // Inserts the order with its lines in one transaction. With lowerStock
  // every line takes its salable stock by the one rule of the lines
  // (stockstep::TakeLineStock): a line short of it fails the whole insert
  // with RESULT_STOCK_SHORTAGE and the last error naming the product.
  // stockFailed (when given) tells a failed stock step from a failed insert.
  DWORD AddOrder(COrder& order, int lowerStock, bool* stockFailed = nullptr);

  // --- lines of a taken order (order_lines.cpp) ---
  // Inserts a new line of a stored order inside the caller's transaction:
  // state WAIT_PAY and confirmed, the order's ids, customer and time, its
  // total price; the order's oProductPrice grows by it (in memory only).
  // Nothing is written when the line's total passes kPelkMaxFen
  // (RESULT_INVALID_PARAM) or the order's would (RESULT_AMOUNT_TOO_LARGE,
  // the last error saying so); else the insert's code. The line's stock is
  // the caller's (stockstep::LowerSalable).
  DWORD AddOrderLine(COrder& order, COrderProduct& line);
  // Changes a line's count and the stock it holds; the caller saves the order
  // and its lines. delta receives the change of the order's item count. A
  // count that takes the order's total past kPelkMaxFen is refused
  // (RESULT_AMOUNT_TOO_LARGE, the last error saying so) before anything moves.
  DWORD ChangeOrderProductCount(COrder& order, COrderProduct& line, int count, int& delta);
  // Deletes a line (and its sub lines with withSubLines) and gives their
  // stock back. Once committed the lines leave the order and are freed; on a
  // failure the order keeps them and the result is RESULT_INVALID_OPERATION.
  DWORD DeleteOrderProduct(COrder& order, COrderProduct* line, int& removed, int withSubLines);

  // --- set meals (order_set_meals.cpp) ---
  // 1 when every product of the set meal's category has count salable units,
  // else 0 with the short product (when asked for) and the last error.
  int CheckMealSubStock(UINT categoryId, int count, CProduct* shortProduct) override;
  // Builds the sub lines of a set-meal line. With a callback each goes to
  // it; without one they are inserted with their stock in one transaction
  // (a savepoint inside the caller's), each part's stock lowered only while
  // it covers the line: a part short by then fails the whole call with
  // RESULT_STOCK_SHORTAGE, the part in shortPart (when given) and the last
  // error naming it.
  DWORD AddMealSubOrderProduct(COrder& order, COrderProduct& meal, PELK_ADD_SUB_PRODUCT_CALLBACK callback,
                               LONG_PTR user, CProduct* shortPart = nullptr);

  // --- paying (order_paying.cpp) ---
  DWORD BookPayment(COrder& order, CPayment& payment, const PELK_ORDER_AMEND& amend) override;
  // A payment taken for the pay view or found late for a sale: BookPayment with
  // amend, and when the amended order is paid in full it is completed as
  // UpdateOrderProductOnPaid completes it, in the same transaction. Whole or
  // nothing, as BookPayment.
  DWORD PayOrder(COrder& order, CPayment& payment, const PELK_ORDER_AMEND& amend) override;
  // Completes the paid lines of a paid order and frees its tables.
  DWORD UpdateOrderProductOnPaid(COrder& order) override;

  // --- cancelling (order_cancel.cpp) ---
  // Cancels an order, in a transaction of its own when useTransaction is set.
  // The acting user must have an id. The cloud cancel is queued after the
  // commit (or at once without a transaction of its own).
  DWORD CancelOrder(const CUser* user, UINT orderId, int useTransaction) override;
  DWORD CancelOrder(const CUser* user, COrder& order, int useTransaction) override;
  // Queues a noted cloud cancel (a committed one only) and clears the note;
  // RESULT_OK when none was pending, else the queueing's result.
  DWORD QueueCloudCancel(PELK_CLOUD_CANCEL& cancel);

  // --- what the cloud sends back (order_cloud_replies.cpp) ---
  DWORD MergeCloudOrder(PELK_CLOUD_ORDER& merge, const PELK_CLOUD_ORDER_PREPARE& prepare) override;
  DWORD StoreCloudOrderState(COrder& order) override;
  DWORD MarkUploadRefused(UINT orderId) override;
  // An online order announced by its new-order notice, stored hidden in one
  // transaction with what goes with it: prepare runs first (the member, and
  // whether an order of that number is stored already: add false keeps the
  // order out and commits what prepare wrote), then the order is inserted
  // with every column and stored runs (its notification). A nonzero answer of
  // a step rolls everything back and is the result; order.id is 0 then.
  DWORD StoreOnlineOrderNotice(COrder& order, const PELK_ONLINE_NOTICE_STEP& prepare,
                               const PELK_ONLINE_NOTICE_STEP& stored) override;

  // --- payments waiting on the cloud (order_pay_follow_ups.cpp) ---
  DWORD AwaitCloudPayment(PELK_PAY_FOLLOW_UP& followUp) override;
  DWORD SettleCloudPayment(UINT followUpId) override;
  DWORD SettleBookedCloudPayment(UINT followUpId, const CPayment& payment, bool& freed) override;

  // --- deliveries (order_deliveries.cpp) ---
  // The delivery record of an order: added (id 0) or its columns by id
  // written; and a temporary one dropped unless the cloud confirmed it.
  DWORD StoreOrderDelivery(CDelivery& delivery) override;
  DWORD DropTempDelivery(UINT deliveryId) override;
  DWORD StoreDeliveryReply(UINT deliveryId, UINT deliveryRid, COrder& order) override;

  // --- stock deliveries received (stock_receipts.cpp) ---
  DWORD ReceiveStockDelivery(PELK_STOCK_RECEIPT& receipt, const PELK_STOCK_RECEIPT_STORE& store) override;

  // --- kitchen bills printed (order_kitchen_marks.cpp) ---
  DWORD MarkKitchenLinesSent(const std::vector<UINT>& lineIds) override;

  // --- orders of the pay views (order_pay_views.cpp) ---
  // Inserts a recharge ("RECHARGE") or direct-payment ("ONLYPAY") order,
  // filled by the caller, without lines or stock. RESULT_INVALID_PARAM for
  // any other order or one already stored; on a failure nothing is stored
  // and the order's id stays 0.
  DWORD AddPayOrder(COrder& order) override;
  // Writes the marked columns of a stored order (no lines), by id, and
  // clears its masks. On a failure the masks stay for another try.
  DWORD SavePayOrder(COrder& order) override;
  // The pay view's new price: oPrice, oModify and updated_at written
  // together; on a failure the order in memory keeps its old price.
  DWORD ChangeOrderPrice(COrder& order, UINT price) override;
  // A recharge tried again with another amount: its price and subject (and
  // oModify when the amount changed, so that it goes up to the cloud again);
  // on a failure the order in memory is as it was.
  DWORD ChangeRechargeAmount(COrder& order, UINT fen, LPCTSTR subject) override;
  // The member number typed for an order without a member, which travels
  // with the order to the cloud.
  DWORD SetOrderCustomerNumber(COrder& order, LPCTSTR number) override;
  // A direct-payment order given up before it was paid: deleted when the
  // cloud never had it and it has no lines, else marked cancelled (and the
  // cloud cancel queued by userId after the commit).
  DWORD CancelPayOrder(UINT userId, COrder& order) override;

  // --- the till's open order (order_sale.cpp, operations/order_sale.h) ---
  // Each is one transaction with its sums, status and stock; on a failure the
  // rows roll back, the order and its lines in memory are as they were, and
  // save.failed names the step (the last error says why where the user must
  // see it). A new line, count, price, fee or option that would take the
  // order's total past kPelkMaxFen is refused: RESULT_AMOUNT_TOO_LARGE, step
  // kRefused, nothing written.
  // Saves the open order: its first save stores it with its lines through
  // AddOrder (state WAIT_PAY, the session's owners, the member; their stock
  // taken); later ones write the pending columns, the member's and the
  // server's when they changed, and the changed lines. Masks cleared on success.
  DWORD SaveOpenOrder(COrder& order, PELK_OPEN_ORDER_SAVE& save) override;
  // Adds a copy of the line at the end of the order (the session's business
  // and salesperson, the bound member, state WAIT_PAY and confirmed, its
  // times, prices) with its stock and its attribute choices (when given), and with
  // withMealParts a set meal's parts as its sub lines with theirs; the order
  // is saved. line receives the stored copy.
  DWORD AddOpenOrderLine(COrder& order, COrderProduct& line, PELK_OPEN_ORDER_SAVE& save,
                         COPAttributeSelector* choices, int withMealParts) override;
  // ChangeOrderProductCount and the order saved; delta as there.
  DWORD ChangeOpenOrderLineCount(COrder& order, COrderProduct& line, int count, int& delta,
                                 PELK_OPEN_ORDER_SAVE& save) override;
  // A line changed in the add-product dialog: count (with its set-meal sub
  // lines and their stock), price, weight, fees, name, remark and attribute
  // choices; the order's prices recomputed (units: the item count) and saved.
  DWORD ChangeOpenOrderLine(COrder& order, COrderProduct& line, const COrderProduct& changed,
                            COPAttributeSelector* choices, PELK_OPEN_ORDER_SAVE& save, UINT& units) override;
  // DeleteOrderProduct of the line (a set meal with its sub lines), and the
  // order saved with it when save is given.
  DWORD RemoveOpenOrderLine(COrder& order, COrderProduct* line, int& removed,
                            PELK_OPEN_ORDER_SAVE* save) override;
  // The member on the order (saved, unless cancelled or complete) and on every line.
  DWORD BindOpenOrderMember(COrder& order, const CCustomer& member, PELK_OPEN_ORDER_SAVE& save) override;

 protected:
  // Inside a transaction the caller owns (order_cancel.cpp). The cloud cancel
  // is only noted in cloud: the caller queues it with QueueCloudCancel after
  // its commit. RESULT_INVALID_PARAM without an acting user with an id.
  DWORD _CancelOrderNoLock(CDataManager& data, const CUser* user, COrder& order, PELK_CLOUD_CANCEL& cloud);
  // Frees every table holding the order, inside the caller's transaction;
  // no table holding it is success too.
  DWORD _CancelOrderRoomNoLock(CDataManager& data, UINT orderId);

 private:
  // Lowers stock, salable stock and sales of every product by what the
  // order's stored lines sold (one move per product), inside the caller's
  // transaction (order_cloud_replies.cpp). Lines of products the till lacks
  // hold no stock here.
  DWORD LowerSoldStock(CDataManager& data, UINT orderId);
  // Marks a paid order and its paid lines complete (the lines' marks added to
  // theirs with keepLineMarks, else replacing them), counts their stock as
  // sold (best effort) and frees the order's tables, inside the caller's
  // transaction; the caller saves the order with its lines (order_paying.cpp).
  DWORD _MarkPaidOrderComplete(CDataManager& data, COrder& order, bool keepLineMarks);

  // DeleteOrderProduct, the order saved in the same transaction when save is
  // given (order_lines.cpp).
  DWORD _DeleteOrderProduct(COrder& order, COrderProduct* line, int& removed, int withSubLines,
                            PELK_OPEN_ORDER_SAVE* save);
  // --- the till's open order (order_sale.cpp) ---
  // Saves the order with the lines from firstNew on, new, and takes their stock.
  DWORD _StoreNewOpenLines(COrder& order, PELK_OPEN_ORDER_SAVE& save, INT_PTR firstNew);
  // The refusals of a count that grows by change: the product unreadable, its
  // salable stock short, or a set meal's part short (last error set).
  DWORD _RefuseMoreOf(CDataManager& data, UINT productId, int change, const char* fn);
};
