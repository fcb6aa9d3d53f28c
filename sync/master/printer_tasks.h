// Printers of the business and their print templates: the paged printer
// list from the cloud, and a printer's name and device name sent back. The
// base holds the station, the printer, the columns to send, and the
// conversion between the cloud's printer JSON and the local records.
#pragma once

#include "data/records/print_template.h"
#include "data/records/printer.h"
#include "data/records/station.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"

// What a printer task keeps in its row: the station whose printers are
// listed, the printer to send and the columns of it to send (kPr* bits).
struct tagPRINTER_TASK_PARAMS {
  UINT sid = 0;
  UINT pid = 0;
  ULONGLONG fset = 0;
};
#define PELK_PRINTER_TASK_PARAMS(PARAM) PARAM(sid, PARAM_KEPT) PARAM(pid, PARAM_KEPT) PARAM(fset, PARAM_KEPT)

// Base of the printer calls; keeps sid, pid and fset in its row. Its readers add
// or update a printer (by GUID) with its print template.
class CPrinterTask : public TSyncTaskKind<CPrinterTask, CSyncTask> {
  DECLARE_SYNC_TASK(CPrinterTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"ListPrinter", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CPrinterTask() = default;
  CPrinterTask(UINT bid, UINT uid, UINT sid);
  CPrinterTask(UINT bid, UINT uid, UINT pid, ULONGLONG fset);

  DECLARE_TASK_PARAMS()

  // Stores one printer object (a Json::Value) with its template.
  DWORD ParserUpdatePrinter(const void* object);
  // Stores the template object into record (a fresh one); its id is set when stored.
  DWORD ParserUpdatePrintTemplate(CPrintTemplate& record, const void* object);
  // The printer/set body into body (a Json::Value).
  DWORD MakePrinterContent(void* body);

 protected:
  DWORD SetPrinterByGuid(CTransferProtocol* p);
  DWORD ParserSetPrinterResponse(CTransferProtocol* p);

  DWORD OnStartDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;

  tagPRINTER_TASK_PARAMS m_params;
  CStation m_station;
  CPelkPrinter m_printer;
};

// Asks the cloud's printers page by page (of one station when sid is set) and
// adds or updates each with its template. A failed page leaves the printers
// stored before it and the printer mark where it was.
class CListPrinterTask : public TSyncListTask<CListPrinterTask, CPrinterTask> {
  DECLARE_SYNC_TASK(CListPrinterTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"ListPrinter", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListPrinterTask() = default;

 protected:
  DWORD OnDownload(CTransferProtocol* p) override;
};

// Sends the printer's GUID with the name and device name that fset marks;
// stores nothing locally. Without a printer id or GUID it fails with 5 before
// any call.
class CSetPrinterTask : public TSyncTaskKind<CSetPrinterTask, CPrinterTask> {
  DECLARE_SYNC_TASK(CSetPrinterTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"SetPrinter", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CSetPrinterTask() = default;

 protected:
  // A cloud call: no local file to open.
  DWORD OnStartUpload(CTransferProtocol*) override { return 0; }
  DWORD OnUpload(CTransferProtocol* p) override;
};
