/*
 * Posts a key and a count as compact UTF-8 JSON and lets the inherited reply parser decide the
 * task's result. The address is derived from the business query URL, so that lookup comes first. A
 * failed lookup or transfer returns its own code at once, with the text left in ftError.
 */
#include "sync/tests/echo_task.h"

#include <json/value.h>
#include <json/writer.h>

#include "platform/win/codepage.h"
#include "sync/calls/task_params.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CEchoTask, CSyncTask)

const tagTRANSFER_TASK_INFO kEchoTaskInfo = {L"Echo", L"echo", RUNTIME_CLASS(CEchoTask)};

IMPLEMENT_TASK_PARAMS(CEchoTask, PELK_ECHO_PARAMS)

CEchoTask::CEchoTask(UINT bid, UINT uid, LPCWSTR key, UINT count) : TSyncTaskKind(bid, uid) {
  m_params.key = key;
  m_params.count = count;
}

DWORD CEchoTask::OnStartUpload(CTransferProtocol* p) {
  CString url;
  DWORD ret = CallUrl(&ICloudEndpoint::GetQueryBusinessUrl, url);
  if (ret != 0) {
    ftError.Format(L"(%u)get url failed", ret);
    return ret;
  }
  ftUrl = url;
  // Replace changes nothing when the path is absent, so a URL without /business/queryinfo is
  // posted to as it stands.
  ftUrl.Replace(L"/business/queryinfo", L"/echo");
  Json::Value body;
  body["key"] = win::ToUtf8(m_params.key.GetString());
  body["count"] = m_params.count;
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
