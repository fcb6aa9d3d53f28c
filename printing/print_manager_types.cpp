// The print-type registry's rows. The product, station and stock-allocation
// lists have no print type on purpose: their print files are never loaded.
#include "printing/print_manager_types.h"

#include "printing/print_kitchen_bill.h"
#include "printing/print_notify_list.h"
#include "printing/print_order_bill.h"
#include "printing/print_order_detail.h"
#include "printing/print_order_list.h"
#include "printing/print_package_bill.h"
#include "printing/print_pay_summary.h"

std::span<const PELK_PRINT_TYPE> PelkPrintTypes() {
  static const PELK_PRINT_TYPE kTypes[] = {
      {L"OrderBill", RUNTIME_CLASS(CPrintOrderBill)},
      {L"KitchenBill", RUNTIME_CLASS(CPrintKitchenBill)},
      {L"PaySummary", RUNTIME_CLASS(CPrintPaymentSummary)},
      {L"OrderDetail", RUNTIME_CLASS(CPrintOrderDetail)},
      {L"OrderPackageBill", RUNTIME_CLASS(CPrintPackageBill)},
      {L"OrderList", RUNTIME_CLASS(CPrintOrderList)},
      {L"NotifyList", RUNTIME_CLASS(CPrintNotifyList)},
  };
  return kTypes;
}
