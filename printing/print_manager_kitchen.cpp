// Kitchen printing: the station's kitchen printers and their bills. Each
// printer gets the order's lines of its product category; the lines are
// marked sent through the order book once the printer program printed a
// kitchen bill holding them. A bill that did not print is told to the cashier
// and leaves its lines unsent.
#include <cwchar>
#include <memory>
#include <set>
#include <vector>

#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/order_columns.h"
#include "data/records/order_product.h"
#include "data/records/print_template.h"
#include "data/records/printer.h"
#include "data/runtime_manager.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "platform/afx/collections.h"
#include "platform/ui/screen.h"
#include "printing/kitchen_lines_in_flight.h"
#include "printing/print_exit_codes.h"
#include "printing/print_handover.h"
#include "printing/print_kitchen_bill.h"
#include "printing/print_manager.h"
#include "printing/print_manager_log.h"
#include "printing/print_record_columns.h"

using pelkprint::ColumnBits;

namespace {

void CopyName(wchar_t (&target)[PELK_PRINTER_NAME_CHARS], const CString& source) {
  wcsncpy(target, source, PELK_PRINTER_NAME_CHARS - 1);
  target[PELK_PRINTER_NAME_CHARS - 1] = 0;
}

// The ids up to the first 0: a 0 ends a table of line ids, as the kitchen bill reads it.
void IdsUpToZero(const CUIntArray& ids, CUIntArray& result) {
  result.RemoveAll();
  for (INT_PTR i = 0; i < ids.GetSize() && ids[i] != 0; ++i) result.Add(ids[i]);
}

bool Holds(const CUIntArray& ids, UINT id) {
  for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    if (ids[i] == id) return true;
  return false;
}

// The ids of the cursor's lines, in cursor order; ends the cursor.
void ReadLineIds(CDataManager& data, CDBSmartQuery* query, CUIntArray& ids) {
  COrderProduct row;
  row.m_ullMask = OrderProductCol::id | OrderProductCol::opName;
  while (query != nullptr && data.GetNextOrderProduct(query, row)) ids.Add(row.id);
  if (query != nullptr) data.EndQuery(query);
}

// The station's enabled, live printers that have a category, in the data manager's order.
std::vector<tagPELKPRINTERINFO> ReadStationPrinters() {
  std::vector<tagPELKPRINTERINFO> printers;
  CDataManager* data = CDataManager::GetInstance();
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (data == nullptr || runtime == nullptr) {
    PRINT_MANAGER_LOG0('e', "CPrintManager::LoadPrinters", L"no data or runtime manager");
    return printers;
  }
  const tagFILED_DEFINE* fields = CPelkPrinter::GetFieldDefine();
  CPelkPrinter filter;
  filter.pStationId = runtime->GetStationId();
  filter.pEnable = 1;
  filter.pDelete = 0;
  filter.m_ullMask = pelkprint::AllColumnBits(fields);
  filter.m_ullWhere = ColumnBits(fields, {L"pStationId", L"pEnable", L"pDelete"});
  CDBSmartQuery* query = data->StartGetPelkPrinter(filter);
  CPelkPrinter row;
  row.m_ullMask = filter.m_ullMask;
  while (query != nullptr && data->GetNextPelkPrinter(query, row)) {
    if (row.pCategoryId == 0) continue;  // a printer without category gets no lines
    tagPELKPRINTERINFO& printer = printers.emplace_back();
    printer.id = row.id;
    printer.templateId = row.pTemplateId;
    printer.categoryId = row.pCategoryId;
    CopyName(printer.szDeviceName, row.pDeviceName);
    CopyName(printer.szCategory, row.pCategory);
  }
  if (query != nullptr) data->EndQuery(query);
  return printers;
}

}  // namespace

DWORD CPrintManager::LoadPrinters() {
  std::vector<tagPELKPRINTERINFO> printers = ReadStationPrinters();
  std::lock_guard<std::mutex> hold(m_printersLock);
  m_printers.swap(printers);
  return RESULT_OK;
}

void CPrintManager::DeletePrinters() {
  std::lock_guard<std::mutex> hold(m_printersLock);
  m_printers.clear();
}

std::vector<tagPELKPRINTERINFO> CPrintManager::GetPrinters() {
  {
    std::lock_guard<std::mutex> hold(m_printersLock);
    if (!m_printers.empty()) return m_printers;
  }
  // Read outside the lock; another thread may drop the list meanwhile, so the
  // caller gets what was read, not what the cache holds by then.
  std::vector<tagPELKPRINTERINFO> printers = ReadStationPrinters();
  std::lock_guard<std::mutex> hold(m_printersLock);
  if (m_printers.empty()) m_printers = printers;
  return printers;
}

namespace {

// A kitchen bill that did not print: its printer and why.
struct KitchenFailure {
  CString printer;
  DWORD result = RESULT_OK;
  int exitCode = pelkprint::CPrintRun::kNoExit;
};

LPCWSTR FailureReason(const KitchenFailure& failure) {
  switch (failure.result) {
    case RESULT_ALREADY_RUNNING: return L"厨房单模板未配置";
    case RESULT_FILE_ERROR: return L"打印文件写入失败";
    case RESULT_CREATE_THREAD_FAILED: return L"打印程序未能启动";
    case RESULT_OPERATION_FAILED: break;
    default: return L"打印失败";
  }
  switch (failure.exitCode) {
    case PELK_PRINTER_NOT_FOUND: return L"打印机不存在";
    case PELK_PRINTER_PRINT_FAILED: return L"打印机拒绝打印";
    case pelkprint::CPrintRun::kNoExit: return L"打印程序无响应";
    default: return L"打印程序出错";
  }
}

// The order as the cashier knows it: its number, else its id.
CString OrderName(UINT orderId) {
  COrder order;
  order.id = orderId;
  order.m_ullMask = OrderCol::oNumber;
  order.m_ullWhere = OrderCol::id;
  CDataManager* data = CDataManager::GetInstance();
  if (data != nullptr && data->GetOrder(order) == RESULT_OK && !order.oNumber.IsEmpty()) return order.oNumber;
  CString id;
  id.Format(L"%u", orderId);
  return id;
}

// What the cashier is told of the printers that did not get the order.
CString KitchenFailureText(UINT orderId, const std::vector<KitchenFailure>& failures) {
  bool oneReason = true;
  for (const KitchenFailure& failure : failures)
    oneReason = oneReason && wcscmp(FailureReason(failure), FailureReason(failures[0])) == 0;
  CString printers;
  for (const KitchenFailure& failure : failures) {
    if (!printers.IsEmpty()) printers += L"、";
    printers += failure.printer;
    if (!oneReason) printers.AppendFormat(L"（%s）", FailureReason(failure));
  }
  CString text;
  text.Format(L"送厨失败：订单%s，打印机%s", OrderName(orderId).GetString(), printers.GetString());
  if (oneReason) text.AppendFormat(L"，%s", FailureReason(failures[0]));
  return text;
}

// Tells the cashier which printers did not get the order: logged, and handed
// to the caller when it asks (pFailureText), else a floating message that
// stays until the cashier moves it away (a lost dish must not go unseen),
// shown by the screen's thread whichever thread printed (the local API's
// workers print too).
void TellKitchenFailures(UINT orderId, const std::vector<KitchenFailure>& failures, CString* pFailureText) {
  if (failures.empty()) return;
  const CString text = KitchenFailureText(orderId, failures);
  PRINT_MANAGER_LOG0('e', "CPrintManager::PrintKetchenBill", L"%s", text.GetString());
  if (pFailureText != nullptr) {
    *pFailureText = text;
    return;
  }
  CUIManager* ui = CUIManager::GetInstance();
  if (ui == nullptr) return;
  ui::RunOnScreenThread([&]() -> LRESULT {
    ui->ShowFloatMsg(text, FALSE, TRUE);
    return 0;
  });
}

// One printer's bill on its way: started, then waited for with the others.
struct KitchenJob {
  const tagPELKPRINTERINFO* printer = nullptr;
  CUIntArray ids;
  pelkprint::CPrintRun run;
  DWORD result = RESULT_OK;
};

// Starts every printer's bill of its lines (found by the callback) but those
// another send holds for that printer, waits for them all, marks every line
// that a printed bill held as sent, once, and tells the cashier of the bills
// that did not print. The first failure, or the first failed mark.
template <class FindLines>
DWORD PrintKitchenLines(CPrintManager& manager, pelkprint::CKitchenLinesInFlight& inFlight,
                        const std::vector<tagPELKPRINTERINFO>& printers, UINT orderId, LPCTSTR lpszRemark,
                        HWND hOwner, CString* pFailureText, FindLines findLines) {
  const char* const fn = "CPrintManager::PrintKetchenBill";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  // Held until the lines are marked: a send after this one finds them sent.
  pelkprint::CKitchenLinesInFlight::CHold held(inFlight);
  std::vector<std::unique_ptr<KitchenJob>> jobs;
  {
    const auto reading = held.Lock();
    for (const tagPELKPRINTERINFO& printer : printers) {
      auto job = std::make_unique<KitchenJob>();
      ReadLineIds(*data, findLines(*data, printer), job->ids);
      if (const int dropped = held.Claim(printer.id, job->ids); dropped > 0)
        __LogOutputA('i', L"CPrintManager", &manager, fn, __LINE__,
                     L"lines already on their way:printer=%u,count=%d,oid=%u", printer.id, dropped, orderId);
      if (job->ids.GetSize() == 0) continue;
      job->printer = &printer;
      jobs.push_back(std::move(job));
    }
  }
  // Every printer's program runs at once: the cashier waits for the slowest, not for their sum.
  for (const std::unique_ptr<KitchenJob>& job : jobs)
    job->result = manager.StartKitchenBill(*job->printer, job->printer->templateId, orderId, job->ids,
                                           lpszRemark, hOwner, job->run);

  DWORD result = RESULT_OK;
  std::set<UINT> sent;
  std::vector<UINT> sentOrder;
  std::vector<KitchenFailure> failures;
  for (const std::unique_ptr<KitchenJob>& each : jobs) {
    KitchenJob& job = *each;
    if (job.result == RESULT_OK) job.result = job.run.Wait();
    if (job.result != RESULT_OK) {
      __LogOutputA('e', L"CPrintManager", &manager, fn, __LINE__,
                   L"kitchen bill fail:ret=%d,exit=%d,printer=%u,device=%s,oid=%u", job.result,
                   job.run.GetExitCode(), job.printer->id, job.printer->szDeviceName, orderId);
      failures.push_back({job.printer->szDeviceName, job.result, job.run.GetExitCode()});
      if (result == RESULT_OK) result = job.result;
      continue;
    }
    for (INT_PTR i = 0; i < job.ids.GetSize(); ++i)
      if (sent.insert(job.ids[i]).second) sentOrder.push_back(job.ids[i]);
  }
  TellKitchenFailures(orderId, failures, pFailureText);

  const auto marking = held.Lock();
  IOrderBook* book = IOrderBook::Get();
  DWORD marked = RESULT_OK;
  if (!sentOrder.empty())
    marked = book != nullptr ? book->MarkKitchenLinesSent(sentOrder) : RESULT_INTERNAL_ERROR;
  if (marked != RESULT_OK) {
    __LogOutputA('e', L"CPrintManager", &manager, fn, __LINE__,
                 L"mark lines sent fail:ret=%d,count=%d,oid=%u", marked, static_cast<int>(sentOrder.size()),
                 orderId);
    if (result == RESULT_OK) result = marked;
  }
  held.Release();
  return result;
}

}  // namespace

DWORD CPrintManager::PrintKetchenBill(UINT orderId, int bUnsentOnly, LPCTSTR lpszRemark, HWND hOwner,
                                      CString* pFailureText) {
  PRINT_MANAGER_SCOPE_LOG(log, "CPrintManager::PrintKetchenBill", L"oid=%u", orderId);
  if (orderId == 0) return RESULT_INVALID_PARAM;
  const std::vector<tagPELKPRINTERINFO> printers = GetPrinters();
  if (printers.empty()) return RESULT_NOT_EXIST;
  return PrintKitchenLines(*this, m_linesInFlight, printers, orderId, lpszRemark, hOwner, pFailureText,
                           [&](CDataManager& data, const tagPELKPRINTERINFO& printer) {
                             COrderProduct line;
                             line.m_ullMask = OrderProductCol::id | OrderProductCol::opName;
                             if (bUnsentOnly) {
                               line.opIsStockout = 0;
                               line.m_ullWhere = OrderProductCol::opIsStockout;
                             }
                             return data.StartGetOrderProduct2(line, orderId, printer.categoryId);
                           });
}

DWORD CPrintManager::PrintKetchenBill(UINT orderId, const CUIntArray& lineIds, const CUIntArray* pPrinterIds,
                                      LPCTSTR lpszRemark, HWND hOwner, CString* pFailureText) {
  PRINT_MANAGER_SCOPE_LOG(log, "CPrintManager::PrintKetchenBill", L"oid=%u", orderId);
  CUIntArray ids;
  IdsUpToZero(lineIds, ids);
  if (ids.GetSize() == 0 || orderId == 0) return RESULT_INVALID_PARAM;
  std::vector<tagPELKPRINTERINFO> printers = GetPrinters();
  if (printers.empty()) return RESULT_NOT_EXIST;
  if (pPrinterIds != nullptr && pPrinterIds->GetSize() > 0)
    std::erase_if(printers,
                  [&](const tagPELKPRINTERINFO& printer) { return !Holds(*pPrinterIds, printer.id); });
  return PrintKitchenLines(*this, m_linesInFlight, printers, orderId, lpszRemark, hOwner, pFailureText,
                           [&](CDataManager& data, const tagPELKPRINTERINFO& printer) {
                             // Only lines of the named order: ids from callers may name any line.
                             COrderProduct line;
                             line.opOrderId = orderId;
                             line.m_ullMask = OrderProductCol::id | OrderProductCol::opName;
                             line.m_ullWhere = OrderProductCol::opOrderId;
                             return data.StartGetOrderProduct3(line, printer.categoryId, ids);
                           });
}

DWORD CPrintManager::StartKitchenBill(const tagPELKPRINTERINFO& printer, UINT templateId, UINT orderId,
                                      const CUIntArray& lineIds, LPCTSTR lpszRemark, HWND hOwner,
                                      pelkprint::CPrintRun& run) {
  const char* const fn = "CPrintManager::PrintKitchenBill";
  CUIntArray ids;
  IdsUpToZero(lineIds, ids);
  if (ids.GetSize() == 0) return RESULT_INVALID_PARAM;
  CPrintTemplate printTemplate;
  const DWORD read = pelkprint::ReadPrintTemplate(templateId, printTemplate);
  if (read != RESULT_OK) {
    PRINT_MANAGER_LOG('e', fn, L"kitchen template not found:ret=%d,tid=%u,printer=%u", read, templateId,
                      printer.id);
    return RESULT_ALREADY_RUNNING;
  }
  CPrintKitchenBill bill;
  pelkprint::NameOrder(bill, orderId);
  if (lpszRemark != nullptr) bill.SetRemark(lpszRemark);
  bill.SetKitchen(printer.szCategory);
  bill.SetOrderProducts(ids);
  pelkprint::ApplyPrintTemplate(bill, printTemplate, printer.szDeviceName);
  pelkprint::ApplyRuntimeHeader(bill);
  return run.Start(bill, hOwner);
}

DWORD CPrintManager::PrintKitchenBill(const tagPELKPRINTERINFO& printer, UINT templateId, UINT orderId,
                                      const CUIntArray& lineIds, LPCTSTR lpszRemark, HWND hOwner) {
  pelkprint::CPrintRun run;
  DWORD result = StartKitchenBill(printer, templateId, orderId, lineIds, lpszRemark, hOwner, run);
  if (result == RESULT_INVALID_PARAM) return result;
  if (result == RESULT_OK) result = run.Wait();
  if (result != RESULT_OK) {
    PRINT_MANAGER_LOG('e', "CPrintManager::PrintKitchenBill",
                      L"kitchen bill fail:ret=%d,exit=%d,printer=%u,device=%s,oid=%u", result,
                      run.GetExitCode(), printer.id, printer.szDeviceName, orderId);
    TellKitchenFailures(orderId, {{printer.szDeviceName, result, run.GetExitCode()}}, nullptr);
  }
  return result;
}
