// The password grant ("oauth/pwd"): the business account, or an employee of
// the business, gets a new access token. The business log-in sends no
// "business" field; an employee's does, except when the till refreshes the
// employee's token, which sends only the name and password.
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {

ScriptedReply ShopState::Grant(const RecordedRequest& request) {
  if (FormText(request, "grant_type") != "password") return ErrorReply(10006, "无效参数");
  const std::string user = FormText(request, "username");
  const std::string password = FormText(request, "password");
  const FormField* business = request.Field("business");
  const bool owner = !business && user == data.owner.username && password == data.owner.password;
  const Record* employee = nullptr;
  if (!owner && (!business || business->value == data.owner.username)) {
    for (size_t i = 0; i < data.staff.size() && i < data.employees.size(); ++i) {
      const Json::Value& e = data.employees[i].json;
      const bool named = user == data.staff[i].username || user == TextOf(e, "number");
      if (named && password == data.staff[i].password) employee = &data.employees[i];
    }
  }
  if (!owner && !employee) return ErrorReply(10001, "账号或密码错误");

  Json::Value reply(Json::objectValue);
  reply["access_token"] = tokens.Issue(DemoShop::kTokenSeconds);
  reply["token_type"] = "bearer";
  reply["expires_in"] = DemoShop::kTokenSeconds;
  if (employee) {
    Json::Value who(Json::objectValue);
    for (const char* key : {"guid", "username", "number", "firstName", "lastName", "mobile"})
      who[key] = employee->json[key];
    reply["user"] = who;
  }
  return JsonReply(reply);
}

}  // namespace pelk::testing::demo
