// The print-type registry's rows. The order list ("OrderList"), order detail
// sheet ("OrderDetail"), package bill ("OrderPackageBill") and notification
// list ("NotifyList") join this table with their classes. The product and
// stock-allocation lists have no type name on purpose: their print files are
// never loaded.
#include "printing/print_manager_types.h"

#include "printing/print_kitchen_bill.h"
#include "printing/print_notify_list.h"
#include "printing/print_order_bill.h"
#include "printing/print_order_list.h"
#include "printing/print_pay_summary.h"

std::span<const PELK_PRINT_TYPE> PelkPrintTypes() {
  static const PELK_PRINT_TYPE kTypes[] = {
      {L"OrderBill", RUNTIME_CLASS(CPrintOrderBill)},
      {L"KitchenBill", RUNTIME_CLASS(CPrintKitchenBill)},
      {L"PaySummary", RUNTIME_CLASS(CPrintPaymentSummary)},
      {L"OrderList", RUNTIME_CLASS(CPrintOrderList)},
      {L"NotifyList", RUNTIME_CLASS(CPrintNotifyList)},
  };
  return kTypes;
}
