// Stored transfer task: run-time class, GUID and status names.
#include "data/records/transfer.h"

#include "data/records/record_time.h"
#include "foundation/helpers/number_helpers.h"

// Creation by class name runs the default constructor, so the class must keep one.
IMPLEMENT_DYNCREATE(CTransfer, CObject)

CTransfer::CTransfer() { created_at = updated_at = PelkRecordNow(); }

void CTransfer::CreateFileGuid() { PELKCreateGuid(ftGuid); }

LPCTSTR CTransfer::GetStatusDisplay(CString& text) const {
  static const struct {
    LPCTSTR code;
    LPCTSTR display;
  } kStatus[] = {
      {L"WAIT", L"等待"}, {L"TRANSFER", L"传输中"},     {L"DONE", L"完成"},
      {L"FAIL", L"失败"}, {L"CREDENTIAL", L"认证异常"},
  };
  // Stays as the answer when ftStatus matches no code in the table, including an empty one.
  text = L"未知";
  for (const auto& status : kStatus) {
    if (ftStatus.CompareNoCase(status.code) == 0) {
      text = status.display;
      break;
    }
  }
  // Points into the caller's string, so it is valid only while that string lives unchanged.
  return text.GetString();
}
