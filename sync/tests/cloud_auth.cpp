/*
 * Plays the token server for tests that run against a fake cloud. The constructor registers the
 * password route, whose handler puts each new token into the set that the guarded routes search,
 * so a token works until the set is emptied. Accounts, tokens and the grant count sit behind one
 * mutex, since handlers and test code may run on different threads. The handlers keep a pointer to
 * this object, so it must outlive the requests.
 */
#include "sync/tests/cloud_auth.h"

namespace pelk::synctest {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

CloudAuth::CloudAuth(pelk::testing::FakeCloud& cloud) : cloud_(cloud) {
  cloud_.SetHandler("POST", "/oauth/pwd", [this](const RecordedRequest& r) { return Grant(r); });
}

void CloudAuth::AddAccount(const std::string& user, const std::string& password) {
  std::lock_guard<std::mutex> lock(mutex_);
  accounts_[user] = password;
}

void CloudAuth::SetGrantExtra(const std::string& members) {
  std::lock_guard<std::mutex> lock(mutex_);
  extra_ = members;
}

void CloudAuth::Accept(const std::string& token) {
  std::lock_guard<std::mutex> lock(mutex_);
  tokens_.insert(token);
}

// The count of grants goes on, so after tok-1 has expired the next grant is tok-2 and never an
// expired name again.
void CloudAuth::ExpireAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  tokens_.clear();
}

int CloudAuth::Grants() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return issued_;
}

ScriptedReply CloudAuth::Grant(const RecordedRequest& request) {
  const auto* user = request.Field("username");
  const auto* password = request.Field("password");
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = user ? accounts_.find(user->value) : accounts_.end();
  if (it == accounts_.end() || !password || password->value != it->second)
    return ScriptedReply::Ok("{\"errCode\":10001,\"errMsg\":\"没有权限\"}");
  const std::string token = "tok-" + std::to_string(++issued_);
  tokens_.insert(token);
  std::string body = "{\"access_token\":\"" + token + "\",\"expires_in\":7200";
  // Spliced in as it stands: extra_ must be valid JSON members without braces or a leading comma.
  if (!extra_.empty()) body += "," + extra_;
  return ScriptedReply::Ok(body + "}");
}

void CloudAuth::Guard(const std::string& method, const std::string& path, const std::string& body) {
  cloud_.SetHandler(method, path, [this, body](const RecordedRequest& r) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (tokens_.count(QueryParam(r.query, "access_token"))) return ScriptedReply::Ok(body);
    const std::string message = refusal_ == 10012 ? "无效的身份" : "访问句柄已经过期";
    return ScriptedReply::Ok("{\"errCode\":" + std::to_string(refusal_) + ",\"errMsg\":\"" + message + "\"}");
  });
}

// Compares only at the start of a parameter, so a longer name ending in the same letters does not
// match. For "a=1&b=2" and "b" the second round starts at 4 and returns "2". Nothing is
// percent-decoded.
std::string QueryParam(const std::string& query, const std::string& name) {
  const std::string key = name + "=";
  for (size_t at = 0; at < query.size();) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    if (query.compare(at, key.size(), key) == 0) return query.substr(at + key.size(), end - at - key.size());
    at = end + 1;
  }
  return "";
}

}  // namespace pelk::synctest
