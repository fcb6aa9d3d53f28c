// Base of every cloud task of the sync library: HTTP through one protocol per
// run, two 1 MB buffers for the request and the reply, the reply judged by its
// envelope, the run's outcome turned into the stored status and, for an
// expired access token, into one more attempt with a fresh token.
//
// A task class states its kind once (TSyncTaskKind below), keeps the
// parameters a stored copy needs in one struct stored by its field list
// (sync/calls/task_params.h), and clones itself through its default copy.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "sync/calls/cloud_endpoint.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/reply_envelope.h"
#include "transfer/transfer_task.h"

class CSyncTask : public CTransferTask {
  DECLARE_DYNCREATE(CSyncTask)

 public:
  static constexpr LONG kBufferSize = 1048576;

  CSyncTask();
  CSyncTask(UINT bid, UINT uid);
  // The transfer part copied; buffers of its own.
  CSyncTask(const CSyncTask& src);
  // A stored row; its parameters come from LoadTaskData.
  explicit CSyncTask(const CTransfer& src);
  ~CSyncTask() override;

  void Init() override;
  // The copy that runs; whoever takes it owns it (the transfer manager deletes
  // the clones it queues). Every task class makes its own with IMPLEMENT_SYNC_TASK.
  CTransferTask* Clone() const override;
  // The protocol belongs to the transfer task base, which deletes it.
  CTransferProtocol* CreateProtocol() override;
  size_t OnReadData(void* buffer, size_t size, size_t count) override;

  // The "errCode" of the last judged reply, 0 when none.
  LONG GetErrorCode() const { return m_lErrorCode; }
  // The call ended without the cloud deciding it: its request left the till
  // and no reply came, or the reply was an HTTP error, no envelope the till
  // can read, or the cloud's own failure. What the call moves (money, points,
  // a coupon) may have moved: the caller asks the cloud before another try.
  BOOL IsInDoubt() const { return m_bInDoubt; }
  // Whether a run needs a secret that the stored parameters do not keep (a
  // password): such a task cannot be handed over to run later from its row.
  virtual BOOL HasSecretParams() const { return FALSE; }

  // The source of this task's addresses and tokens, which its copies share;
  // the caller keeps it alive while the task runs. Null (the default): the
  // registered endpoint at the time of each call (sync/calls/cloud_endpoint.h).
  void SetCloudEndpoint(ICloudEndpoint* endpoint) { m_pEndpoint = endpoint; }

 protected:
  // What LoadTaskData gives back once the parameter list is read: a class
  // that sets more from its parameters, or logs them, does it here.
  virtual DWORD OnParamsLoaded(DWORD result) { return result; }
  void OnEndTransfer(CTransferProtocol* p, DWORD result) override;

  // Made on first use: only the copy that runs needs them, not the caller's
  // object nor the stored one.
  char* RequestBuffer();
  char* ResponseBuffer();
  // Gives the response buffer, cleared, to the run's client.
  void PrepareResponse(CTransferProtocol* p);
  // Posts the JSON body, written compactly, to ftUrl with the response buffer
  // given to the client; a transport failure sets ftError and is returned.
  DWORD PostJson(CTransferProtocol* p, const Json::Value& body);
  // Judges the reply the client wrote (it ends at the reply's length); on
  // failure ftError holds the caller's text.
  DWORD ParserResponse(CTransferProtocol* p, Json::Value& root,
                       E_REPLY_FORMAT_TEXT style = REPLY_TEXT_NUMBERED);
  // A request that got no reply: the transport's error text, and the call in
  // doubt unless the request never left the till.
  void JudgeLostReply(CTransferProtocol* p);
  // A reply judged as ret: in doubt when it tells nothing (an HTTP error, a
  // body that is no envelope) or tells of the cloud's own failure.
  void JudgeReply(CTransferProtocol* p, DWORD ret);
  void MarkInDoubt(LPCWSTR why);
  // The post-and-report of a call the user watches: what failed is shown as
  // "<what>失败：<why>", why being the transport's or the server's text, or
  // "无效应答格式" for a reply that is no envelope (what: "门店X上传").
  DWORD PostJsonShown(CTransferProtocol* p, const Json::Value& body, LPCSTR function, LPCWSTR what);
  DWORD ParserResponseShown(CTransferProtocol* p, Json::Value& root, LPCSTR function, LPCWSTR what);
  // Puts back the server code of an earlier reply (one that was not JSON
  // tells nothing new).
  void KeepErrorCode(LONG code) { m_lErrorCode = code; }
  // The endpoint handed to the task, else the registered one; null when there is none.
  ICloudEndpoint* Endpoint() const { return m_pEndpoint ? m_pEndpoint : PelkCloudEndpoint(); }

  // A member of the endpoint that builds the address of one call.
  using CloudUrlBuilder = DWORD (ICloudEndpoint::*)(UINT bid, UINT uid, CString& url);
  // url := the call's address for the task's business and user; 5 without an endpoint.
  DWORD CallUrl(CloudUrlBuilder builder, CString& url);
  // ftUrl := the call's address; on failure ftError := "(code)generate <what> url failed".
  DWORD MakeCallUrl(CloudUrlBuilder builder, LPCWSTR what);
  // The steps of a paged list that every list shares: the address from
  // builder (none when null: the list sets its own), the reply buffer given to
  // the client and the reply judged by its envelope.
  tagPAGE_LIST_CALLS PageListCalls(CloudUrlBuilder builder);
  // GETs ftUrl into the task's download file (the reply buffer prepared, the
  // file opened first); a failure sets ftError and leaves no file open. cls
  // and function name the log lines.
  DWORD GetToDiskFile(CTransferProtocol* p, LPCWSTR cls, LPCSTR function);

 private:
  void AllocBuffers();

  std::unique_ptr<char[]> m_pRequest;
  std::unique_ptr<char[]> m_pResponse;
  LONG m_lErrorCode = 0;
  ICloudEndpoint* m_pEndpoint = nullptr;

 protected:
  BOOL m_bInDoubt = FALSE;
};

// A task class's run-time class and its Clone, the copy that runs, made by
// the class's copy constructor. The transfer manager owns a clone and deletes it.
#define DECLARE_SYNC_TASK(class_name) \
  DECLARE_DYNCREATE(class_name)       \
  CTransferTask* Clone() const override;

#define IMPLEMENT_SYNC_TASK(class_name, base_class_name) \
  IMPLEMENT_DYNCREATE(class_name, base_class_name)       \
  CTransferTask* class_name::Clone() const { return new class_name(*this); }

// What a task class stores as its kind: the protocol, the type key and the
// direction. A null text or a negative direction keeps what the base class set.
struct tagSYNC_TASK_KIND {
  LPCWSTR protocol = nullptr;
  LPCWSTR kind = nullptr;
  int isSend = -1;
};

inline void ApplySyncTaskKind(CSyncTask& task, const tagSYNC_TASK_KIND& k) {
  if (k.protocol) task.ftProtocol = k.protocol;
  if (k.kind) task.ftKind = k.kind;
  if (k.isSend >= 0) task.ftIsSend = k.isSend;
}

// Sits between a task class and its base and stamps the class's kind
// (Derived::kKind) once the base is built, in every constructor, and again
// after the base's Init, so a reused object keeps its kind. It forwards the
// base's constructors: a task class inherits them (using TSyncTaskKind::
// TSyncTaskKind) and adds only those that take its parameters; its copy is
// the default one, which never runs Init over what the base copied.
template <class Derived, class Base>
class TSyncTaskKind : public Base {
 public:
  TSyncTaskKind() { ApplySyncTaskKind(*this, Derived::kKind); }
  template <class... Args>
  requires std::is_constructible_v<Base, Args&&...>
  explicit TSyncTaskKind(Args&&... args) : Base(std::forward<Args>(args)...) {
    ApplySyncTaskKind(*this, Derived::kKind);
  }

  void Init() override {
    Base::Init();
    ApplySyncTaskKind(*this, Derived::kKind);
  }

 protected:
  // A class that states its direction refuses the other one's steps (20), in
  // case a row's direction was changed; a class's own step still wins.
  DWORD OnStartUpload(CTransferProtocol* p) override {
    if constexpr (Derived::kKind.isSend == 0) return 20;
    return Base::OnStartUpload(p);
  }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override {
    if constexpr (Derived::kKind.isSend != 0) Base::OnEndUpload(p, result);
  }
  DWORD OnStartDownload(CTransferProtocol* p) override {
    if constexpr (Derived::kKind.isSend == 1) return 20;
    return Base::OnStartDownload(p);
  }
  DWORD OnDownload(CTransferProtocol* p) override {
    if constexpr (Derived::kKind.isSend == 1) return 20;
    return Base::OnDownload(p);
  }
};

// A task that downloads one paged list (sync/calls/page_list_task.h): the
// list a run fills, fresh with every object and after Init.
template <class Derived, class Base>
class TSyncListTask : public TSyncTaskKind<Derived, Base> {
 public:
  using TSyncTaskKind<Derived, Base>::TSyncTaskKind;

  void Init() override {
    TSyncTaskKind<Derived, Base>::Init();
    m_list.Reset();
  }
  const CPageList& GetPageList() const { return m_list; }

 protected:
  CPageList m_list;
};
