/*
 * Carries one cloud call through a transfer task: build the address, post or get over HTTP, judge
 * the reply and store the outcome. PrepareResponse must come before a request, since the client
 * writes into the task's reply buffer, and ParserResponse then reads that buffer and records the
 * server code. The in-doubt checks and the shown error texts depend on that code, so they come
 * after the judging. When the run ends, OnEndTransfer sets the stored status and asks for a retry
 * if the token has expired.
 */
#include "sync/calls/sync_task.h"

#include <json/value.h>

#include <cstring>

#include "foundation/framework/result_codes.h"
#include "sync/calls/access_token.h"
#include "sync/calls/json_body.h"
#include "sync/calls/server_errors.h"
#include "sync/calls/sync_log.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_DYNCREATE(CSyncTask, CTransferTask)

CSyncTask::CSyncTask() { CSyncTask::Init(); }

CSyncTask::CSyncTask(UINT bid, UINT uid) {
  // The qualified call runs this class's Init, as an override in a derived class cannot run during
  // construction. The ids are set afterwards so that Init cannot reset them.
  CSyncTask::Init();
  ftBusinessId = bid;
  ftUserId = uid;
}

// Init runs before the assignment, or it would reset what was copied. The buffers and the last
// server code are not taken over: the copy starts without buffers and with code 0.
CSyncTask::CSyncTask(const CSyncTask& src) : CTransferTask() {
  CSyncTask::Init();
  CTransferTask::operator=(src);
  m_pEndpoint = src.m_pEndpoint;
  m_bInDoubt = src.m_bInDoubt;  // a copy of a judged call keeps its verdict
}

CSyncTask::CSyncTask(const CTransfer& src) : CTransferTask() {
  CSyncTask::Init();
  CTransfer::operator=(src);
}

CSyncTask::~CSyncTask() = default;

void CSyncTask::AllocBuffers() {
  // Both buffers are made and released together, so testing one is enough.
  if (m_pRequest) return;
  m_pRequest = std::make_unique<char[]>(kBufferSize);  // zero-filled
  m_pResponse = std::make_unique<char[]>(kBufferSize);
}

char* CSyncTask::RequestBuffer() {
  AllocBuffers();
  return m_pRequest.get();
}

char* CSyncTask::ResponseBuffer() {
  AllocBuffers();
  return m_pResponse.get();
}

void CSyncTask::Init() {
  CTransferTask::Init();
  m_bFileTransfer = FALSE;
  ftProtocol = L"HTTP";
  m_lErrorCode = 0;
  // Fresh, zero-filled buffers on their next use.
  m_pRequest.reset();
  m_pResponse.reset();
}

CTransferTask* CSyncTask::Clone() const { return new CSyncTask(*this); }

CTransferProtocol* CSyncTask::CreateProtocol() {
  if (!m_pProtocol) m_pProtocol = new CHttpProtocol;
  m_pProtocol->SetTask(this);
  m_pProtocol->SetWake(&m_wake);
  return m_pProtocol;
}

size_t CSyncTask::OnReadData(void* buffer, size_t size, size_t count) {
  // A stopped run ends its upload the base class's way (aborted, never complete).
  if (IsStopRequested()) return CTransferTask::OnReadData(buffer, size, count);
  return size * count;
}

void CSyncTask::OnEndTransfer(CTransferProtocol* p, DWORD result) {
  // The base class's step runs first, so the status set below is the one that stays.
  CTransferTask::OnEndTransfer(p, result);
  if (result == RESULT_OK) {
    ftStatus = L"DONE";
    return;
  }
  ftStatus = L"FAIL";
  if (result == RESULT_TOKEN_EXPIRED || result == RESULT_INVALID_IDENTITY) {
    if (ICloudEndpoint* endpoint = Endpoint())
      endpoint->SetAccessTokenExpired(ftUserId, 0);
    else
      PelkMarkTokenExpired(ftUserId);
    SetRetry(1);
    SYNC_LOG('i', L"CSyncTask", "CSyncTask::OnEndTransfer", L"[%u]access token expired,set retry again", id);
  }
}

void CSyncTask::PrepareResponse(CTransferProtocol* p) {
  // Four zero bytes make the buffer read as empty text without wiping the whole megabyte, so an
  // earlier reply is not taken for this one.
  std::memset(ResponseBuffer(), 0, 4);
  ftFileSize = 0;
  ftCurrentSize = 0;
  p->SetInBuf(ResponseBuffer(), kBufferSize);
}

DWORD CSyncTask::PostJson(CTransferProtocol* p, const Json::Value& body) {
  const std::string text = PelkCompactJson(body);
  PrepareResponse(p);
  const DWORD ret = p->DoHttpPost(ftUrl, text.c_str(), 0);
  if (ret != RESULT_OK) SetTransportError(p);
  return ret;
}

DWORD CSyncTask::ParserResponse(CTransferProtocol* p, Json::Value& root, E_REPLY_FORMAT_TEXT style) {
  const size_t length = static_cast<size_t>(p->GetInDataSize());
  tagREPLY_VERDICT verdict = PelkJudgeReply(ResponseBuffer(), length, ftUserId, id, root, style);
  // Replaced at every judging, also by 0 for success or an unreadable reply; a caller that needs
  // the earlier code restores it with KeepErrorCode.
  m_lErrorCode = verdict.lServerCode;
  if (verdict.dwResult != RESULT_OK) ftError = verdict.strError;
  return verdict.dwResult;
}

void CSyncTask::JudgeLostReply(CTransferProtocol* p) {
  SetTransportError(p);
  // A request that was never sent cannot have changed anything in the cloud, so it leaves no
  // doubt.
  if (p->RequestSent()) MarkInDoubt(L"no reply");
}

void CSyncTask::JudgeReply(CTransferProtocol* p, DWORD ret) {
  // The HTTP status is tested first, so a 502 is in doubt even if its body reads as success. With
  // status 200, code 10014 is in doubt as a cloud failure, while 30007 is a clear answer and is
  // not.
  if (p->GetHttpCode() >= 500)
    MarkInDoubt(L"http error");
  else if (ret != RESULT_OK && GetErrorCode() == 0)
    MarkInDoubt(L"unreadable reply");
  else if (ret != RESULT_OK && PelkIsCloudFailure(GetErrorCode()))
    MarkInDoubt(L"cloud failure");
}

void CSyncTask::MarkInDoubt(LPCWSTR why) {
  // Only the first reason is logged; later ones leave the mark as it is.
  if (!m_bInDoubt)
    SYNC_LOG('w', L"CSyncTask", "CSyncTask::MarkInDoubt", L"[%u]%s in doubt,follow it up:%s,code=%d", id,
             ftKind.GetString(), why, GetErrorCode());
  m_bInDoubt = TRUE;
}

DWORD CSyncTask::PostJsonShown(CTransferProtocol* p, const Json::Value& body, LPCSTR function, LPCWSTR what) {
  const DWORD ret = PostJson(p, body);
  if (ret != RESULT_OK) SYNC_DISPLAY('e', function, L"%s失败：%s", what, ftError.GetString());
  return ret;
}

DWORD CSyncTask::ParserResponseShown(CTransferProtocol* p, Json::Value& root, LPCSTR function, LPCWSTR what) {
  const DWORD ret = ParserResponse(p, root);
  if (ret == RESULT_OK) return ret;
  // A server error always has a nonzero code, so a failure with 0 means the envelope could not be
  // read.
  if (GetErrorCode() == 0)
    SYNC_DISPLAY('e', function, L"%s失败：无效应答格式", what);
  else
    SYNC_DISPLAY('e', function, L"%s失败：%s", what, ftError.GetString());
  return ret;
}

DWORD CSyncTask::CallUrl(CloudUrlBuilder builder, CString& url) {
  ICloudEndpoint* endpoint = Endpoint();
  return endpoint ? (endpoint->*builder)(ftBusinessId, ftUserId, url) : RESULT_INTERNAL_ERROR;
}

DWORD CSyncTask::MakeCallUrl(CloudUrlBuilder builder, LPCWSTR what) {
  const DWORD ret = CallUrl(builder, ftUrl);
  if (ret != RESULT_OK) ftError.Format(L"(%u)generate %s url failed", ret, what);
  return ret;
}

DWORD CSyncTask::GetToDiskFile(CTransferProtocol* p, LPCWSTR cls, LPCSTR function) {
  PrepareResponse(p);
  SYNC_LOG('d', cls, function, L"[%u]success get download url=%s", id, PelkMaskSecrets(ftUrl).GetString());
  p->SetUseSSL(0);
  p->SetUrl(ftUrl);
  DWORD ret = OpenDownloadDiskFile(p);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', cls, function, L"[%u]open disk file fail:ret=%d", id, ret);
    ftError.Format(L"(%u)open disk file fail:ret=%d", id, ret);
    // Nothing was requested yet, so the download's end step is left out here, unlike after a
    // failed GET.
    return ret;
  }
  ret = p->DoHttpGet(ftUrl, nullptr, 0);
  if (ret != RESULT_OK) {
    SetTransportError(p);
    OnEndDownloadFile(p, ret);
  }
  return ret;
}

tagPAGE_LIST_CALLS CSyncTask::PageListCalls(CloudUrlBuilder builder) {
  tagPAGE_LIST_CALLS calls;
  // These functions hold a pointer to this task, so they must not be used after it is gone. The
  // business id passed in is ignored in favour of the task's own.
  if (builder) calls.buildUrl = [this, builder](UINT, CString& url) { return CallUrl(builder, url); };
  calls.prepareReply = [this](CTransferProtocol* protocol) { PrepareResponse(protocol); };
  calls.judgeReply = [this](CTransferProtocol* protocol, Json::Value& root) {
    return ParserResponse(protocol, root);
  };
  return calls;
}
