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
#include "sync/calls/task_params.h"

// What a log-in keeps in its row: the account name, and the password's
// element, which stays empty.
struct tagGRANT_TASK_PARAMS {
  CString user;
  CString pwd;
};
#define PELK_GRANT_TASK_PARAMS(PARAM) PARAM(user, PARAM_KEPT) PARAM(pwd, PARAM_SECRET)

// The request and reply steps both log-ins share.
// Both keep the account name in their row and the password's element empty.
class CPasswordGrantTask : public TSyncTaskKind<CPasswordGrantTask, CSyncTask> {
  DECLARE_DYNCREATE(CPasswordGrantTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CPasswordGrantTask() = default;
  CPasswordGrantTask(LPCWSTR user, LPCWSTR password);

  DECLARE_TASK_PARAMS()
  BOOL HasSecretParams() const override { return TRUE; }

 protected:
  // Posts the grant to "%s/oauth/pwd"; business null leaves its field out.
  DWORD UpdateAccessToken(CTransferProtocol* p, LPCWSTR business, LPCWSTR user, LPCWSTR password);
  // Judges the reply and reads "access_token" and "expires_in".
  DWORD ParserUdpateAccessToken(CTransferProtocol* p, Json::Value& root, CString& token, LONG& expiresIn);
  // The grant posted and its reply read: 0, or the first step's code.
  DWORD RequestGrant(CTransferProtocol* p, LPCWSTR business, LPCWSTR user, LPCWSTR password,
                     Json::Value& root, CString& token, LONG& expiresIn);

  DWORD OnUpload(CTransferProtocol*) override { return 0; }
  void OnEndUpload(CTransferProtocol* p, DWORD result) override;
  DWORD OnStartDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

  // Writes the user row the grant made: the columns of user's mask into the
  // row existing, or every column into a new row when existing is 0, the
  // password through the credential store; then notes the token's age and lets
  // the tasks held for a credential run again. cls and function name the caller's log lines.
  DWORD StoreGrantedUser(CUser& user, UINT existing, LPCWSTR cls, LPCSTR function);

  tagGRANT_TASK_PARAMS m_params;
};

// Sends an employee's name and password to "oauth/pwd"; stores the token and the
// salted hash in the employee's user row and lets held tasks run. A refused
// log-in leaves the user row as it was.
class CAuthTask : public TSyncTaskKind<CAuthTask, CPasswordGrantTask> {
  DECLARE_SYNC_TASK(CAuthTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"PwdAuth"};

  using TSyncTaskKind::TSyncTaskKind;
  CAuthTask() = default;
  CAuthTask(UINT bid, LPCWSTR user, LPCWSTR password);
  CUser& GetEmployee() { return m_user; }

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  // The account and password a run sends start as the parameters hold them.
  DWORD OnParamsLoaded(DWORD result) override;

 private:
  DWORD StoreEmployee(const Json::Value& root, const CString& token, LONG expiresIn);

  CUser m_user;  // uUsername and uAccessPwd as typed
};

// Sends the business account's name and password to "oauth/pwd"; stores the
// business row, its user row with the token and the salted hash, and lets held
// tasks run. A refused log-in leaves the rows as they were.
class CBizAuthTask : public TSyncTaskKind<CBizAuthTask, CPasswordGrantTask> {
  DECLARE_SYNC_TASK(CBizAuthTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"BizPwdAuth"};

  using TSyncTaskKind::TSyncTaskKind;
  CBizAuthTask() = default;
  CBizAuthTask(LPCWSTR user, LPCWSTR password);
  CBusiness& GetBusiness() { return m_business; }

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  // The account and password a run sends start as the parameters hold them.
  DWORD OnParamsLoaded(DWORD result) override;

 private:
  DWORD StoreBusiness(const CString& token, LONG expiresIn);
  DWORD StoreBusinessUser(const CString& token, LONG expiresIn);

  CBusiness m_business;  // bUsername and bPassword as typed
  CUser m_user;
};
