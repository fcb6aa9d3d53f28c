#include "sync/calls/file_tasks.h"

#include <json/value.h>

#include <cstring>

#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/image_reply.h"
#include "sync/calls/sync_log.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CGetFileTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CGetBusinessLogoTask, CGetFileTask)

namespace {

constexpr wchar_t kClass[] = L"CGetFileTask";
constexpr wchar_t kLogoClass[] = L"CGetBusinessLogoTask";

}  // namespace

CGetFileTask::CGetFileTask(UINT bid, LPCWSTR url, LPCWSTR localFolder, LPCWSTR localFileName) {
  ftBusinessId = bid;
  ftUrl = url ? url : L"";
  ftLocalFolder = localFolder ? localFolder : L"";
  ftLocalFileName = localFileName ? localFileName : L"";
}

DWORD CGetFileTask::OnStartDownload(CTransferProtocol* p) {
  LPCSTR fn = "CGetFileTask::OnStartDownload";
  SYNC_LOG('d', kClass, fn, L"[%u]prot=%p,bid=%u", id, static_cast<void*>(p), ftBusinessId);
  SYNC_LOG('d', kClass, fn, L"download file to local folder=%s", ftLocalFolder.GetString());
  SYNC_LOG('d', kClass, fn, L"[%u]success get download url=%s", id, PelkMaskSecrets(ftUrl).GetString());
  if (!PelkIsWebAddress(ftUrl)) {
    SYNC_LOG('e', kClass, fn, L"[%u]download url is not http:url=%s", id, PelkMaskSecrets(ftUrl).GetString());
    ftError.Format(L"(%u)invalid download url", static_cast<UINT>(RESULT_INVALID_PARAM));
    return RESULT_INVALID_PARAM;
  }
  p->SetUseSSL(0);
  p->SetUrl(ftUrl);  // an "https" address sets it again
  // What arrives goes to the file and, up to the buffer's size, to the buffer for the check.
  std::memset(ResponseBuffer(), 0, 4);
  p->SetInBuf(ResponseBuffer(), kBufferSize);
  return CSyncTask::OnStartDownload(p);
}

DWORD CGetFileTask::OnDownload(CTransferProtocol* p) {
  SYNC_LOG('d', kClass, "CGetFileTask::OnDownload", L"[%u]", id);
  DWORD ret = p->StartDownload();
  if (ret != RESULT_OK) {
    SetTransportError(p);
    return ret;
  }
  return ParserResponse(p);
}

void CGetFileTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CGetFileTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CSyncTask::OnEndDownload(p, result);
}

void CGetFileTask::OnEndTransfer(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CGetFileTask::OnEndTransfer", L"[%u]lResult=%d,local file=%s", id, result,
           m_csLocalFile.GetString());
  CSyncTask::OnEndTransfer(p, result);
}

DWORD CGetFileTask::ParserResponse(CTransferProtocol* p) {
  Json::Value root;
  DWORD ret = CSyncTask::ParserResponse(p, root);
  if (ret != RESULT_OK && GetErrorCode() != 0)
    SYNC_DISPLAY('e', "CGetFileTask::ParserResponse", L"商品图片下载失败:%s", ftError.GetString());
  return ret;
}

CGetBusinessLogoTask::CGetBusinessLogoTask(UINT bid) { ftBusinessId = bid; }

DWORD CGetBusinessLogoTask::OnStartDownload(CTransferProtocol* p) {
  CFileManager* files = CFileManager::GetInstance();
  if (!files) return RESULT_INTERNAL_ERROR;
  // The logo folder of the business, whatever folder the row held; a stored
  // name stays inside it.
  files->GetLogoFolderPath(ftBusinessId, ftLocalFolder);
  ftLocalFileName = PelkSafeFileName(ftLocalFileName);
  m_csLocalFile.Empty();
  return CGetFileTask::OnStartDownload(p);
}

void CGetBusinessLogoTask::OnEndTransfer(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kLogoClass, "CGetBusinessLogoTask::OnEndTransfer", L"[%u]lResult=%d", id, result);
  CGetFileTask::OnEndTransfer(p, result);
}

DWORD CGetBusinessLogoTask::ParserResponse(CTransferProtocol* p) {
  return PelkCheckImageReply(*this, ResponseBuffer(), p->GetInDataSize(), kLogoClass,
                             "CGetBusinessLogoTask::ParserResponse", L"LOGO下载失败:%s");
}
