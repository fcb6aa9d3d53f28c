// One online order from its notice to the UI. The till's path: the fake chat
// server sends a "neword" chat to the logged-in till; the chat manager stores
// the customer, the hidden order and its notification; the online-order
// manager downloads the order through the transfer manager from the fake
// cloud's "/order/get", which merges it with its two lines; the stock moves;
// ORDER_RECV_ONLINE reaches the UI matrix on the GUI thread (timed to the
// handler's log line). Beside it a raw peer does the same work by hand: a
// loopback GET of the order JSON with libcurl (one handle), the JSON
// parsed, and the order, its lines and the stock moves written through
// prepared sqlite3 statements in one transaction.
//
//   BM_TillNoticeToUi      packet sent -> UI handler ran
//   BM_RawDownloadAndStore GET + parse + one transaction
//
// The two run interleaved and their ratio is printed at the end (the aim: within 3x).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <json/reader.h>
#include <json/value.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_order_rows.h"
#include "cashier/managers/matrix_ecim.h"
#include "cashier/tests/support/chat_till.h"
#include "cashier/tests/support/online_orders.h"
#include "chat/chat_packets.h"
#include "chat/notice_contents.h"
#include "data/records/order_product.h"
#include "data/records/product.h"
#include "foundation/framework/log_manager.h"
#include "pair_ratio.h"
#include "platform/win/codepage.h"
#include "platform/win/message.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace {

using cashier::tilltest::ChatTill;
using cashier::tilltest::CloudLine;
using cashier::tilltest::OnlineOrderReply;
using cashier::tilltest::OrderCloud;
using Clock = std::chrono::steady_clock;

constexpr int kWaitMs = 20000;

// The logged-in till, made once for the program and ended by main.
struct Till {
  Till() {
    chat = std::make_unique<ChatTill>();
    if (!chat->Ready()) return;
    cashier::tilltest::UseForDownloads(chat->Data(), chat->Sale().Station().uid);
    if (!chat->LogIn()) return;
    for (UINT pid : {chat->Sale().Catalogue().cola, chat->Sale().Catalogue().kungPao})
      guids.push_back(chat->Sale().ReadProduct(pid).pGuid.GetString());
    CLogManager* log = CLogManager::GetInstance();
    callback = log != nullptr ? log->AddLogCallback(&Till::OnLog, this) : 0;
    ready = callback != 0;
  }
  ~Till() {
    if (callback != 0) CLogManager::GetInstance()->RemoveLogCallback(callback);
  }

  // The UI matrix's handler of ORDER_RECV_ONLINE logs on the GUI thread as it starts.
  static int OnLog(void* self, char, LPCWSTR, const void*, LPCWSTR function, int, LPCWSTR) {
    if (function != nullptr && std::wstring(function) == L"CMatrixForm::MTX_ALL_ORDER_RECV_ONLINE") {
      auto* till = static_cast<Till*>(self);
      till->shownAt = Clock::now();
      till->shown.fetch_add(1);
    }
    return 0;
  }

  std::unique_ptr<ChatTill> chat;
  OrderCloud cloud;
  std::vector<std::wstring> guids;
  DWORD callback = 0;
  std::atomic<int> shown{0};
  Clock::time_point shownAt;
  bool ready = false;
};

std::unique_ptr<Till>& TillHolder() {
  static std::unique_ptr<Till> till;
  return till;
}

void BM_TillNoticeToUi(benchmark::State& state) {
  if (!TillHolder()) TillHolder() = std::make_unique<Till>();
  Till& till = *TillHolder();
  if (!till.ready) {
    state.SkipWithError("the till could not be made or logged in");
    return;
  }
  static int n = 0;
  for (auto _ : state) {
    const std::string number = "B-" + std::to_string(++n);
    const std::wstring wide = win::FromUtf8(number);
    till.cloud.Set(
        wide, OnlineOrderReply(wide, {CloudLine{till.guids[0], 2, 300}, CloudLine{till.guids[1], 1, 2800}}));
    CECPChat chat;
    chat.m_messageId = "bench-" + number;
    chat.m_sender = "system";
    chat.m_receiver = ChatTill::kNumber;
    chat.m_typeWord = "neword";
    chat.m_sendTime = 1767225600;
    CECPChatNewOrder content;
    content.m_customerNumber = "c-88";
    content.m_customerName = "李先生";
    content.m_mobile = "13600000000";
    content.m_station = "前台";
    content.m_room = "A3";
    content.m_orderNumber = number;
    content.m_subject = "宫保鸡丁等";
    content.m_price = 3400;
    content.m_commit = 1767225600;
    chat.SetContent(content);

    const int before = till.shown.load();
    const Clock::time_point sent = Clock::now();
    if (!till.chat->SendChat(chat)) {
      state.SkipWithError("the notice could not be sent");
      break;
    }
    const Clock::time_point end = sent + std::chrono::milliseconds(kWaitMs);
    while (till.shown.load() == before && Clock::now() < end) {
      pelk::testing::Pump();
      if (till.shown.load() != before) break;
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
    if (till.shown.load() == before) {
      state.SkipWithError("the order did not reach the UI");
      break;
    }
    const double seconds = std::chrono::duration<double>(till.shownAt - sent).count();
    state.SetIterationTime(seconds);
  }
}

size_t Keep(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// The raw peer: the till's three tables in its own sqlite file, the two
// products, statements prepared once, one curl handle.
class RawPeer {
 public:
  RawPeer() {
    sqlite3_open(folder_.NativePath("raw.db").c_str(), &db_);
    RawCreateTables(db_, {L"pelkOrder", L"pelkOrderProduct", L"pelkProduct"});
    insertOrder_ = RawPrepareColumns(db_, "pelkOrder", COrder::GetFieldDefine(), true);
    insertLine_ = RawPrepareColumns(db_, "pelkOrderProduct", COrderProduct::GetFieldDefine(), true);
    sqlite3_stmt* insertProduct = RawPrepareColumns(db_, "pelkProduct", CProduct::GetFieldDefine(), true);
    for (int i = 0; i < 2; ++i) {
      CProduct p;
      p.pBusinessId = 1;
      p.CreateGuid();
      p.pName = i == 0 ? L"可乐" : L"宫保鸡丁";
      p.pPrice = i == 0 ? 300 : 2800;
      p.pStock = p.pSalableStock = 1000000;
      if (RawInsertRecord(insertProduct, &p, CProduct::GetFieldDefine()))
        guids_.push_back(p.pGuid.GetString());
    }
    sqlite3_finalize(insertProduct);
    sqlite3_prepare_v2(db_, "SELECT id FROM pelkProduct WHERE pGuid=? AND pBusinessId=1", -1, &findProduct_,
                       nullptr);
    sqlite3_prepare_v2(db_,
                       "UPDATE pelkProduct SET pStock=pStock-?1,pSalableStock=pSalableStock-?1,"
                       "pTotalSales=pTotalSales+?1 WHERE id=?2",
                       -1, &lowerStock_, nullptr);
    reply_ = OnlineOrderReply(L"R", {CloudLine{guids_.size() > 0 ? guids_[0] : L"", 2, 300},
                                     CloudLine{guids_.size() > 1 ? guids_[1] : L"", 1, 2800}});
    const std::string reply = reply_;
    cashier::tilltest::Cloud().SetHandler(
        "GET", "/raw/order/get",
        [reply](const pelk::testing::RecordedRequest&) { return pelk::testing::ScriptedReply::Ok(reply); });
    curl_ = curl_easy_init();
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    // A connection per request, as the till's transfers open one per task: on
    // a kept one the fake cloud's reply (headers and body written apart)
    // waits for the client's delayed acknowledgement, some 40 ms.
    curl_easy_setopt(curl_, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Keep);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body_);
  }
  ~RawPeer() {
    for (sqlite3_stmt* s : {insertOrder_, insertLine_, findProduct_, lowerStock_}) sqlite3_finalize(s);
    sqlite3_close(db_);
    if (curl_ != nullptr) curl_easy_cleanup(curl_);
  }
  bool Ready() const { return guids_.size() == 2 && findProduct_ && lowerStock_ && curl_; }

  bool DownloadAndStore(const std::string& number) {
    body_.clear();
    const std::string url = cashier::tilltest::Cloud().HttpBase() + "/raw/order/get?onum=" + number;
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    if (curl_easy_perform(curl_) != CURLE_OK) return false;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(body_.data(), body_.data() + body_.size(), &root, nullptr)) return false;
    if (root["errCode"].asInt() != 0) return false;
    const Json::Value& v = root["order"];

    COrder order;
    order.oBusinessId = 1;
    order.oGuid = win::FromUtf8(v["guid"].asString()).c_str();
    order.oNumber = win::FromUtf8(number).c_str();
    order.oStatus = win::FromUtf8(v["status"].asString()).c_str();
    order.oIsOnline = v["isOnline"].asInt();
    order.oPrice = v["price"].asUInt();
    order.oProductPrice = v["productPrice"].asUInt();
    order.oIsPaid = 1;
    std::vector<std::pair<UINT, UINT>> moves;
    for (const Json::Value& e : v["products"]) {
      COrderProduct line;
      line.opBusinessId = 1;
      line.opRid = e["id"].asUInt();
      line.opGuid = win::FromUtf8(e["guid"].asString()).c_str();
      line.opProductGuid = win::FromUtf8(e["pguid"].asString()).c_str();
      line.opCount = e["count"].asUInt();
      line.opPrice = e["price"].asUInt();
      line.opTotalPrice = line.opCount * line.opPrice;
      const std::string pguid = e["pguid"].asString();
      sqlite3_bind_text(findProduct_, 1, pguid.c_str(), static_cast<int>(pguid.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(findProduct_) == SQLITE_ROW)
        line.opProductId = static_cast<UINT>(sqlite3_column_int64(findProduct_, 0));
      sqlite3_reset(findProduct_);
      if (line.opProductId != 0) moves.emplace_back(line.opProductId, line.opCount);
      order.AddOrderProduct(line);
    }
    MarkOrderNew(order);

    sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    bool ok = RawInsertOrderRows(db_, insertOrder_, insertLine_, order);
    for (const auto& [pid, count] : moves) {
      if (!ok) break;
      sqlite3_bind_int64(lowerStock_, 1, count);
      sqlite3_bind_int64(lowerStock_, 2, pid);
      ok = sqlite3_step(lowerStock_) == SQLITE_DONE && sqlite3_changes(db_) == 1;
      sqlite3_reset(lowerStock_);
    }
    sqlite3_exec(db_, ok ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    return ok;
  }

 private:
  pelk::testing::TempProgramFolder folder_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertOrder_ = nullptr;
  sqlite3_stmt* insertLine_ = nullptr;
  sqlite3_stmt* findProduct_ = nullptr;
  sqlite3_stmt* lowerStock_ = nullptr;
  CURL* curl_ = nullptr;
  std::string body_;
  std::string reply_;
  std::vector<std::wstring> guids_;
};

void BM_RawDownloadAndStore(benchmark::State& state) {
  RawPeer raw;
  if (!raw.Ready()) {
    state.SkipWithError("the raw peer could not be made");
    return;
  }
  static int n = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (!raw.DownloadAndStore("R-" + std::to_string(++n))) {
      state.SkipWithError("the order was not downloaded and stored");
      break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
  }
}

}  // namespace

BENCHMARK(BM_TillNoticeToUi)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawDownloadAndStore)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const int ret = bench_ratio::RunPairs(
      argc, argv, {{"BM_TillNoticeToUi/manual_time", "BM_RawDownloadAndStore/manual_time", 3}});
  TillHolder().reset();
  curl_global_cleanup();
  return ret;
}
