// Cloud log-in by password grant ("oauth/pwd"): the business account
// (CBizAuthTask) and an employee at the till (CAuthTask). Both keep the
// returned token and the salted hash of the password in a local user row and
// let tasks held for a credential run again.
//
// The password goes only into the request form: the stored parameters keep
// its element empty, so these tasks are never handed over to run from their
// rows alone.
#pragma once

#include "data/records/business.h"
#include "data/records/user.h"
#include "sync/calls/sync_task.h"

// The request and reply steps both log-ins share.
class CPasswordGrantTask : public CSyncTask {
  DECLARE_DYNCREATE(CPasswordGrantTask)

 public:
  CPasswordGrantTask() = default;
  CPasswordGrantTask(const CPasswordGrantTask& src) = default;
  explicit CPasswordGrantTask(const CTransfer& src) : CSyncTask(src) {}

  BOOL HasSecretParams() const override { return TRUE; }

 protected:
  // Posts the grant to "%s/oauth/pwd"; business null leaves its field out.
  DWORD UpdateAccessToken(CTransferProtocol* p, LPCWSTR business, LPCWSTR user, LPCWSTR password);
  // Judges the reply and reads "access_token" and "expires_in".
  DWORD ParserUdpateAccessToken(CTransferProtocol* p, Json::Value& root, CString& token, LONG& expiresIn);

  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  DWORD OnStartDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

  // "<xml><user>name</user><pwd></pwd></xml>": the password stays out.
  CString MakeTaskData(LPCWSTR user) const;
  // Reads user and pwd (the latter empty in rows this version writes).
  DWORD ReadTaskData(CString& user, CString& password);
  // Both log-ins are sent over HTTP; kind names the task class in its row.
  void SetGrantKind(LPCWSTR kind);
  // Writes the user row the grant made: the columns of user's mask into the
  // row existing, or every column into a new row when existing is 0, the
  // password through the credential store; then notes the token's age and lets
  // the tasks held for a credential run again. cls and function name the caller's log lines.
  DWORD StoreGrantedUser(CUser& user, UINT existing, LPCWSTR cls, LPCSTR function);
};

class CAuthTask : public CPasswordGrantTask {
  DECLARE_SYNC_TASK(CAuthTask)

 public:
  CAuthTask();
  CAuthTask(UINT bid, LPCWSTR user, LPCWSTR password);
  CAuthTask(const CAuthTask& src);
  explicit CAuthTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;
  CUser& GetEmployee() { return m_user; }

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;

 private:
  void SetKindFields() { SetGrantKind(L"PwdAuth"); }
  DWORD StoreEmployee(const Json::Value& root, const CString& token, LONG expiresIn);

  CUser m_user;  // uUsername and uAccessPwd as typed
};

class CBizAuthTask : public CPasswordGrantTask {
  DECLARE_SYNC_TASK(CBizAuthTask)

 public:
  CBizAuthTask();
  CBizAuthTask(LPCWSTR user, LPCWSTR password);
  CBizAuthTask(const CBizAuthTask& src);
  explicit CBizAuthTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;
  CBusiness& GetBusiness() { return m_business; }

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;

 private:
  void SetKindFields() { SetGrantKind(L"BizPwdAuth"); }
  DWORD StoreBusiness(const CString& token, LONG expiresIn);
  DWORD StoreBusinessUser(const CString& token, LONG expiresIn);

  CBusiness m_business;  // bUsername and bPassword as typed
  CUser m_user;
};
