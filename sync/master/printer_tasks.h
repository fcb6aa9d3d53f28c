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

class CListPrinterTask : public TSyncTaskKind<CListPrinterTask, CPrinterTask> {
  DECLARE_SYNC_TASK(CListPrinterTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"ListPrinter", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CListPrinterTask() = default;

  void Init() override;

 protected:
  DWORD OnDownload(CTransferProtocol* p) override;

 private:
  CPageList m_list;
};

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
