/*
 * Fetches the record of a business from the cloud, stores it with its account user in the local
 * tables and downloads the logo when its file is missing. OnDownload makes the request and
 * ParserResponse turns the reply into m_business, adds or updates the row, then calls
 * StoreBusinessUser and, if needed, GetLogo. m_business carries the data through these steps, so
 * their order matters. The logo is a second download over the same protocol object and reuses
 * ftUrl, so the first reply must be parsed before it starts. A failed logo is logged but leaves
 * the task's result alone.
 */
#include "sync/master/business_tasks.h"

#include <json/reader.h>
#include <json/value.h>

#include <cstring>
#include <cwchar>
#include <memory>

#include "data/data_manager.h"
#include "data/records/user.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/files.h"
#include "platform/win/tchar.h"
#include "sync/calls/sync_log.h"
#include "sync/master/master_columns.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

using namespace pelkmaster;

IMPLEMENT_SYNC_TASK(CGetBusinessTask, CSyncTask)

namespace {

constexpr wchar_t kClass[] = L"CGetBusinessTask";

// A logo is fetched over the web only: no local files, no other protocols.
bool IsWebAddress(const CString& url) {
  return _wcsnicmp(url, L"http://", 7) == 0 || _wcsnicmp(url, L"https://", 8) == 0;
}

bool IsRegularFile(const CString& path) {
  // A missing path and a folder both count as no file.
  DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

CGetBusinessTask::CGetBusinessTask(UINT bid, UINT uid) : TSyncTaskKind(bid, uid) { m_business.id = bid; }

DWORD CGetBusinessTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', kClass, "CGetBusinessTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id, static_cast<void*>(p),
           ftBusinessId);
  return RESULT_OK;
}

void CGetBusinessTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CGetBusinessTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CSyncTask::OnEndDownload(p, result);
}

DWORD CGetBusinessTask::OnDownload(CTransferProtocol* p) {
  SYNC_DISPLAY('i', "CGetBusinessTask::OnDownload", L"更新商家信息...");
  DWORD ret = CallUrl(&ICloudEndpoint::GetQueryBusinessUrl, ftUrl);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CGetBusinessTask::OnDownload",
             L"[%u]generate query business url failed:ret=%d,m_bid=%u", id, ret, ftBusinessId);
    ftError.Format(L"(%u)generate query business url failed", ret);
    return ret;
  }
  // The URL is logged through PelkMaskSecrets, here and in the failure branch below; a new log
  // line with ftUrl should do the same.
  SYNC_LOG('d', kClass, "CGetBusinessTask::OnDownload", L"[%u]success generate query business url=%s", id,
           PelkMaskSecrets(ftUrl).GetString());
  PrepareResponse(p);
  p->SetUseSSL(1);
  ret = p->DoHttpGet(ftUrl, nullptr, 0);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, "CGetBusinessTask::OnDownload", L"[%u]http get fail:ret=%u,url=%s", id, ret,
             PelkMaskSecrets(ftUrl).GetString());
    SetTransportError(p);
    return ret;
  }
  ret = ParserResponse(p);
  SYNC_DISPLAY('i', "CGetBusinessTask::OnDownload", L"商家信息更新完成。");
  return ret;
}

// The value returned is that of storing the business row. Failures with the user or the logo are
// logged and do not change it.
DWORD CGetBusinessTask::ParserResponse(CTransferProtocol* p) {
  Json::Value root;
  DWORD ret = CSyncTask::ParserResponse(p, root);
  if (ret != RESULT_OK) return ret;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;

  // The mask starts empty and each call below adds its column when it takes a value, so an update
  // writes what the reply contained and leaves the other columns as they are.
  m_business.m_ullMask = 0;
  JsonGetUintSetMask(root, "uid", m_business.rbid, m_business.m_ullMask, BusinessCol::rbid);
  JsonGetStringSetMask(root, "username", m_business.bUsername, CP_UTF8, FALSE, m_business.m_ullMask,
                       BusinessCol::bUsername);
  JsonGetStringSetMask(root, "firstName", m_business.bName, CP_UTF8, FALSE, m_business.m_ullMask,
                       BusinessCol::bName);
  JsonGetStringSetMask(root, "guid", m_business.bGuid, CP_UTF8, FALSE, m_business.m_ullMask,
                       BusinessCol::bGuid);
  JsonGetStringSetMask(root, "logo", m_business.bLogoUrl, CP_UTF8, FALSE, m_business.m_ullMask,
                       BusinessCol::bLogoUrl);

  CBusiness stored;
  stored.id = ftBusinessId;
  stored.m_ullMask = BusinessCol::rbid | BusinessCol::bUsername | BusinessCol::bLogoUrl | BusinessCol::bLogo;
  stored.m_ullWhere = BusinessCol::id;
  ret = data->GetBusiness(stored);
  if (ret == RESULT_NOT_EXIST) {
    // A new row gets all columns except id, also those the reply did not mention, with the values
    // m_business holds for them.
    m_business.m_ullMask = BusinessCol::kAll & ~BusinessCol::id;
    if ((ret = data->AddBusiness(m_business)) != RESULT_OK)
      SYNC_LOG('e', kClass, "CGetBusinessTask::ParserResponse", L"[%d]add business fail:ret=%d,bid=%u", id,
               ret, ftBusinessId);
  } else if (ret == RESULT_OK) {
    // The reply brings a logo address but no logo file name, so the stored name is carried over
    // for GetLogoPath below. Its mask bit stays clear, so the update does not write it.
    m_business.bLogo = stored.bLogo;
    m_business.id = ftBusinessId;
    m_business.m_ullWhere = BusinessCol::id;
    // With an empty mask there is nothing to write; SetBusiness is skipped and ret stays
    // RESULT_OK.
    if (m_business.m_ullMask && (ret = data->SetBusiness(m_business)) != RESULT_OK)
      SYNC_LOG('e', kClass, "CGetBusinessTask::ParserResponse", L"[%d]set business fail:ret=%d,bid=%u", id,
               ret, ftBusinessId);
  } else {
    SYNC_LOG('e', kClass, "CGetBusinessTask::ParserResponse", L"[%d]get business fail:ret=%d,bid=%u", id, ret,
             ftBusinessId);
    return ret;
  }

  StoreBusinessUser();

  CFileManager* files = CFileManager::GetInstance();
  if (!m_business.bLogoUrl.IsEmpty() && files) {
    CString path;
    files->GetLogoPath(m_business.id, m_business.bLogo, path);
    // With no logo name yet the path names the folder, which is no logo file.
    if (!IsRegularFile(path)) {
      // The logo has a result variable of its own, so ret still holds the outcome for the business
      // row.
      DWORD logo = GetLogo(p);
      if (logo != RESULT_OK)
        SYNC_LOG('e', kClass, "CGetBusinessTask::ParserResponse", L"[%d]get business logo fail:ret=%d,url=%s",
                 id, logo, PelkMaskSecrets(m_business.bLogoUrl).GetString());
      ResetDownloadFile(p);
    }
  }
  return ret;
}

// Looks the account user up by business id and username, then adds it or refreshes its guid. It
// relies on ParserResponse having checked that there is a data manager, and on m_business already
// holding the reply.
void CGetBusinessTask::StoreBusinessUser() {
  CDataManager* data = CDataManager::GetInstance();
  CUser user;
  user.uBusinessId = m_business.id;
  user.uUsername = m_business.bUsername;
  user.m_ullMask = UserCol::id;
  user.m_ullWhere = UserCol::uBusinessId | UserCol::uUsername;
  DWORD ret = data->GetUser(user);
  if (ret == RESULT_NOT_EXIST) {
    user.uGuid = m_business.bGuid;
    user.m_ullMask = UserCol::uBusinessId | UserCol::uUsername | UserCol::uGuid;
    if ((ret = data->AddUser(user)) != RESULT_OK)
      SYNC_LOG('e', kClass, "CGetBusinessTask::ParserResponse", L"add business user fail:ret=%d,bid=%u", ret,
               m_business.id);
  } else if (ret == RESULT_OK) {
    user.uGuid = m_business.bGuid;
    // The lookup read the id, which now serves as the condition, and the guid is the one column
    // written.
    user.m_ullMask = UserCol::uGuid;
    user.m_ullWhere = UserCol::id;
    if ((ret = data->SetUser(user)) != RESULT_OK)
      SYNC_LOG('e', kClass, "CGetBusinessTask::ParserResponse", L"update business user fail:ret=%d,bid=%u",
               ret, m_business.id);
  }
}

// Downloads the logo into the business's logo folder and records its file name in the row.
// RESULT_OK does not prove that a logo was stored: it is also returned when there is no address or
// no local file resulted.
DWORD CGetBusinessTask::GetLogo(CTransferProtocol* p) {
  CDataManager* data = CDataManager::GetInstance();
  CFileManager* files = CFileManager::GetInstance();
  if (!data || !files) return RESULT_INTERNAL_ERROR;
  files->GetLogoFolderPath(m_business.id, ftLocalFolder);
  SYNC_LOG('d', kClass, "CGetBusinessTask::GetLogo", L"download image to local folder=%s,file=%s",
           ftLocalFolder.GetString(), ftLocalFileName.GetString());
  // ParserResponse calls this with an address set; the lookup covers a call made with just the
  // business id.
  if (m_business.bLogoUrl.IsEmpty()) {
    CBusiness stored;
    stored.id = m_business.id;
    stored.m_ullMask = BusinessCol::bLogoUrl;
    stored.m_ullWhere = BusinessCol::id;
    DWORD ret = data->GetBusiness(stored);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', kClass, "CGetBusinessTask::GetLogo", L"[%u]query business failed:ret=%d,pid=%u", id, ret,
               m_business.id);
      ftError.Format(L"(%u)查询企业LOGO失败", ret);
      return ret;
    }
    m_business.bLogoUrl = stored.bLogoUrl;
  }
  ftUrl = m_business.bLogoUrl;
  // The row has no address either. The text goes to ftError, but the result is RESULT_OK, so a
  // business without a logo does not count as a failure.
  if (ftUrl.IsEmpty()) {
    SYNC_LOG('e', kClass, "CGetBusinessTask::GetLogo", L"[%u]business logo url is empty:pid=%u", id,
             m_business.id);
    ftError.Format(L"(%u)LOGO地址无效", 0u);
    return RESULT_OK;
  }
  // The address comes from the reply or the table, so its protocol is checked before the request
  // is made.
  if (!IsWebAddress(ftUrl)) {
    SYNC_LOG('e', kClass, "CGetBusinessTask::GetLogo", L"[%u]business logo url is not http:pid=%u", id,
             m_business.id);
    ftError.Format(L"(%u)LOGO地址无效", static_cast<UINT>(RESULT_INVALID_PARAM));
    return RESULT_INVALID_PARAM;
  }

  DWORD ret = GetToDiskFile(p, kClass, "CGetBusinessTask::GetLogo");
  if (ret != RESULT_OK) return ret;
  // Checked before OnEndDownloadFile completes the file: an error reply saved in place of an image
  // is closed here, and its name does not reach bLogo.
  if ((ret = ParserGetLogoResponse(p)) != RESULT_OK) {
    CloseFile(p);
    return ret;
  }
  OnEndDownloadFile(p, RESULT_OK);
  SYNC_LOG('d', kClass, "CGetBusinessTask::GetLogo", L"[%u]file=%s,filename=%s", id,
           m_csLocalFile.GetString(), ftLocalFileName.GetString());
  if (!GetTempFile().IsEmpty()) return RESULT_FILE_ERROR;  // not moved into the logo folder
  if (m_csLocalFile.IsEmpty()) return RESULT_OK;

  m_business.bLogo = ftLocalFileName;
  // A separate record with one mask bit writes bLogo alone and leaves the mask and condition in
  // m_business untouched.
  CBusiness logo;
  logo.id = m_business.id;
  logo.bLogo = m_business.bLogo;
  logo.m_ullMask = BusinessCol::bLogo;
  logo.m_ullWhere = BusinessCol::id;
  if ((ret = data->SetBusiness(logo)) != RESULT_OK)
    SYNC_LOG('e', kClass, "CGetBusinessTask::GetLogo", L"[%u]set business logo fail:ret=%d,bid=%u,logo=%s",
             id, ret, m_business.id, m_business.bLogo.GetString());
  return ret;
}

// Tells an image from an error reply by trying to read it as JSON, so here a parse failure is the
// good case. A non-zero errCode gives the verdict's result; an errCode of 0, or JSON without one,
// gives RESULT_INTERNAL_ERROR because no image came.
DWORD CGetBusinessTask::ParserGetLogoResponse(CTransferProtocol* p) {
  const char* text = ResponseBuffer();
  // Image data contains zero bytes, so the text ends at the first one, and the received size
  // bounds the search. A PNG is cut to its 8 signature bytes, which are not JSON.
  const size_t length = strnlen(text, static_cast<size_t>(p->GetInDataSize()));
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (length == 0 || !reader->parse(text, text + length, &root, &errors)) {
    SYNC_LOG('d', kClass, "CGetBusinessTask::ParserGetLogoResponse", L"[%u]invalid json format:content=%s",
             id, L"(image)");
    return RESULT_OK;  // the image itself
  }
  int code = 0;
  if (root.isObject() && JsonGetInt(root, "errCode", code) && code != 0) {
    Json::Value judged;
    // The reply is judged again from its text to obtain the error message and the result code,
    // which the plain errCode does not give.
    tagREPLY_VERDICT verdict = PelkJudgeReply(text, length, ftUserId, id, judged);
    ftError = verdict.strError;
    SYNC_LOG('e', kClass, "CGetBusinessTask::ParserGetLogoResponse",
             L"[%u]server response error: errcode=%u,errmsg=%s", id, code, ftError.GetString());
    SYNC_DISPLAY('e', "CGetBusinessTask::ParserGetLogoResponse", L"LOGO下载失败:%s", ftError.GetString());
    return verdict.dwResult;
  }
  return RESULT_INTERNAL_ERROR;  // data where an image was expected
}
