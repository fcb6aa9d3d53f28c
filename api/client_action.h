// Base of every route: one object serves one request. It reads the body,
// splits the query string and the form body into parameters (query first),
// and replies through the reply writer.
#pragma once

#include <map>
#include <string>

#include <json/value.h>

#include "api/api_tokens.h"
#include "api/reply_codes.h"
#include "api/request_body.h"
#include "api/route_host.h"
#include "api/stored_inputs.h"
#include "platform/afx/object.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

struct mg_connection;
struct mg_request_info;

typedef std::map<std::wstring, std::wstring> API_PARAMS;

class CClientAction : public CObject {
  DECLARE_DYNCREATE(CClientAction)

 public:
  CClientAction();
  ~CClientAction() override;

  // Splits text into pairs at "&", each at its first "=", blanks around names
  // and values dropped; a later name overwrites an earlier one. Names and
  // values are then percent-decoded (an encoded "&", "=" or blank belongs to
  // them). FALSE when one held a "%" without two hex digits (kept as it stands).
  static BOOL SplitParams(LPCWSTR text, API_PARAMS& params);

  // Reads the body once (bounded), decodes both texts from UTF-8 and splits them.
  void ParserContent();
  // Splits the body text into the body parameters; routes with a JSON body replace it.
  virtual BOOL ParserForm();
  // TRUE when the route has replied; FALSE asks the dispatcher for 10003.
  virtual BOOL Execute();
  // Every route but the log-in requires the API's access token.
  virtual BOOL RequiresToken() const { return TRUE; }
  // What the route stores from the request; checked against the columns before it runs.
  virtual API_STORED_INPUTS StoredInputs() const { return {}; }

  // Query parameter, else body parameter; FALSE when neither has it.
  BOOL GetParam(LPCWSTR name, CString& value) const;
  // The value's leading decimal digits (0 when none), or def when absent.
  int GetParamInt(LPCWSTR name, int def) const;
  // The access_token parameter, else the "Authorization: Bearer" value; FALSE when neither.
  BOOL GetAccessToken(CString& token) const;
  // The client's address ("" without a request).
  std::string GetRemoteAddress() const;

  BOOL SendJsonResponse(Json::Value& value);
  BOOL SendResponseInvalidParameter(LPCWSTR msg);
  BOOL SendResponseBusy(LPCWSTR msg);
  BOOL SendResponseSystemError(LPCWSTR msg = nullptr);

  // Check-and-mark in the busy sets; only inside the singleton section (the
  // lock classes call them). FALSE: busy, and the busy reply has been sent.
  BOOL TryLockRoom(UINT rid);
  BOOL TryLockOrder(UINT oid);

  // The server that runs the route (its manager, or a test's host).
  void SetManager(IApiRouteHost* manager) { m_pManager = manager; }
  void SetConnection(mg_connection* conn) { m_pConn = conn; }
  void SetRequest(const mg_request_info* request) { m_pRequest = request; }
  IApiRouteHost* GetManager() const { return m_pManager; }
  mg_connection* GetConnection() const { return m_pConn; }

  // Set by the dispatcher once the token checked out: the employee behind it.
  void SetOperator(const API_TOKEN_USER& user) { m_operator = user; }
  const API_TOKEN_USER& GetOperator() const { return m_operator; }

  BOOL IsContentTooLarge() const { return m_bodyResult == API_BODY_TOO_LARGE; }
  // A form body with a broken escape is refused: its values cannot be trusted.
  BOOL IsFormBroken() const { return m_bFormBroken; }
  const std::string& GetContent() const { return m_content; }
  int GetContentLength() const { return static_cast<int>(m_content.size()); }

 protected:
  // Reads the body through the server library; false when it could not be had.
  API_BODY_RESULT ReadContent();

  std::string m_content;
  BOOL m_bContentRead = FALSE;
  API_BODY_RESULT m_bodyResult = API_BODY_OK;
  BOOL m_bFormBroken = FALSE;
  CString m_strQuery;
  CString m_strBody;
  API_PARAMS m_queryParams;
  API_PARAMS m_bodyParams;
  mg_connection* m_pConn = nullptr;
  const mg_request_info* m_pRequest = nullptr;
  IApiRouteHost* m_pManager = nullptr;
  API_TOKEN_USER m_operator;
};
