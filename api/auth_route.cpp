/*
 * Exchanges a user name and password for an access token. The steps run in the order parameters,
 * throttle, password check, token, reply, and a step that fails answers at once and ends the
 * request. The password check works on the record from which the token's user and the reply are
 * then filled.
 */
#include "api/auth_route.h"

#include "api/api_log.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"

namespace {

constexpr wchar_t kClass[] = L"CClientAuthAction";
constexpr wchar_t kBadLogin[] = L"用户名或密码错误";

// pelkUser columns the reply needs: uGuid, uFirstName (and id for the token).
constexpr ULONGLONG kAuthColumns = UserCol::id | UserCol::uGuid | UserCol::uFirstName;

}  // namespace

IMPLEMENT_DYNCREATE(CClientAuthAction, CClientAction)

BOOL CClientAuthAction::Execute() {
  CString user, pwd;
  if (!GetParam(L"user", user)) return SendResponseInvalidParameter(L"用户名没有指定");
  if (user.IsEmpty()) return SendResponseInvalidParameter(L"无效的账号");
  if (!GetParam(L"pwd", pwd)) return SendResponseInvalidParameter(L"密码没有指定");

  // Guessing is cut short per address, before the password is looked at.
  const std::string address = GetRemoteAddress();
  CApiTokens& tokens = GetManager()->GetTokens();
  // Same text as for a wrong password, so the reply does not tell the caller that the throttle
  // answered.
  if (tokens.IsThrottled(address)) return SendResponseInvalidParameter(kBadLogin);

  CDataManager* data = CDataManager::GetInstance();
  CUser record;
  // The one input goes into both fields, since it may be either a user name or an employee number.
  record.uUsername = user;
  record.uEmployeeNumber = user;
  record.m_ullMask = kAuthColumns;
  // Without a data manager the result is 1, which takes the same path as a failed check.
  const DWORD ret = data ? data->CheckPassword(record, pwd) : 1;
  if (ret != 0) {
    PELK_API_LOG('e', kClass, "CClientAuthAction::Execute", L"check password fail:user=%s", user.GetString());
    tokens.NoteFailure(address);
    return SendResponseInvalidParameter(kBadLogin);
  }

  API_TOKEN_USER who;
  who.id = record.id;
  who.guid = record.uGuid;
  who.display = record.uFirstName;
  const CString token = tokens.Issue(who);
  // An empty token means that no random bytes were had. The password was right, so this is a
  // system error and no failure is noted.
  if (token.IsEmpty()) return SendResponseSystemError();

  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["errMsg"] = "SUCCESS";
  PelkSetJsonValue(reply, "opeguid", record.uGuid, CP_UTF8);
  PelkSetJsonValue(reply, "display", record.uFirstName, CP_UTF8);
  PelkSetJsonValue(reply, "access_token", token, CP_UTF8);
  return SendJsonResponse(reply);
}
