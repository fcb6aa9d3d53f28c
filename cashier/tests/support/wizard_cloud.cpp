#include "cashier/tests/support/wizard_cloud.h"

#include <vector>

namespace cashier::wizardtest {

namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

std::string ListPage(const char* key, const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : ",") + item;
  const std::string n = std::to_string(items.size());
  return "{\"errCode\":0,\"fromDate\":900,\"page\":1,\"total\":" + n + ",\"pageSize\":20,\"return\":" + n +
         ",\"" + key + "\":[" + list + "]}";
}

// The text of a string member of a JSON body ("" when absent).
std::string Member(const std::string& body, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const size_t at = body.find(key);
  if (at == std::string::npos) return "";
  const size_t from = at + key.size();
  return body.substr(from, body.find('"', from) - from);
}

const char kServerError[] = "{\"errCode\":10500,\"errMsg\":\"服务器错误\"}";

}  // namespace

WizardCloud::WizardCloud(pelk::testing::FakeCloud& cloud) : cloud_(cloud) {
  cloud_.ClearRoutes();
  cloud_.ClearRequests();
  cloud_.SetHandler("POST", "/oauth/pwd", [](const RecordedRequest& r) {
    const auto* user = r.Field("username");
    const auto* password = r.Field("password");
    if (user == nullptr || password == nullptr || user->value != kAccount || password->value != kPassword)
      return ScriptedReply::Ok("{\"errCode\":10001,\"errMsg\":\"账号或密码错误\"}");
    return ScriptedReply::Ok("{\"access_token\":\"tok-demo\",\"expires_in\":7200}");
  });
  cloud_.SetDefault(
      "GET", "/business/queryinfo",
      ScriptedReply::Ok("{\"errCode\":0,\"uid\":501,\"username\":\"demo\",\"firstName\":\"演示餐厅\","
                        "\"guid\":\"BG-1\"}"));
  cloud_.SetDefault("GET", "/employee/list", ScriptedReply::Ok(ListPage("employees", {})));
  cloud_.SetHandler("POST", "/station/list", [this](const RecordedRequest&) {
    if (failLists_) return ScriptedReply::Ok(kServerError);
    return ScriptedReply::Ok(
        ListPage("stations", {"{\"id\":70,\"guid\":\"SG1\",\"name\":\"一号店\",\"display\":\"一号店\"}"}));
  });
  cloud_.SetDefault("POST", "/cashier/list",
                    ScriptedReply::Ok(ListPage(
                        "cashiers", {"{\"id\":1,\"guid\":\"CG1\",\"sguid\":\"SG1\",\"name\":\"一号机\"}"})));
  cloud_.SetDefault("POST", "/product/list", ScriptedReply::Ok(ListPage("products", {})));
  cloud_.SetDefault("POST", "/cat/list", ScriptedReply::Ok(ListPage("categories", {})));
  cloud_.SetDefault("POST", "/dc/list", ScriptedReply::Ok(ListPage("companys", {})));
  cloud_.SetDefault("POST", "/room/list", ScriptedReply::Ok(ListPage("rooms", {})));
  cloud_.SetDefault("POST", "/printer/list", ScriptedReply::Ok(ListPage("printers", {})));
  cloud_.SetDefault("POST", "/stock/list", ScriptedReply::Ok(ListPage("products", {})));
  // The cashier asked for, as the till knows it.
  cloud_.SetHandler("POST", "/cashier/get", [](const RecordedRequest& r) {
    return ScriptedReply::Ok("{\"errCode\":0,\"cashier\":{\"guid\":\"" + Member(r.body, "guid") + "\"}}");
  });
  for (const char* path : {"/station/add", "/station/set"})
    cloud_.SetHandler("POST", path, [this](const RecordedRequest&) {
      if (failUploads_) return ScriptedReply::Ok(kServerError);
      return ScriptedReply::Ok("{\"errCode\":0,\"station\":{\"id\":" + std::to_string(nextRid_++) + "}}");
    });
  for (const char* path : {"/cashier/add", "/cashier/set"})
    cloud_.SetHandler("POST", path, [this](const RecordedRequest&) {
      if (failUploads_) return ScriptedReply::Ok(kServerError);
      return ScriptedReply::Ok("{\"errCode\":0,\"cashier\":{\"id\":" + std::to_string(nextRid_++) + "}}");
    });
}

WizardCloud::~WizardCloud() { cloud_.ClearRoutes(); }

int WizardCloud::Count(const std::string& path) const {
  int n = 0;
  for (const RecordedRequest& r : cloud_.Requests()) n += r.path == path;
  return n;
}

}  // namespace cashier::wizardtest
