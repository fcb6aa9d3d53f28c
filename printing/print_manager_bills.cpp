// The customer bill, the recharge bill and the payment summary, each with the
// current cashier's print template.
#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/records/print_template.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "printing/print_handover.h"
#include "printing/print_manager.h"
#include "printing/print_manager_log.h"
#include "printing/print_order_bill.h"
#include "printing/print_pay_summary.h"
#include "printing/print_record_columns.h"

namespace {

// Prints the customer bill, the recharge bill and the payment summary along one path: read the
// template that the current cashier's record names, fill a print object from it and from the
// runtime header, then pass the object to HandOver. PrintBill also looks the order up and sends a
// recharge order on to PrintRechargeBill, which reads a template of its own. A missing template or
// order ends in Refuse, which tells the cashier; a failed hand-over is returned without a message
// from here.
constexpr wchar_t kNoTemplate[] = L"小票打印模板未配置！";
constexpr wchar_t kNoOrder[] = L"无效的订单！";

// Why a print did not happen, for the cashier: a floating message, the
// thread's last error and a log line.
DWORD Refuse(const CPrintManager* manager, const char* fn, LPCWSTR text, DWORD detail) {
  // The underlying code in detail goes only to the log, since callers get RESULT_ALREADY_RUNNING
  // whatever the cause. __LINE__ is this line for every refusal, so fn is what tells them apart.
  __LogOutputA('e', L"CPrintManager", manager, fn, __LINE__, L"%s:ret=%d", text, detail);
  PELKSetLastError(RESULT_ALREADY_RUNNING, L"%s", text);
  PELKAutoAlert(L"%s", text);
  return RESULT_ALREADY_RUNNING;
}

// The template named by the current cashier's field (the bill or the recharge template).
DWORD ReadCashierTemplate(UINT CCashier::*field, CPrintTemplate& printTemplate) {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const CCashier* cashier = runtime != nullptr ? runtime->GetCashier() : nullptr;
  // Without a runtime manager or a logged-in cashier the template id is 0, and ReadPrintTemplate's
  // result decides what the caller does.
  return pelkprint::ReadPrintTemplate(cashier != nullptr ? cashier->*field : 0, printTemplate);
}

}  // namespace

DWORD CPrintManager::PrintBill(UINT orderId, HWND hOwner) {
  const char* const fn = "CPrintManager::PrintBill";
  PRINT_MANAGER_SCOPE_LOG(log, fn, L"oid=%u", orderId);
  CPrintTemplate printTemplate;
  DWORD result = ReadCashierTemplate(&CCashier::cPrintBillTemplateId, printTemplate);
  if (result != RESULT_OK) return Refuse(this, fn, kNoTemplate, result);

  CDataManager* data = CDataManager::GetInstance();
  COrder order;
  order.id = orderId;
  // Only the columns named in the mask are asked for: oType is needed below to name the order on
  // the bill.
  order.m_ullMask = OrderCol::id | OrderCol::oType;
  order.m_ullWhere = OrderCol::id;
  result = data != nullptr ? data->GetOrder(order) : RESULT_INTERNAL_ERROR;
  if (result != RESULT_OK) return Refuse(this, fn, kNoOrder, result);
  // Handed on before a bill is built, so the template read above is dropped and the recharge
  // template is used instead.
  if (order.IsRecharge()) return PrintRechargeBill(orderId, hOwner);

  CPrintOrderBill bill;
  pelkprint::NameOrder(bill, orderId, order.oType);
  pelkprint::ApplyPrintTemplate(bill, printTemplate);
  pelkprint::ApplyRuntimeHeader(bill);
  return pelkprint::HandOver(bill, hOwner);
}

DWORD CPrintManager::PrintRechargeBill(UINT orderId, HWND hOwner) {
  const char* const fn = "CPrintManager::PrintRechargeBill";
  PRINT_MANAGER_SCOPE_LOG(log, fn, L"oid=%u", orderId);
  CPrintTemplate printTemplate;
  const DWORD result = ReadCashierTemplate(&CCashier::cRechargeBillTemplateId, printTemplate);
  if (result != RESULT_OK) return Refuse(this, fn, kNoTemplate, result);
  CPrintOrderBill bill;
  pelkprint::NameOrder(bill, orderId);
  pelkprint::ApplyPrintTemplate(bill, printTemplate);
  pelkprint::ApplyRuntimeHeader(bill);
  return pelkprint::HandOver(bill, hOwner);
}

DWORD CPrintManager::PrintPaySummary(LONGLONG from, LONGLONG to, HWND hOwner) {
  const char* const fn = "CPrintManager::PrintPaySummary";
  PRINT_MANAGER_SCOPE_LOG(log, fn, L"from=%I64d,to=%I64d", from, to);
  CPrintTemplate printTemplate;
  const DWORD result = ReadCashierTemplate(&CCashier::cPrintBillTemplateId, printTemplate);
  if (result != RESULT_OK) return Refuse(this, fn, kNoTemplate, result);
  CPrintPaymentSummary summary;
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  // Without a business record the account is not set and the summary is printed all the same.
  if (const CBusiness* business = runtime != nullptr ? runtime->GetBusiness() : nullptr)
    summary.SetBusinessAccount(business->bUsername);
  // Has to come before SetTemplate, so that the default layout is the one that stays.
  pelkprint::ApplyPrintTemplate(summary, printTemplate);
  // The summary draws its own layout; the template gives only the settings.
  summary.SetTemplate(gszPrintPaySummaryDefaultTemplate);
  pelkprint::ApplyRuntimeHeader(summary);
  summary.SetSummaryDate(from, to);
  return pelkprint::HandOver(summary, hOwner);
}
