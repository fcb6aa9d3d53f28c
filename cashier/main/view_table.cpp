/*
 * Maps each view type to its dialog template, its runtime class and the command that opens it. Two
 * arrays run in parallel and are indexed by type minus one, so the rows of both must stay in the
 * numeric order of the types. The window's CreateView reads the class from here when a view is
 * first needed, and the command lookups translate in both directions. The view table can be
 * changed at run time, while the commands are constant.
 */
#include "cashier/main/view_table.h"

#include "cashier/member/dlg_customer_main.h"
#include "cashier/notify/dlg_notify_main.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/paydlg/dlg_pay_main.h"
#include "cashier/products/dlg_product_main.h"
#include "cashier/room/dlg_room_main.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/summary/dlg_summary_main.h"
#include "cashier/syncview/dlg_sync_main.h"

namespace ids = cashier::skin_ids::main_window;

// A row without a class is a view not built into this till.
VIEW_ENTRY ViewTable[VIEW_COUNT] = {
    {VIEW_ORDER, 113, RUNTIME_CLASS(CDlgOrderMain)},
    {VIEW_PAY, 160, RUNTIME_CLASS(CDlgOrderPay)},
    {VIEW_ROOM, 178, RUNTIME_CLASS(CDlgRoomMain)},
    {VIEW_ORDER_LIST, 130, RUNTIME_CLASS(CDlgOrderManager)},
    {VIEW_CUSTOMER, 131, RUNTIME_CLASS(CDlgCustomerMain)},
    {VIEW_PAY_MAIN, 155, RUNTIME_CLASS(CDlgPayMain)},
    {VIEW_NOTIFY, 205, RUNTIME_CLASS(CDlgNotifyMain)},
    {VIEW_PRODUCT, 170, RUNTIME_CLASS(CDlgProductMain)},
    {VIEW_SUMMARY, 155, RUNTIME_CLASS(CDlgSummaryMain)},
    {VIEW_SYNC, 154, RUNTIME_CLASS(CDlgSyncMain)},
};

namespace {

// The command of each type, row t-1 for type t; the pay view has none.
constexpr UINT kViewCommands[VIEW_COUNT] = {
    ids::kCmdViewOrder,    0,
    ids::kCmdViewRoom,     ids::kCmdViewOrderList,
    ids::kCmdViewCustomer, ids::kCmdViewPay,
    ids::kCmdViewNotify,   ids::kCmdViewProduct,
    ids::kCmdViewSummary,  ids::kCmdViewSync,
};

}  // namespace

VIEW_ENTRY* FindViewEntry(int nViewType) {
  return nViewType >= 1 && nViewType <= VIEW_COUNT ? &ViewTable[nViewType - 1] : nullptr;
}

// A result of 0 means either an unknown type or a view without a command.
UINT ViewCommandOf(int nViewType) {
  return nViewType >= 1 && nViewType <= VIEW_COUNT ? kViewCommands[nViewType - 1] : 0;
}

int ViewTypeOfCommand(UINT nCommand) {
  // The pay view's row holds 0, so without this test command 0 would be taken for type 2.
  if (nCommand == 0) return 0;
  for (int t = 1; t <= VIEW_COUNT; ++t)
    if (kViewCommands[t - 1] == nCommand) return t;
  return 0;
}

// Returns the class that was replaced, so a caller can put it back; null means an unknown type or
// a row that had no class. A view already made is not affected, since the class is read only on
// creation.
CRuntimeClass* SetViewClass(int nViewType, CRuntimeClass* pClass) {
  VIEW_ENTRY* entry = FindViewEntry(nViewType);
  if (entry == nullptr) return nullptr;
  CRuntimeClass* previous = entry->pClass;
  entry->pClass = pClass;
  return previous;
}
