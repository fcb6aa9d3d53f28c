// A chat message looked up by its GUID, so a message received twice is stored once.
#include "data/data_manager.h"
#include "database/escape.h"
#include "foundation/framework/result_codes.h"

DWORD CDataManager::IsChatMessageExist(LPCTSTR guid) {
  CString escaped;
  if (!QVEscapeString(guid, escaped)) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"SELECT count(*) FROM pelkChatMessage WHERE mguid = '%s'", escaped.GetString());
  return CountExists(sql, "CDataManager::IsChatMessageExist");
}
