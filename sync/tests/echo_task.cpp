#include "sync/tests/echo_task.h"

#include <json/value.h>
#include <json/writer.h>

#include "platform/win/codepage.h"
#include "sync/calls/task_params.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CEchoTask, CSyncTask)

const tagTRANSFER_TASK_INFO kEchoTaskInfo = {L"Echo", L"echo", RUNTIME_CLASS(CEchoTask)};

CEchoTask::CEchoTask() { SetKindFields(); }

CEchoTask::CEchoTask(UINT bid, UINT uid, LPCWSTR key, UINT count) : CSyncTask(bid, uid) {
  SetKindFields();
  m_strKey = key;
  m_nCount = count;
}

CEchoTask::CEchoTask(const CEchoTask& src) : CSyncTask(src), m_strKey(src.m_strKey), m_nCount(src.m_nCount) {
  SetKindFields();
}

CEchoTask::CEchoTask(const CTransfer& src) : CSyncTask(src) { SetKindFields(); }

void CEchoTask::SetKindFields() {
  ftKind = L"Echo";
  ftIsSend = 1;
}

DWORD CEchoTask::SaveTaskData() {
  CTaskParamWriter writer;
  writer.Add(L"key", m_strKey);
  writer.AddUint(L"count", m_nCount);
  ftTaskData = writer.GetText();
  return 0;
}

DWORD CEchoTask::LoadTaskData() {
  CTaskParamReader reader(ftTaskData, id);
  reader.Read(L"key", m_strKey);
  reader.ReadUint(L"count", m_nCount);
  return reader.Result();
}

DWORD CEchoTask::OnStartUpload(CTransferProtocol* p) {
  CString url;
  DWORD ret = CallUrl(&ICloudEndpoint::GetQueryBusinessUrl, url);
  if (ret != 0) {
    ftError.Format(L"(%u)get url failed", ret);
    return ret;
  }
  ftUrl = url;
  ftUrl.Replace(L"/business/queryinfo", L"/echo");
  Json::Value body;
  body["key"] = win::ToUtf8(m_strKey.GetString());
  body["count"] = m_nCount;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  const std::string text = Json::writeString(writer, body);
  PrepareResponse(p);
  ret = p->DoHttpPost(ftUrl, text.c_str(), 0);
  if (ret != 0) {
    ftError.Format(L"(%u)%s", p->GetLastCurlErrorCode(), p->GetLastCurlErrorInfo());
    return ret;
  }
  Json::Value root;
  return ParserResponse(p, root);
}
