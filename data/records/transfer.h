// A row of pelkTransfer.
#pragma once

#include "data/record_filter.h"
#include "database/field_define.h"
#include "platform/afx/object.h"
#include "platform/win/cstring.h"

// 0: stored as "WAIT" and started later from the row; 1: kept in memory,
// stored as "TRANSFER", started first, and the only kind a caller can wait for.
enum E_FILE_PRIORITY { FILE_PRIORITY_NORMAL = 0, FILE_PRIORITY_HIGH = 1 };

// Column bits of a transfer's masks, in column order.
enum : ULONGLONG {
  FT_COL_ID = 1ull << 0,
  FT_COL_BUSINESS_ID = 1ull << 1,
  FT_COL_USER_ID = 1ull << 2,
  FT_COL_RETRY = 1ull << 3,
  FT_COL_IS_SEND = 1ull << 4,
  FT_COL_KIND = 1ull << 5,
  FT_COL_GUID = 1ull << 6,
  FT_COL_STATUS = 1ull << 7,
  FT_COL_ERROR = 1ull << 8,
  FT_COL_PRIORITY = 1ull << 9,
  FT_COL_PROTOCOL = 1ull << 10,
  FT_COL_URL = 1ull << 11,
  FT_COL_USER = 1ull << 12,
  FT_COL_PWD = 1ull << 13,
  FT_COL_MIME = 1ull << 14,
  FT_COL_FILE_NAME = 1ull << 15,
  FT_COL_LOCAL_FILE_NAME = 1ull << 16,
  FT_COL_LOCAL_FOLDER = 1ull << 17,
  FT_COL_FILE_SIZE = 1ull << 18,
  FT_COL_CURRENT_SIZE = 1ull << 19,
  FT_COL_TASK_DATA = 1ull << 20,
  FT_COL_REQ_KIND = 1ull << 21,
  FT_COL_NOTIFY_EVENT = 1ull << 22,
  FT_COL_NOTIFY_DATA1 = 1ull << 23,
  FT_COL_NOTIFY_DATA2 = 1ull << 24,
  FT_COL_CREATED_AT = 1ull << 25,
  FT_COL_UPDATED_AT = 1ull << 26,
  FT_COL_ALL = (1ull << 27) - 1,
};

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
