/*
 * Plays the payment cloud for the till's tests and drives its modal pay dialogs with keyboard,
 * clicks and waits. Each request takes the next scripted answer of its path, or the path's
 * default, and may be held until Release; the recorded requests are read back afterwards. PayTill
 * stores a clerk and a cashier fit for paying and seeds orders. PayScript queues steps that run on
 * the main window's loop, while the dialogs are opened by functions posted onto that same loop, so
 * that a step never sits inside DoModal. The cloud's handlers run on other threads, so its state
 * is guarded by a mutex.
 */
#include "cashier/tests/support/pay_cloud.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cwctype>
#include <mutex>
#include <thread>
#include <utility>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/pay_orders.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/user.h"
#include "data/tests/stored_rows.h"
#include "database/smart_query.h"
#include "platform/afx/afxwin.h"
#include "sync/manager/sync_manager.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

namespace {

// Every path PayCloud answers, with what it answers when its script is spent.
const char* const kPaths[] = {kAddOrderPath,    kPaidStatusPath,  kCancelOrderPath,  kCashPayPath,
                              kCustomerPayPath, kPointPayPath,    kCashCardPayPath,  kCardPayPath,
                              kWxMicroPayPath,  kWxQueryPath,     kAlipayBarPayPath, kAlipayQueryPath,
                              kAddPointPath,    kReducePointPath, kDeliveryPath,     kGetMemberPath};

// Empty indentation puts the whole reply on one line.
std::string Compact(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, v);
}

// Parse errors are dropped: the caller gets whatever root holds, which is a null value for an
// empty text.
Json::Value Parse(const std::string& text) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  reader->parse(text.data(), text.data() + text.size(), &root, &errors);
  return root;
}

// How long a silent answer waits at most, so a failing test does not hang.
constexpr auto kLongestSilence = std::chrono::seconds(30);

}  // namespace

// Owned by the PayCloud and seen by the route handlers through weak pointers. The mutex guards
// every field.
struct PayCloud::State {
  mutable std::mutex mutex;
  std::condition_variable released;
  bool open = false;  // silence ends at once
  // Requests waiting in a silent answer right now, not a total.
  int held = 0;
  // Answers still to give per path, each used once, front first.
  std::map<std::string, std::deque<CloudAnswer>> scripts;
  // Answers that are reused whenever a path's script is empty.
  std::map<std::string, CloudAnswer> defaults;
};

PayCloud::PayCloud() : state_(std::make_shared<State>()) {
  state_->defaults[kAddOrderPath] = Uploaded();
  state_->defaults[kPaidStatusPath] = PaidState(1, 0);
  state_->defaults[kCancelOrderPath] = Raw("{\"errCode\":0,\"isCancel\":1,\"cancelable\":0}");
  for (const char* path : kPaths) {
    // Only fills the gaps, so the three defaults set above survive; any other path refuses until a
    // test scripts it.
    if (state_->defaults.count(path) == 0) state_->defaults[path] = Refused(10006, "未安排的请求");
    // A weak pointer, so a route left registered neither keeps the state alive nor touches a
    // destroyed one: it answers 503. Once locked, the shared pointer keeps the state alive through
    // a long wait.
    std::weak_ptr<State> weak = state_;
    const std::string route = path;
    Cloud().SetHandler("POST", route, [weak, route](const RecordedRequest& request) {
      std::shared_ptr<State> s = weak.lock();
      if (!s) return ScriptedReply::Status(503);
      CloudAnswer answer;
      {
        std::unique_lock<std::mutex> lock(s->mutex);
        // Creates an empty queue on the path's first request, which then falls to the default.
        std::deque<CloudAnswer>& queue = s->scripts[route];
        if (!queue.empty()) {
          answer = std::move(queue.front());
          queue.pop_front();
        } else {
          answer = s->defaults[route];
        }
        if (answer.silent) {
          ++s->held;
          // The wait gives up the mutex, so Held, Release and other requests go on meanwhile. It
          // returns at once if the cloud is already open, and a timeout continues just like a
          // release.
          s->released.wait_for(lock, kLongestSilence, [&] { return s->open; });
          --s->held;
          // Silent() has no reply, so the connection is reset; an answer from Late() has one and
          // is sent after the wait.
          if (!answer.reply) return ScriptedReply::Reset();
        }
      }
      // Called with the mutex released, so a reply that takes long or calls back into the PayCloud
      // does not block on it.
      return answer.reply(request);
    });
  }
}

// Release goes first, so that a handler still in its silent wait ends now and not after up to 30
// s.
PayCloud::~PayCloud() {
  Release();
  Cloud().ClearRoutes();
  Cloud().ClearRequests();
}

// Appends to whatever is left of an earlier script; it does not replace it.
void PayCloud::Script(const std::string& path, std::vector<CloudAnswer> steps) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  for (CloudAnswer& step : steps) state_->scripts[path].push_back(std::move(step));
}

void PayCloud::SetDefault(const std::string& path, CloudAnswer answer) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->defaults[path] = std::move(answer);
}

// Nothing sets open back to false, so silent and late answers requested after this no longer wait.
void PayCloud::Release() {
  {
    // Changed under the mutex, or a handler between checking open and going to sleep could miss
    // the notification.
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->open = true;
  }
  state_->released.notify_all();
}

// Lets a step wait until a request has really reached the cloud and is stuck there.
int PayCloud::Held() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->held;
}

// Gives the same body to each request, whatever was sent.
CloudAnswer PayCloud::Raw(const std::string& json) {
  return CloudAnswer{[json](const RecordedRequest&) { return ScriptedReply::Ok(json); }};
}

CloudAnswer PayCloud::Accepted(UINT fee, UINT rid, int remainAmount, int remainPoint) {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["payment"]["id"] = rid;
  reply["payment"]["totalFee"] = fee;
  reply["order"]["id"] = rid;
  // A negative remainder means not given. With both negative the reply has no customer at all;
  // with 500 and -1 it has remainAmount 500 and remainPoint 0.
  if (remainAmount >= 0 || remainPoint >= 0) {
    reply["customer"]["number"] = "M0001";
    reply["customer"]["remainAmount"] = remainAmount < 0 ? 0 : remainAmount;
    reply["customer"]["remainPoint"] = remainPoint < 0 ? 0 : remainPoint;
  }
  return Raw(Compact(reply));
}

// Confirms the fee that was asked for: a request for 300 gets totalFee 300. This suits a default
// that serves different amounts, where Accepted would return its fixed fee.
CloudAnswer PayCloud::Echoed(UINT rid) {
  return CloudAnswer{[rid](const RecordedRequest& request) {
    // The fee as the request carried it: in the JSON body, or as a form field.
    UINT fee = 0;
    if (const auto* field = request.Field("fee"))
      fee = static_cast<UINT>(std::stoul(field->value));
    else
      fee = Parse(request.body)["pay"]["fee"].asUInt();
    Json::Value reply(Json::objectValue);
    reply["errCode"] = 0;
    reply["payment"]["id"] = rid;
    reply["payment"]["totalFee"] = fee;
    reply["order"]["id"] = rid;
    return ScriptedReply::Ok(Compact(reply));
  }};
}

// The refusal is in the body only; it travels by the same Ok reply as an acceptance, so the till
// has to read errCode.
CloudAnswer PayCloud::Refused(int serverCode, const std::string& text) {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = serverCode;
  reply["errMsg"] = text;
  return Raw(Compact(reply));
}

CloudAnswer PayCloud::Silent() {
  // The reply stays empty, which the handler takes as the sign to reset the connection.
  CloudAnswer answer;
  answer.silent = true;
  return answer;
}

// Takes any answer and delays it: the request is held until Release, then answered as usual.
CloudAnswer PayCloud::Late(CloudAnswer answer) {
  answer.silent = true;
  return answer;
}

// Sends back the GUID, number and online flag of the uploaded order, so one answer fits any order;
// only the id is fixed.
CloudAnswer PayCloud::Uploaded(UINT rid) {
  return CloudAnswer{[rid](const RecordedRequest& request) {
    const Json::Value sent = Parse(request.body);
    Json::Value reply(Json::objectValue);
    reply["errCode"] = 0;
    reply["errMsg"] = "ok";
    reply["order"]["id"] = rid;
    reply["order"]["guid"] = sent["guid"];
    reply["order"]["number"] = sent["number"];
    reply["order"]["isOnline"] = sent["isOnline"];
    return ScriptedReply::Ok(Compact(reply));
  }};
}

CloudAnswer PayCloud::Delivered(UINT deliveryRid) {
  return CloudAnswer{[deliveryRid](const RecordedRequest& request) {
    Json::Value reply(Json::objectValue);
    reply["errCode"] = 0;
    reply["order"]["number"] = Parse(request.body)["number"];
    reply["order"]["status"] = "WAIT_RECEIVE";
    reply["order"]["deliveryDetail"]["isDelivery"] = 1;
    // With deliveryRid 0 the reply has no delivery block, though the order still counts as
    // delivered.
    if (deliveryRid != 0) reply["delivery"]["id"] = deliveryRid;
    return ScriptedReply::Ok(Compact(reply));
  }};
}

CloudAnswer PayCloud::AlreadyUploaded() { return Refused(30016, "订单已存在"); }

namespace {

// The paid state of the order a paid-state request asks for (its GUID echoed).
Json::Value PaidStateReply(const RecordedRequest& request, int isPaid, UINT paidAmount) {
  // The GUID comes from the form field "order"; without that field an empty one is sent back.
  const pelk::testing::FormField* guid = request.Field("order");
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["order"]["guid"] = guid != nullptr ? guid->value : "";
  reply["order"]["status"] = isPaid ? "PAID" : "WAIT_PAY";
  reply["order"]["payDetail"]["isPaid"] = isPaid;
  reply["order"]["payDetail"]["paidAmount"] = paidAmount;
  return reply;
}

}  // namespace

CloudAnswer PayCloud::PaidState(int isPaid, UINT paidAmount) {
  return CloudAnswer{[isPaid, paidAmount](const RecordedRequest& request) {
    return ScriptedReply::Ok(Compact(PaidStateReply(request, isPaid, paidAmount)));
  }};
}

// A paid state that also lists a single payment covering the whole amount. Its id is the same in
// every such answer, while the number is the caller's.
CloudAnswer PayCloud::PaidWithPayment(UINT paidAmount, const std::string& number) {
  return CloudAnswer{[paidAmount, number](const RecordedRequest& request) {
    Json::Value reply = PaidStateReply(request, 1, paidAmount);
    Json::Value payment(Json::objectValue);
    payment["number"] = number;
    payment["id"] = 9300;
    payment["totalFee"] = paidAmount;
    reply["order"]["payments"].append(payment);
    return ScriptedReply::Ok(Compact(reply));
  }};
}

std::vector<RecordedRequest> PayCloud::Requests(const std::string& path) const {
  std::vector<RecordedRequest> found;
  for (RecordedRequest& r : Cloud().Requests())
    if (r.path == path) found.push_back(std::move(r));
  return found;
}

// i counts from 0 among the requests of this path only. Past the end it gives a null value and
// reports no failure.
Json::Value PayCloud::Body(const std::string& path, size_t i) const {
  const std::vector<RecordedRequest> requests = Requests(path);
  return i < requests.size() ? Parse(requests[i].body) : Json::Value();
}

std::vector<Json::Value> PayCloud::Bodies(const std::string& path) const {
  std::vector<Json::Value> bodies;
  for (const RecordedRequest& r : Requests(path)) bodies.push_back(Parse(r.body));
  return bodies;
}

// A missing request and a missing field both give an empty text, so check the count first where
// the difference matters.
std::string PayCloud::Field(const std::string& path, const char* name, size_t i) const {
  const std::vector<RecordedRequest> requests = Requests(path);
  if (i >= requests.size()) return "";
  const pelk::testing::FormField* field = requests[i].Field(name);
  return field != nullptr ? field->value : "";
}

void PayCloud::ClearRequests() { Cloud().ClearRequests(); }

// --- PayTill ---

PayTill::PayTill(TillOptions options) : sale_(std::move(options)) {
  // Leaves ready_ unset, since there is no workstation whose clerk and cashier could be updated.
  if (!sale_.Ready()) return;
  const TillEnv::Workstation& w = sale_.Station();
  CUser clerk;
  clerk.id = w.uid;
  clerk.uAccessToken = L"T-PAY";
  clerk.uIsExpired = 0;
  // The mask names the columns to write and the where mask those that pick the row, here the clerk
  // by id. A field set on the record but absent from the mask is not stored.
  clerk.m_ullMask = UserCol::uAccessToken | UserCol::uIsExpired;
  clerk.m_ullWhere = UserCol::id;
  EXPECT_EQ(Data().SetUser(clerk), 0u);
  CCashier cashier;
  cashier.id = w.cid;
  cashier.cEnableCustomerPay = cashier.cEnableReducePoint = cashier.cEnableConsumeCard = 1;
  cashier.cEnableWxpay = cashier.cEnableAlipay = 1;
  cashier.cAutoPrintCustomerPayBill = 0;
  // Has to name each field assigned above; one added there needs its column here too.
  cashier.m_ullMask = CashierCol::cEnableCustomerPay | CashierCol::cEnableReducePoint |
                      CashierCol::cEnableConsumeCard | CashierCol::cEnableWxpay | CashierCol::cEnableAlipay |
                      CashierCol::cAutoPrintCustomerPayBill;
  cashier.m_ullWhere = CashierCol::id;
  EXPECT_EQ(Data().SetCashier(cashier), 0u);
  ready_ = true;
}

namespace {

// The cloud takes an order only with a GUID on every line, as the order view gives them.
UINT WithLineGuids(CDataManager& data, UINT oid) {
  for (COrderProduct line : pelk::datatest::StoredLines(data, oid)) {
    line.MakeGuid();
    // Writes the GUID alone, leaving the line's other columns as they were stored.
    line.m_ullMask = OrderProductCol::opGuid;
    line.m_ullWhere = OrderProductCol::id;
    EXPECT_EQ(data.SetOrderProduct(line), 0u);
  }
  return oid;
}

}  // namespace

namespace {

// The member's number on the order, as the order view stores it with the member.
UINT WithMemberNumber(CDataManager& data, UINT oid) {
  // Changes one column of the stored order and returns the id, so that the call can wrap another
  // seeding call.
  COrder order;
  order.id = oid;
  order.oCustomerNumber = kMemberNumber;
  order.m_ullMask = OrderCol::oCustomerNumber;
  order.m_ullWhere = OrderCol::id;
  EXPECT_EQ(data.SetOrder(order), 0u);
  return oid;
}

}  // namespace

// Works from the inside out: the order is stored first, then its lines get GUIDs, then the order
// gets the member's number. The outer two need the id that the inner one returns.
UINT PayTill::SeedMemberOrder(UINT price) {
  return WithMemberNumber(
      Data(),
      WithLineGuids(Data(), SeedPayOrder(PayOrder{
                                {{sale_.Catalogue().cola, 1, price}}, 0, 0, sale_.Catalogue().member})));
}

// No member is attached, and the one cola line carries the whole price.
UINT PayTill::SeedPlainOrder(UINT price) {
  return WithLineGuids(Data(), SeedPayOrder(PayOrder{{{sale_.Catalogue().cola, 1, price}}}));
}

// The amount to recharge is the price of the order's only line; type and member make it a recharge
// for that member.
UINT PayTill::SeedRechargeOrder(UINT amount) {
  const UINT oid = WithLineGuids(
      Data(), SeedPayOrder(PayOrder{
                  {{sale_.Catalogue().cola, 1, amount}}, 0, 0, sale_.Catalogue().member, L"RECHARGE"}));
  COrder order;
  order.id = oid;
  order.oCustomerNumber = kMemberNumber;
  order.m_ullMask = OrderCol::oCustomerNumber;
  order.m_ullWhere = OrderCol::id;
  EXPECT_EQ(Data().SetOrder(order), 0u);
  return oid;
}

// Reads the order afresh from the data, so a test sees what was stored and not what a dialog holds
// in memory. A failed read is reported, but an order still comes back.
COrder PayTill::LoadOrder(UINT oid) {
  COrder order;
  order.id = oid;
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  EXPECT_EQ(Data().GetOrder(order), 0u) << "order " << oid;
  order.LoadProducts(1);
  // Cleared so that a caller who reuses the record for an update starts with no columns selected.
  order.m_ullMask = order.m_ullWhere = 0;
  return order;
}

CCustomer PayTill::LoadMember(LPCWSTR number) {
  CCustomer member;
  member.bcBusinessId = sale_.Station().bid;
  member.bcNumber = number;
  member.m_ullMask = ~0ULL;
  // Looked up by business and number together, as the caller knows the number but not the id.
  member.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcNumber;
  EXPECT_EQ(Data().GetCustomer(member), 0u);
  member.m_ullMask = member.m_ullWhere = 0;
  return member;
}

std::vector<COrder> PayTill::OrdersOfType(LPCWSTR type) {
  std::vector<COrder> found;
  // Serves twice: as the filter for the query and as the buffer each fetched row is read into,
  // hence the copy into found.
  COrder row;
  row.oType = type;
  row.m_ullMask = OrderCol::kAll;
  row.m_ullWhere = OrderCol::oType;
  CDBSmartQuery* query = Data().StartGetOrder(row, 0, 0, static_cast<LPCTSTR>(nullptr), OrderCol::id, 1);
  if (query == nullptr) return found;
  while (Data().GetNextOrder(query, row)) found.push_back(row);
  // Ends the query that StartGetOrder opened; the early return above has none to end.
  Data().EndQuery(query);
  return found;
}

// --- PayDialogTest ---

PayTill* PayDialogTest::till_ = nullptr;

// The till is shared by the suite's tests, so orders stored by one are still there for the next.
void PayDialogTest::SetUpTestSuite() { till_ = new PayTill(); }

void PayDialogTest::TearDownTestSuite() {
  delete till_;
  till_ = nullptr;
}

void PayDialogTest::SetUp() {
  ASSERT_TRUE(till_ != nullptr && till_->Ready());
  // Counts and indexes of requests start from zero for each test.
  cloud_.ClearRequests();
}

// The seed runs as a step after the log-in, not when Start is called, so ids it produces are
// available only to later steps. An empty seed adds no step.
PayScript& PayDialogTest::Start(std::function<void()> seed) {
  script_.Login(main_);
  if (seed) {
    script_.Then([seed] {
      seed();
      return true;
    });
  }
  return script_;
}

// --- Posting onto the loop ---

namespace {

constexpr UINT WM_RUN_POSTED = WM_APP + 77;

// Takes over the function that PostToLoop put on the heap and frees it after the call. If the
// function opens a modal dialog, this call stays on the stack until the dialog closes, while the
// dialog's own loop can enter the procedure again for further messages.
LRESULT CALLBACK PostedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_RUN_POSTED) {
    std::unique_ptr<std::function<void()>> fn(reinterpret_cast<std::function<void()>*>(lParam));
    (*fn)();
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Created once, on the first call, and owned by the thread that makes it; posted functions run on
// that thread, so the first call must come from the one running the loop.
HWND PostedWindow() {
  static HWND hwnd = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PostedProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PelkPayTestPosted";
    ::RegisterClassExW(&wc);
    // A message-only window: it is never shown or activated, so it does not disturb the checks for
    // the active window.
    return ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                             nullptr);
  }();
  return hwnd;
}

}  // namespace

// Meant to be polled: each time the path has fewer than n requests it fires one end-of-sync event
// and returns false. No event is fired once the count is reached.
bool AskedAfterSyncRuns(const PayCloud& cloud, const std::string& path, size_t n) {
  if (cloud.Count(path) >= n) return true;
  if (CSyncManager* sync = CSyncManager::GetInstance()) sync->FireOnEndSyncEvent(0);
  return false;
}

void PostToLoop(std::function<void()> fn) {
  // Ownership travels with the message to PostedProc. Only if posting fails is the function still
  // ours to delete.
  auto* heap = new std::function<void()>(std::move(fn));
  if (!::PostMessageW(PostedWindow(), WM_RUN_POSTED, 0, reinterpret_cast<LPARAM>(heap))) {
    delete heap;
    ADD_FAILURE() << "could not post onto the loop";
  }
}

// --- PayScript ---

PayScript::PayScript() { script_.answerBoxes = false; }
PayScript::~PayScript() = default;

PayScript& PayScript::Then(std::function<bool()> step) {
  script_.Then(std::move(step));
  return *this;
}

// Keeps a reference to the main window, which must therefore outlive the script.
PayScript& PayScript::Login(CPelkCashierDlg& main) {
  script_.TypeLogin(main, L"clerk", L"1234").Until([&main] { return main.IsLoggedIn() != FALSE; });
  return *this;
}

// Null once the window is destroyed, so steps do not act on a stale handle.
HWND PayScript::DialogWnd() const { return hwnd_ != nullptr && ::IsWindow(hwnd_) ? hwnd_ : nullptr; }

// Opens the dialog in one step and waits for it in the next. DoModal returns only when the dialog
// closes, so it is posted; called inside the step, it would hold up the steps meant to operate the
// dialog. The dialog must outlive the script.
PayScript& PayScript::Show(CDialog& dlg) {
  Then([this, &dlg] {
    // Clears what an earlier dialog of the same script left, or WaitClosed could succeed at once.
    closed_ = false;
    hwnd_ = nullptr;
    dlg_ = &dlg;
    PostToLoop([this, &dlg] {
      result_ = dlg.DoModal();
      closed_ = true;
      dlg_ = nullptr;
    });
    return true;
  });
  return Until([this, &dlg] {
    HWND hwnd = dlg.GetSafeHwnd();
    // Being visible is not enough: keys go to the active window, so typing sooner could land
    // elsewhere.
    if (hwnd == nullptr || !::IsWindowVisible(hwnd) || ::GetActiveWindow() != hwnd) return false;
    hwnd_ = hwnd;
    return true;
  });
}

// For code that creates its dialog itself, so that the object is not known beforehand. The next
// step finds it as the active window. closed_ stays false on this way, and WaitClosed goes by the
// window's disappearance.
PayScript& PayScript::Post(std::function<void()> fn) {
  Then([this, fn] {
    closed_ = false;
    hwnd_ = nullptr;
    dlg_ = nullptr;
    PostToLoop(fn);
    return true;
  });
  return Until([this] {
    HWND active = ::GetActiveWindow();
    auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(active));
    // Passes over windows that are no CDialog, such as a message box, as well as the main window
    // and any dialog that is its own root owner.
    if (dlg == nullptr || dlg == CWnd::FromHandlePermanent(::GetAncestor(active, GA_ROOTOWNER)) ||
        dynamic_cast<CPelkCashierDlg*>(dlg) != nullptr)
      return false;
    dlg_ = dlg;
    hwnd_ = active;
    return true;
  });
}

// Clears the edit by selecting everything and pressing Delete, and types in a second step. The
// keys go to whatever has the focus, so that step first checks the focus is still in this control.
PayScript& PayScript::Type(int id, const std::wstring& text) {
  Then([this, id] {
    HWND control = ::GetDlgItem(DialogWnd(), id);
    if (control == nullptr) return false;
    ::SetFocus(control);
    ::SendMessageW(control, EM_SETSEL, 0, -1);
    pelk::testing::KeyDown(VK_DELETE);
    pelk::testing::KeyUp(VK_DELETE);
    return true;
  });
  return Then([this, id, text] {
    if (::GetFocus() != ::GetDlgItem(DialogWnd(), id)) return false;
    pelk::testing::TypeText(text);
    return true;
  });
}

PayScript& PayScript::Scan(const std::wstring& code, bool enter) {
  return Then([code, enter] {
    // Key takes virtual-key codes, which for letters are the capitals: 'a' is 0x61, the code of
    // numpad 1, while 'A' is 0x41, the A key. Digits equal their own codes, so codes made of
    // letters and digits work; other characters do not map this way.
    for (wchar_t ch : code) pelk::testing::Key(static_cast<WORD>(std::towupper(ch)));
    if (enter) pelk::testing::Key(VK_RETURN);
    return true;
  });
}

PayScript& PayScript::Key(WORD vk) {
  return Then([vk] {
    pelk::testing::Key(vk);
    return true;
  });
}

PayScript& PayScript::Click(int id) {
  return Then([this, id] {
    ClickControl(DialogWnd(), id);
    return true;
  });
}

PayScript& PayScript::WaitStatus(const std::wstring& text) {
  return Until([this, text] {
    HWND hwnd = DialogWnd();
    // The whole text has to match, so a status that merely contains it keeps the script waiting.
    return hwnd != nullptr && ElementText(hwnd, L"line1/status") == text;
  });
}

// Waits for an active, visible window that is neither the pay dialog nor any other CDialog, and
// takes it for a message box. The constructor turned off the script's own answering, so each
// expected box needs this step. The texts are kept for BoxShown.
PayScript& PayScript::AnswerBox() {
  return Until([this] {
    HWND active = ::GetActiveWindow();
    if (active == nullptr || active == DialogWnd() || !::IsWindowVisible(active)) return false;
    if (dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(active)) != nullptr) return false;
    for (std::wstring& text : pelk::testing::AnswerMessageBox(active)) boxes_.push_back(std::move(text));
    return true;
  });
}

PayScript& PayScript::WaitClosed() {
  // The flag covers dialogs from Show, the vanished window those from Post. A null handle does not
  // count as closed, as no dialog has been found yet.
  return Until([this] { return closed_ || (hwnd_ != nullptr && !::IsWindow(hwnd_)); });
}

PayScript& PayScript::End(CDialog& main) {
  script_.End(main);
  return *this;
}

void PayScript::Run(CPelkCashierDlg& main) {
  // Steps also wait for the cloud's threads, which wake no loop: a tick does.
  HWND posted = PostedWindow();
  // Written here and read by the ticker thread, hence atomic.
  std::atomic<bool> done{false};
  std::thread ticker([&] {
    while (!done.load()) {
      ::PostMessageW(posted, WM_NULL, 0, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  script_.Run(main);
  // The ticker uses locals of this function by reference, so it must be stopped and joined before
  // they go.
  done.store(true);
  ticker.join();
}

// Compares whole texts with those of all the boxes answered so far, in any order.
bool PayScript::BoxShown(const std::wstring& text) const {
  for (const std::wstring& box : boxes_)
    if (box == text) return true;
  return false;
}

}  // namespace cashier::tilltest
