// The bulk changes the transfer manager makes to the stored tasks.
#include "data/data_log.h"
#include "data/data_manager.h"

DWORD CDataManager::SetCredentialTransferToWait() {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::SetCredentialTransferToWait", L"");
  CString sql;
  sql.Format(L"UPDATE pelkTransfer SET ftStatus='%s' WHERE ftStatus='%s' ", L"WAIT", L"CREDENTIAL");
  return RunStatement(sql, kMayChangeNone, "CDataManager::SetCredentialTransferToWait", kNoSqlLog);
}
