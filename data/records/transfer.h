// A row of pelkTransfer.
#pragma once

#include "data/record_filter.h"
#include "data/records/transfer_columns.h"
#include "database/field_define.h"
#include "platform/afx/object.h"
#include "platform/win/cstring.h"

// 0: stored as "WAIT" and started later from the row; 1: kept in memory,
// stored as "TRANSFER", started first, and the only kind a caller can wait for.
enum E_FILE_PRIORITY { FILE_PRIORITY_NORMAL = 0, FILE_PRIORITY_HIGH = 1 };

// Created by class name when the transfer manager brings a stored task back;
// derived tasks are destroyed through a CTransfer pointer.
class CTransfer : public CObject, public CRecordFilter {
  DECLARE_DYNCREATE(CTransfer)

 public:
  CTransfer();
  static const tagFILED_DEFINE* GetFieldDefine();

  void CreateFileGuid();
  void SetPriority(E_FILE_PRIORITY priority) { ftPriority = static_cast<UINT>(priority); }
  // The display text of ftStatus (codes compared ignoring case).
  LPCTSTR GetStatusDisplay(CString& text) const;

  UINT id = 0;
  UINT ftBusinessId = 0;
  UINT ftUserId = 0;
  UINT ftRetry = 0;
  int ftIsSend = 0;
  CString ftKind;
  CString ftGuid;
  CString ftStatus = L"WAIT";
  CString ftError;
  UINT ftPriority = 0;
  CString ftProtocol;
  CString ftUrl;
  CString ftUser;
  CString ftPwd;
  CString ftMime;
  CString ftFileName;
  CString ftLocalFileName;
  CString ftLocalFolder;
  LONGLONG ftFileSize = 0;
  LONGLONG ftCurrentSize = 0;
  CString ftTaskData;
  UINT ftReqKind = 0;
  UINT ftNotifyEvent = 0;
  LONGLONG ftNotifyData1 = 0;
  LONGLONG ftNotifyData2 = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
