#include "cashier/tests/support/delivery_env.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "cashier/tests/support/pay_orders.h"
#include "cashier/tests/support/till_env.h"
#include "data/data_manager.h"
#include "data/records/delivery_company.h"
#include "database/smart_query.h"

namespace cashier::tilltest {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

namespace {

Json::Value Parse(const std::string& text) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  reader->parse(text.data(), text.data() + text.size(), &root, &errors);
  return root;
}

std::string Compact(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, v);
}

// How long a held answer waits at most, so a failing test does not hang.
constexpr auto kLongestHold = std::chrono::seconds(30);

// Stands for the order number of the request in a scripted answer.
constexpr char kSentNumber[] = "$number";

}  // namespace

struct DeliveryCloud::State {
  mutable std::mutex mutex;
  std::condition_variable released;
  bool open = false;
  int held = 0;
  std::deque<DeliveryAnswer> script;
};

DeliveryCloud::DeliveryCloud() : state_(std::make_shared<State>()) {
  std::weak_ptr<State> weak = state_;
  Cloud().SetHandler("POST", kDeliveryPath, [weak](const RecordedRequest& request) {
    std::shared_ptr<State> s = weak.lock();
    if (!s) return ScriptedReply::Status(503);
    DeliveryAnswer answer = Refused(10006, "未安排的请求");
    {
      std::unique_lock<std::mutex> lock(s->mutex);
      if (!s->script.empty()) {
        answer = std::move(s->script.front());
        s->script.pop_front();
      }
      if (answer.held) {
        ++s->held;
        s->released.wait_for(lock, kLongestHold, [&] { return s->open; });
        --s->held;
      }
    }
    if (answer.json.empty()) return ScriptedReply::Reset();
    const size_t at = answer.json.find(kSentNumber);
    if (at != std::string::npos)
      answer.json.replace(at, sizeof kSentNumber - 1, Parse(request.body)["number"].asString());
    return ScriptedReply::Ok(answer.json);
  });
}

DeliveryCloud::~DeliveryCloud() {
  Release();
  Cloud().ClearRoutes();
  Cloud().ClearRequests();
}

void DeliveryCloud::Script(std::vector<DeliveryAnswer> answers) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  for (DeliveryAnswer& answer : answers) state_->script.push_back(std::move(answer));
}

void DeliveryCloud::Release() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->open = true;
  }
  state_->released.notify_all();
}

int DeliveryCloud::HeldNow() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->held;
}

std::vector<Json::Value> DeliveryCloud::Bodies() const {
  std::vector<Json::Value> bodies;
  for (const RecordedRequest& r : Cloud().Requests())
    if (r.path == kDeliveryPath) bodies.push_back(Parse(r.body));
  return bodies;
}

DeliveryAnswer DeliveryCloud::Delivered(UINT deliveryRid) {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["order"]["number"] = kSentNumber;
  reply["order"]["status"] = "WAIT_RECEIVE";
  reply["order"]["deliveryDetail"]["isDelivery"] = 1;
  if (deliveryRid != 0) reply["delivery"]["id"] = deliveryRid;
  return DeliveryAnswer{Compact(reply)};
}

DeliveryAnswer DeliveryCloud::Refused(int serverCode, const std::string& text) {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = serverCode;
  reply["errMsg"] = text;
  return DeliveryAnswer{Compact(reply)};
}

DeliveryAnswer DeliveryCloud::Held(DeliveryAnswer answer) {
  answer.held = true;
  return answer;
}

// --- DeliveryTill ---

DeliveryTill::DeliveryTill() {
  if (!pay_.Ready()) return;
  const struct { LPCWSTR name, code; } companies[] = {{L"顺丰速运", L"SF"}, {L"中通快递", L"ZTO"}};
  for (int i = 0; i < 2; ++i) {
    CDeliveryCompany row;
    row.rid = 500 + i;
    row.dcName = companies[i].name;
    row.dcCode = companies[i].code;
    row.m_ullMask = DeliveryCompanyCol::kAll & ~DeliveryCompanyCol::id;
    if (Data().AddDeliveryCompany(row) != 0) {
      ADD_FAILURE() << "courier company " << i;
      return;
    }
    companies_[i] = row.id;
  }
  ready_ = true;
}

COrder DeliveryTill::SeedOrder(LPCWSTR deliveryType) {
  const UINT oid = SeedPayOrder(PayOrder{{{pay_.Sale().Catalogue().cola, 1, 1200}}, 0, 1200});
  COrder order;
  order.id = oid;
  order.oIsOnline = 1;
  order.oDeliveryType = deliveryType;
  order.m_ullMask = OrderCol::oIsOnline | OrderCol::oDeliveryType;
  order.m_ullWhere = ORDER_COLUMN_ID;
  EXPECT_EQ(Data().SetOrder(order), 0u);
  return ReadOrder(oid);
}

std::vector<CDelivery> DeliveryTill::Deliveries(UINT oid) {
  std::vector<CDelivery> rows;
  CDelivery row;
  row.oid = oid;
  row.m_ullMask = DeliveryCol::kAll;
  row.m_ullWhere = DeliveryCol::oid;
  CDBSmartQuery* query =
      Data().StartGetDelivery(row, 0, 0, static_cast<LPCTSTR>(nullptr), DeliveryCol::id, 1);
  if (query == nullptr) {
    EXPECT_FALSE(Data().LastCursorFailed()) << "reading the deliveries of order " << oid;
    return rows;
  }
  while (Data().GetNextDelivery(query, row)) rows.push_back(row);
  Data().EndQuery(query);
  return rows;
}

}  // namespace cashier::tilltest
