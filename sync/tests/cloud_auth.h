// The fake cloud's side of the access tokens: "oauth/pwd" hands out a new token
// ("tok-1", "tok-2", ...) for a known account, and guarded routes answer 10013
// to a token it never gave or has since expired (10012 when told so).
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "testing/fake_cloud/fake_cloud.h"

namespace pelk::synctest {

class CloudAuth {
 public:
  explicit CloudAuth(pelk::testing::FakeCloud& cloud);

  // An account "oauth/pwd" accepts (the business field is not checked).
  void AddAccount(const std::string& user, const std::string& password);
  // Extra members of the grant's reply, e.g. "\"user\":{...}".
  void SetGrantExtra(const std::string& members);
  // A token the server takes without a grant (one already held by a user row).
  void Accept(const std::string& token);
  void ExpireAll();
  // Answers body (200) to a call with a valid token, else the refusal code.
  void Guard(const std::string& method, const std::string& path, const std::string& body);
  void RefuseWith(int code) { refusal_ = code; }
  int Grants() const;

 private:
  pelk::testing::ScriptedReply Grant(const pelk::testing::RecordedRequest& request);

  pelk::testing::FakeCloud& cloud_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> accounts_;
  std::set<std::string> tokens_;
  std::string extra_;
  int issued_ = 0;
  int refusal_ = 10013;
};

// The value of a query parameter ("" when absent).
std::string QueryParam(const std::string& query, const std::string& name);

}  // namespace pelk::synctest
