// CPrintManager: the print service. On the cashier's side it turns a request
// (the bill of an order, order lines for the kitchen, the payment summary of a
// time range) into a print object filled from the cashier's print template,
// writes it into a temporary print file and starts the printer program on it.
// In the printer program it turns a print file back into a print object of the
// registered class.
//
// It runs on the caller's thread: the cashier's UI thread for bills, workers
// of the order view and of the local HTTP API server for kitchen bills (which
// wait for the printer program). Only the cached kitchen-printer list and the
// kitchen lines on their way are shared, under locks.
#pragma once

#include <mutex>
#include <vector>

#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"
#include "printing/kitchen_lines_in_flight.h"

class CPrintObject;
class CPrintTemplate;
class CUIntArray;
namespace pelkprint {
class CPrintRun;
}

// Characters kept of a kitchen printer's device and category names, with the terminating zero.
constexpr int PELK_PRINTER_NAME_CHARS = 64;

// A kitchen printer of the station: a pelkPrinter row with a category.
struct tagPELKPRINTERINFO {
  UINT id = 0;                                         // pelkPrinter row id
  UINT templateId = 0;                                 // pTemplateId: the template of its kitchen bills
  UINT categoryId = 0;                                 // pCategoryId: lines of this product category go to it
  wchar_t szDeviceName[PELK_PRINTER_NAME_CHARS] = {};  // pDeviceName: the printer, at most 63 characters
  wchar_t szCategory[PELK_PRINTER_NAME_CHARS] = {};    // pCategory: printed as the kitchen name
};

class CPrintManager : public CManager {
  DECLARE_DYNCREATE(CPrintManager)

 public:
  CPrintManager();
  ~CPrintManager() override;

  static CPrintManager* GetInstance();

  // Fills the print-type registry, removes print files older than a day from
  // the temporary folder, then CManager::Initialize's result.
  DWORD Initialize() override;
  // CManager::Cleanup, then DeletePrinters.
  void Cleanup() override;

  // A new print object of the class the file's type names, owned by the
  // caller; null (logged) for a file that cannot be read, text that is not a
  // print file, an unregistered type or a failed load.
  CPrintObject* LoadFile(LPCTSTR lpszPath);
  CPrintObject* LoadXml(const char* lpszUtf8);
  CPrintObject* LoadXml(LPCWSTR lpszXml);

  // Replaces the cached list with the station's enabled, live printers that
  // have a category; always RESULT_OK.
  DWORD LoadPrinters();
  // Empties the cached list; the next kitchen print loads it again.
  void DeletePrinters();
  // A copy of the cached list, loaded first when empty.
  std::vector<tagPELKPRINTERINFO> GetPrinters();

  // The customer bill of an order with the cashier's bill template (a recharge
  // order with the recharge template). RESULT_OK, RESULT_ALREADY_RUNNING for a
  // missing template or order (last error and floating message set), or the
  // hand-over's failure (RESULT_FILE_ERROR, RESULT_CREATE_THREAD_FAILED).
  DWORD PrintBill(UINT orderId, HWND hOwner);
  DWORD PrintRechargeBill(UINT orderId, HWND hOwner);

  // Sends the order's lines to every kitchen printer of their category (with
  // bUnsentOnly only lines not yet sent), waits for the printer program of
  // each, and marks the lines of the printed bills as sent. Lines that another
  // send is printing on a printer right now are left to it. A bill that did
  // not print is logged and told to the cashier (the text naming the order and
  // the printers goes to pFailureText when given, else it is shown as a
  // floating message) and leaves its lines as they were. RESULT_OK,
  // RESULT_INVALID_PARAM for order id 0, RESULT_NOT_EXIST without kitchen
  // printers, or the first failure of a printer once every printer was tried
  // (RESULT_ALREADY_RUNNING for a missing template, RESULT_OPERATION_FAILED
  // when the printer program did not print).
  DWORD PrintKetchenBill(UINT orderId, int bUnsentOnly, LPCTSTR lpszRemark, HWND hOwner,
                         CString* pFailureText = nullptr);
  // The same for the given lines of the order (the ids up to the first 0;
  // ids of other orders are ignored), on the printers whose row ids
  // pPrinterIds holds (null or empty: all). RESULT_INVALID_PARAM without line ids.
  DWORD PrintKetchenBill(UINT orderId, const CUIntArray& lineIds, const CUIntArray* pPrinterIds,
                         LPCTSTR lpszRemark, HWND hOwner, CString* pFailureText = nullptr);
  // One kitchen bill of the lines on the printer, waited for and, when it did
  // not print, told to the cashier. RESULT_OK, RESULT_INVALID_PARAM without
  // line ids, RESULT_ALREADY_RUNNING when the template is missing, the
  // hand-over's failure, or RESULT_OPERATION_FAILED when the printer program
  // did not print. Marks nothing.
  DWORD PrintKitchenBill(const tagPELKPRINTERINFO& printer, UINT templateId, UINT orderId,
                         const CUIntArray& lineIds, LPCTSTR lpszRemark, HWND hOwner);
  // The bill handed over without waiting: the run waits for it. The same
  // results but the printer program's.
  DWORD StartKitchenBill(const tagPELKPRINTERINFO& printer, UINT templateId, UINT orderId,
                         const CUIntArray& lineIds, LPCTSTR lpszRemark, HWND hOwner,
                         pelkprint::CPrintRun& run);

  // The payment summary of the time range (64-bit seconds) with the cashier's
  // bill template's settings. RESULT_OK, RESULT_ALREADY_RUNNING without a
  // template, or the hand-over's failure.
  DWORD PrintPaySummary(LONGLONG from, LONGLONG to, HWND hOwner);

 private:
  std::mutex m_printersLock;
  std::vector<tagPELKPRINTERINFO> m_printers;
  pelkprint::CKitchenLinesInFlight m_linesInFlight;
};
