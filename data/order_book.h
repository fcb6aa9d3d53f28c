// The one writer of orders, order lines, payments, deliveries, the stock
// moves orders and stock deliveries make and the links between tables and
// orders. Views, API routes, printing and sync tasks change them only through
// it (tools/check-order-writers refuses any other writer); each operation is
// one transaction (joining the caller's when one is open) with its sums,
// status, stock and links in one place.
//
// The order operations library implements it (its order manager registers
// itself when it is made); the libraries below it, the sync and printing
// libraries among them, reach it through this port.
#pragma once

#include <functional>
#include <vector>

#include "data/records/payment.h"
#include "platform/win/types.h"

class CCustomer;
class CDelivery;
class COPAttributeSelector;
class COrder;
class COrderProduct;
class CProduct;
class CUser;
struct PELK_OPEN_ORDER_SAVE;
struct PELK_PAY_FOLLOW_UP;

// Changes the order after its paid amounts were added and before it is
// saved, inside the operation's transaction (a cloud reply's fields, say);
// a nonzero answer fails the operation with that code.
using PELK_ORDER_AMEND = std::function<DWORD(COrder& order)>;

// A cloud order to merge, read from a reply or a download into records.
struct PELK_CLOUD_ORDER {
  // The order with its lines, masks as read: id 0 inserts it with its lines,
  // else its marked columns and its lines are saved by id.
  COrder* order = nullptr;
  // Its payments: id 0 inserts one for the order (pOrderId set then), else
  // its marked columns are updated by id (nothing when none is marked).
  std::vector<CPayment> payments;
  // An online order shown for the first time: the stock its stored lines
  // sold is lowered in the same transaction.
  bool lowerStock = false;
  // The part that failed the merge.
  enum EPart { PART_NONE, PART_PREPARE, PART_ORDER, PART_PAYMENT, PART_STOCK, PART_COMMIT };
  EPart failed = PART_NONE;
  size_t failedPayment = 0;  // the payment's index with PART_PAYMENT
};
// Runs first inside the merge's transaction: the lookups and refusals that
// decide what the merge writes. A nonzero answer ends the merge with it.
using PELK_CLOUD_ORDER_PREPARE = std::function<DWORD(PELK_CLOUD_ORDER& merge)>;

// A step of storing an online order's notice (see StoreOnlineOrderNotice).
using PELK_ONLINE_NOTICE_STEP = std::function<DWORD(COrder& order, bool& add)>;

// A stock delivery the cloud confirmed as received: the product's stock and
// salable stock both rise by addStock (a negative one lowers them).
struct PELK_STOCK_RECEIPT {
  UINT productId = 0;  // the product received; the store step may set it
  LONG addStock = 0;
  // The part that failed the receipt.
  enum EPart { PART_NONE, PART_STORE, PART_STOCK, PART_SALABLE_STOCK, PART_COMMIT };
  EPart failed = PART_NONE;
};
// Runs first inside the receipt's transaction: stores what the cloud
// returned of the delivery (its allocation row). A nonzero answer ends the
// receipt with it.
using PELK_STOCK_RECEIPT_STORE = std::function<DWORD(PELK_STOCK_RECEIPT& receipt)>;

class IOrderBook {
 public:
  // The registered writer; null before the order operations library made one.
  static IOrderBook* Get();
  // Registers the writer (null: none); the last registered one serves.
  static void Set(IOrderBook* book);

  // Books a payment on a stored order: the payment's row, the order's paid
  // amounts and state (COrder::UpdateOnPaid, its lines too once paid),
  // amended by amend when given, and the order saved with its lines. Whole
  // or nothing: on a failure nothing is stored and the order and payment in
  // memory are as they were passed.
  virtual DWORD BookPayment(COrder& order, CPayment& payment, const PELK_ORDER_AMEND& amend) = 0;

  // --- cloud: what the cloud's replies and downloads store ---
  // Merges a cloud order: prepare, the order with its lines, its payments and
  // the stock of an online order shown for the first time. Whole or nothing:
  // a failed part (merge.failed says which) leaves the stored order, its lines
  // and payments as they were, and the order's id as passed.
  virtual DWORD MergeCloudOrder(PELK_CLOUD_ORDER& merge, const PELK_CLOUD_ORDER_PREPARE& prepare) = 0;
  // Saves the marked columns of a stored order (by its where mask, without
  // its lines) as a cloud reply states them: fulfilment, cancel flags, paid state.
  virtual DWORD StoreCloudOrderState(COrder& order) = 0;
  // The cloud refused the order's upload for good: a changed order (upload
  // state ORDER_MODIFIED) is marked ORDER_REFUSED, still to upload; any other
  // state is left as it is. RESULT_NOT_EXIST when no such order is stored.
  virtual DWORD MarkUploadRefused(UINT orderId) = 0;
  // The cloud's word on a shipped order, stored together: the delivery row
  // deliveryId (when both ids are nonzero) gets the cloud's row id and is no
  // longer temporary, and the marked columns of the order are saved by its
  // where mask, without its lines. A delivery row gone meanwhile is no
  // failure. Whole or nothing.
  virtual DWORD StoreDeliveryReply(UINT deliveryId, UINT deliveryRid, COrder& order) = 0;
  // A stock delivery received: store runs first (when given), then both stock
  // figures of receipt.productId rise by receipt.addStock. Whole or nothing;
  // receipt.failed names the part that failed.
  virtual DWORD ReceiveStockDelivery(PELK_STOCK_RECEIPT& receipt, const PELK_STOCK_RECEIPT_STORE& store) = 0;

  // --- kitchen: the lines whose kitchen bill printed ---
  // Marks the lines sent to the kitchen (stockout flag and time), in one
  // transaction. A line gone meanwhile, or already marked in the same second,
  // is no failure; any other failure leaves every line unmarked.
  virtual DWORD MarkKitchenLinesSent(const std::vector<UINT>& lineIds) = 0;

  // --- payments waiting on the cloud (data/pay_follow_ups.h) ---
  // Records a payment call just before it is sent: the order waits on the
  // cloud until the call is settled. Sets followUp.id.
  virtual DWORD AwaitCloudPayment(PELK_PAY_FOLLOW_UP& followUp) = 0;
  // The call's outcome is known (booked, refused, or the paid state settled):
  // the order no longer waits on it. 0 is ignored. RESULT_NOT_EXIST when the
  // row was gone already (settled by another till or follow-up): a booking
  // that settles its call in its own transaction then books nothing more.
  virtual DWORD SettleCloudPayment(UINT followUpId) = 0;
  // A booking took the call's payment (stored already, in the booking's open
  // transaction): the row goes and the booking is recorded against the call.
  // RESULT_OK also when the row was gone without a booking (freed: the order
  // may have been paid otherwise meanwhile), which freed tells; RESULT_NOT_EXIST
  // when the payment is in the books already (see PelkCloudPaymentBooked):
  // nothing is recorded and the booking books nothing more.
  virtual DWORD SettleBookedCloudPayment(UINT followUpId, const CPayment& payment, bool& freed) = 0;
  // An online order announced by its new-order notice, stored hidden in one
  // transaction with what goes with it: prepare runs first (the member, and
  // whether an order of that number is stored already: add false keeps the
  // order out and commits what prepare wrote), then the order is inserted
  // with every column and stored runs (its notification). A nonzero answer of
  // a step rolls everything back and is the result; order.id is 0 then.
  virtual DWORD StoreOnlineOrderNotice(COrder& order, const PELK_ONLINE_NOTICE_STEP& prepare,
                                       const PELK_ONLINE_NOTICE_STEP& stored) = 0;

  // --- the till's orders (the order operations' manager says more) ---
  // Fills a fresh order of the session's business, station, cashier and
  // salesperson; nothing is written. RESULT_INVALID_PARAM (order untouched)
  // while the session lacks one of them.
  virtual DWORD InitNewOrder(COrder& order) = 0;
  // Cancels an order, in a transaction of its own when useTransaction is
  // set; user is the acting user and must have an id.
  virtual DWORD CancelOrder(const CUser* user, UINT orderId, int useTransaction) = 0;
  virtual DWORD CancelOrder(const CUser* user, COrder& order, int useTransaction) = 0;
  // A payment taken for the pay view (at the till or accepted by the cloud)
  // or found late for a sale: BookPayment with amend, and the order completed
  // in the same transaction (its paid lines delivered and complete, their
  // stock counted as sold, its tables freed) when it is then paid in full.
  // Whole or nothing. The recharge and direct payments' orders are booked
  // with BookPayment alone: the cloud owns their later state.
  virtual DWORD PayOrder(COrder& order, CPayment& payment, const PELK_ORDER_AMEND& amend) = 0;
  // Completes the paid lines of a paid order and frees its tables: for an
  // order stored paid and not complete (by an older version, say).
  virtual DWORD UpdateOrderProductOnPaid(COrder& order) = 0;
  // 1 when every product of the set meal's category has count salable units,
  // else 0 with the short product (when asked for) and the last error.
  virtual int CheckMealSubStock(UINT categoryId, int count, CProduct* shortProduct) = 0;

  // The open order of the order-entry view: each change is one transaction
  // with its sums, stock and the order saved; the session owns a new order
  // and its new lines (PELK_OPEN_ORDER_SAVE, operations/order_sale.h).
  virtual DWORD SaveOpenOrder(COrder& order, PELK_OPEN_ORDER_SAVE& save) = 0;
  virtual DWORD AddOpenOrderLine(COrder& order, COrderProduct& line, PELK_OPEN_ORDER_SAVE& save,
                                 COPAttributeSelector* choices, int withMealParts) = 0;
  virtual DWORD ChangeOpenOrderLineCount(COrder& order, COrderProduct& line, int count, int& delta,
                                         PELK_OPEN_ORDER_SAVE& save) = 0;
  virtual DWORD ChangeOpenOrderLine(COrder& order, COrderProduct& line, const COrderProduct& changed,
                                    COPAttributeSelector* choices, PELK_OPEN_ORDER_SAVE& save,
                                    UINT& units) = 0;
  virtual DWORD RemoveOpenOrderLine(COrder& order, COrderProduct* line, int& removed,
                                    PELK_OPEN_ORDER_SAVE* save) = 0;
  virtual DWORD BindOpenOrderMember(COrder& order, const CCustomer& member, PELK_OPEN_ORDER_SAVE& save) = 0;

  // The orders of the pay views: recharges and direct payments, a price,
  // the member number typed, a deliveries' record.
  virtual DWORD AddPayOrder(COrder& order) = 0;
  virtual DWORD SavePayOrder(COrder& order) = 0;
  virtual DWORD ChangeOrderPrice(COrder& order, UINT price) = 0;
  virtual DWORD ChangeRechargeAmount(COrder& order, UINT fen, LPCTSTR subject) = 0;
  virtual DWORD SetOrderCustomerNumber(COrder& order, LPCTSTR number) = 0;
  virtual DWORD CancelPayOrder(UINT userId, COrder& order) = 0;
  virtual DWORD StoreOrderDelivery(CDelivery& delivery) = 0;
  virtual DWORD DropTempDelivery(UINT deliveryId) = 0;

 protected:
  IOrderBook() = default;
  ~IOrderBook() = default;
};
