// The order view's kitchen print command through the chooser, on paper: the
// station's two kitchen printers (hot dishes and drinks, each a queue of the
// private CUPS) get the real printer program's bills, read back as text.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/dlg_print_order_product.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_print_order_product_ids.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/pay_orders.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/sale_printing.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/order_product.h"
#include "data/records/print_template.h"
#include "data/records/printer.h"
#include "data/records/product_category.h"
#include "data/records/product_category_map.h"
#include "data/settings.h"
#include "data/tests/stored_rows.h"
#include "foundation/ui/ui_manager.h"
#include "platform/win/codepage.h"
#include "printing/print_manager.h"
#include "skin/api/qvs_api.h"
#include "testing/cups_jobs.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"
#include "testing/wait.h"

namespace cashier::tilltest {
namespace {

namespace chooser_ids = cashier::skin_ids::dlg_print_order_product;

// The tests search the printed bills for the kitchen's name, the dish names and the note, so the
// elements that print those have to stay in this template.
const wchar_t kKitchenTemplate[] =
    L"<doc><row><text>厨房：</text><oKitchen/></row><row><text>单号：</text><oNumber/></row>"
    L"<table id=\"products\"><row><opFullName width=\"50\"/><opCount width=\"15\"/></row></table>"
    L"<row><remark/></row></doc>";

// The shop: cola is a drink, kung pao a hot dish; a printer for each.
struct KitchenShop {
  // Row ids of the two printers. 0 means the printer was not stored, which is how SeedShop
  // recognises a failure.
  UINT hotPrinter = 0, barPrinter = 0;
  std::string hotQueue, barQueue;
};

// Stores one template, then for each dish a category, its product mapping and a printer. The order
// is fixed because later rows refer to ids of earlier ones. It returns false as soon as a needed
// row or queue is missing, and SetUp then fails each test of the suite.
bool SeedShop(SaleEnv& sale, KitchenShop& shop) {
  const std::vector<std::string> queues = pelk::testing::PrivateCupsQueues();
  if (queues.size() < 2) {
    ADD_FAILURE() << "two private CUPS queues are needed";
    return false;
  }
  shop.hotQueue = queues[0];
  shop.barQueue = queues[1];
  CDataManager& data = sale.Data();
  const TillEnv::Workstation& w = sale.Station();

  CPrintTemplate kitchen;
  kitchen.ptBusinessId = w.bid;
  kitchen.ptStationId = w.sid;
  kitchen.ptName = L"kitchen";
  kitchen.ptIsCustomPage = 1;
  kitchen.ptPageWidth = 80;
  kitchen.ptPageHeight = 200;
  kitchen.ptFontSize = 10;
  kitchen.ptPageSpace = 5;
  kitchen.ptRowSpace = 2;
  kitchen.ptColumnSpace = 2;
  kitchen.ptTemplate = kKitchenTemplate;
  // The id column is left out of the mask, and kitchen.id is read only after the add, when the
  // printers below refer to the stored template.
  kitchen.m_ullMask = PrintTemplateCol::kAll & ~PrintTemplateCol::id;
  if (data.AddPrintTemplate(kitchen) != 0) return false;

  // Returns the new printer's id, or 0 if one of the three adds fails. The one name serves as
  // category name, printer name and printer category, so the tests can look for the same word in
  // the chooser and on paper.
  auto category = [&](LPCWSTR name, UINT product, const std::string& queue) -> UINT {
    CProductCategory row;
    row.pcBusinessId = w.bid;
    row.pcName = name;
    row.m_ullMask = ProductCategoryCol::kAll & ~ProductCategoryCol::id;
    if (data.AddProductCategory(row) != 0) return 0;
    CProductCategoryMap map;
    map.pcmBusinessId = w.bid;
    map.pcmCategoryId = row.id;
    map.pcmProductId = product;
    map.m_ullMask = ProductCategoryMapCol::kAll & ~ProductCategoryMapCol::id;
    if (data.AddProductCategoryMap(map) != 0) return 0;
    CPelkPrinter printer;
    printer.pBusinessId = w.bid;
    printer.pStationId = w.sid;
    printer.pTemplateId = kitchen.id;
    printer.pCategoryId = row.id;
    printer.pName = name;
    printer.pType = L"KITCHEN";
    printer.pCategory = name;
    // This ties the printer to its CUPS queue. Queue names are held as UTF-8 here and have to be
    // widened for the record.
    printer.pDeviceName = win::FromUtf8(queue).c_str();
    printer.pEnable = 1;
    printer.m_ullMask = PelkPrinterCol::kAll & ~PelkPrinterCol::id;
    return data.AddPelkPrinter(printer) == 0 ? printer.id : 0;
  };
  shop.hotPrinter = category(L"热菜", sale.Catalogue().kungPao, shop.hotQueue);
  shop.barPrinter = category(L"酒水", sale.Catalogue().cola, shop.barQueue);
  // The print manager keeps the printers it read.
  if (CPrintManager* print = CPrintManager::GetInstance()) print->DeletePrinters();
  return shop.hotPrinter != 0 && shop.barPrinter != 0;
}

// Jobs per queue of the private cupsd (both queues feed one printer, which
// numbers the jobs in the order they reach it, not by queue).
std::map<std::string, size_t> QueueCounts(const KitchenShop& shop) {
  // Both queues get an entry even with no jobs, so a comparison can expect an explicit count of 0
  // for the idle one.
  std::map<std::string, size_t> counts;
  for (const std::string& queue : {shop.hotQueue, shop.barQueue})
    counts[queue] = pelk::testing::CupsQueueJobs(queue).size();
  return counts;
}

// The texts of the printer's jobs after the mark, once `expected` came.
std::vector<std::string> JobTexts(int mark, int expected) {
  // Job numbers run on from the mark: with mark 7 and expected 2 it waits for jobs 8 and 9. A job
  // that does not come adds a failure and an empty text, so the result still has `expected`
  // entries.
  std::vector<std::string> texts;
  for (int n = mark + 1; n <= mark + expected; ++n) {
    const std::string file = pelk::testing::WaitForCupsJobFile(n, 30000);
    EXPECT_FALSE(file.empty()) << "kitchen job " << n << " did not come";
    texts.push_back(file.empty() ? std::string() : pelk::testing::ReadPdfText(file));
  }
  return texts;
}

// The bill text is UTF-8, so the wide literal is converted before the byte search.
bool Holds(const std::string& text, const wchar_t* part) {
  return text.find(win::ToUtf8(part)) != std::string::npos;
}

// A print server that takes connections and never answers, as a hung cupsd
// does: the printer program's requests wait on it until Release drops every
// connection and stops listening.
class HungPrintServer {
 public:
  // Binds to the loopback address with port 0, so the system picks a free port. If any step fails
  // the constructor returns without starting the thread, and Listening() reports false.
  HungPrintServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(at);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0 ||
        pipe(stop_) != 0)
      return;
    // getsockname has overwritten `at` with the port really assigned, still in network byte order.
    address_ = "127.0.0.1:" + std::to_string(ntohs(at.sin_port));
    // Started last, because Serve reads listener_ and stop_ without a lock and both must be final
    // by then.
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread must be joined before thread_ is destroyed, since destroying a joinable std::thread
  // terminates the program.
  ~HungPrintServer() { Release(); }

  // True from a complete setup until Release has joined the thread.
  bool Listening() const { return thread_.joinable(); }
  const std::string& Address() const { return address_; }
  int Connections() const { return connections_; }

  // The byte in the pipe wakes the poll, the join waits for Serve to close its clients, and only
  // then are the descriptors closed, so none is closed while the thread still uses it. A second
  // call, such as the destructor's after an explicit one, finds no thread and only -1 descriptors
  // and does nothing.
  void Release() {
    if (thread_.joinable()) {
      (void)!write(stop_[1], "x", 1);
      thread_.join();
    }
    for (int fd : {listener_, stop_[0], stop_[1]})
      if (fd >= 0) close(fd);
    listener_ = stop_[0] = stop_[1] = -1;
  }

 private:
  // Runs on thread_ and handles the stop pipe, the listener and the clients in one poll loop.
  void Serve() {
    std::vector<int> clients;
    for (;;) {
      // The set is rebuilt each round: index 0 is the stop pipe, 1 the listener, and clients begin
      // at 2.
      std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
      for (int fd : clients) fds.push_back({fd, POLLIN, 0});
      // There is no timeout, so an idle server sleeps here until a connection, client data or the
      // stop byte arrives.
      if (poll(fds.data(), fds.size(), -1) < 0) break;
      if (fds[0].revents != 0) break;
      if (fds[1].revents != 0) {
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
          clients.push_back(client);
          ++connections_;
        }
      }
      // What the clients send is read and left unanswered.
      char buffer[4096];
      // The bound is fds.size(), not the client count: a client accepted in this round has no poll
      // entry yet and is served from the next round on. Reading only where poll reported an event
      // keeps the loop from blocking on a silent client.
      for (size_t i = 2; i < fds.size(); ++i)
        if (fds[i].revents != 0) (void)!read(fds[i].fd, buffer, sizeof(buffer));
    }
    // Closing these connections is what ends the wait of the requests still hanging on them.
    for (int fd : clients) close(fd);
  }

  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::string address_;
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// The environment, printing and shop are built once for the suite, while each test has its own
// main window and script. The helpers only queue steps on script_; nothing happens on screen until
// Run(), so expectations about the outcome belong after it.
class KitchenChooserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sale_ = new SaleEnv();
    printing_ = new SalePrinting(*sale_);
    shop_ = new KitchenShop();
    // The shop is seeded only if printing is ready, and SetUp checks the combined result.
    seeded_ = printing_->Ready() && SeedShop(*sale_, *shop_);
  }
  // Deleted in reverse order of creation, because printing_ was built on sale_.
  static void TearDownTestSuite() {
    delete shop_;
    delete printing_;
    delete sale_;
  }
  void SetUp() override { ASSERT_TRUE(sale_->Ready() && seeded_); }

  // Logs in, stores an order of one kung pao and one cola (with an
  // attribute and a remark), opens it in the order view and gives the
  // kitchen command; the chooser's window once it shows.
  PayScript& OpenChooser() {
    script_.Login(main_)
        .Until([this] { return main_.GetOrderView() != nullptr; })
        .Then([this] {
          // The order is stored inside the step, after the order view exists, so orderId_ and the
          // line ids are still 0 while the script is being put together.
          orderId_ = SeedPayOrder(
              PayOrder{{{sale_->Catalogue().kungPao, 1, 2800}, {sale_->Catalogue().cola, 2, 300}}});
          for (COrderProduct line : pelk::datatest::StoredLines(sale_->Data(), orderId_)) {
            if (line.opProductId == sale_->Catalogue().kungPao) {
              kungPaoLine_ = line.id;
              continue;
            }
            colaLine_ = line.id;
            line.opAttribute = L"少冰";
            line.opRemark = L"先上";
            // The mask limits the update to these two columns, and m_ullWhere picks the row by its
            // id.
            line.m_ullMask = OrderProductCol::opAttribute | OrderProductCol::opRemark;
            line.m_ullWhere = OrderProductCol::id;
            EXPECT_EQ(sale_->Data().SetOrderProduct(line), 0u);
          }
          CDlgOrderMain* view = main_.GetOrderView();
          view->LoadOrder(orderId_, 0);
          // The marks are taken just before the command, so jobs printed by earlier tests into the
          // same queues do not count.
          printing_->Mark();
          mark_ = pelk::testing::LastCupsJobNumber();
          queued_ = QueueCounts(*shop_);
          // Posted rather than sent, so this step returns before the command is handled and the
          // later steps can answer the box and work the chooser.
          view->PostMessage(WM_COMMAND, cashier::skin_ids::dlg_order_main::kCmdKitchenPrint);
          return true;
        })
        .AnswerBox()
        .Until([this] {
          // FromHandlePermanent gives only windows that already have an MFC object, and null
          // otherwise. The cast then passes over other active windows, and the step is tried
          // again.
          auto* dlg = dynamic_cast<CDlgPrintOrderProduct*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
          if (dlg == nullptr || !::IsWindowVisible(dlg->GetSafeHwnd())) return false;
          chooser_ = dlg->GetSafeHwnd();
          return true;
        });
    return script_;
  }

  void* List(int id) const {
    void* list = nullptr;
    qvsGetWindowSkin(chooser_, static_cast<UINT>(id), &list);
    return list;
  }
  // List items are named by a prefix and a database id: "op" for order lines and "pt" for
  // printers, so printer 3 is "pt3".
  void* Item(int list, const wchar_t* prefix, UINT id) const {
    return qvsListBoxGetItemById(List(list), (prefix + std::to_wstring(id)).c_str());
  }
  // An item that is not in the list counts as unticked.
  bool Ticked(int list, const wchar_t* prefix, UINT id) const {
    void* item = Item(list, prefix, id);
    return item != nullptr &&
           qvsIsElementChecked(qvsListBoxGetItemElement(List(list), item), chooser_ids::kItemCheck) != 0;
  }
  // Clicks the item's check box and waits until it flipped.
  PayScript& Tick(int list, const wchar_t* prefix, const UINT* id) {
    // Shared by the two steps below, which run after Tick has returned. For the same reason the id
    // comes as a pointer: the line ids are filled in only while the script runs, and a copy taken
    // now would be 0.
    auto before = std::make_shared<bool>(false);
    script_.Then([this, list, prefix, id, before] {
      void* item = Item(list, prefix, *id);
      EXPECT_NE(item, nullptr) << "no item " << *id;
      if (item == nullptr) return true;
      *before = Ticked(list, prefix, *id);
      // The row has to be scrolled into view before its position is read, because the click goes
      // to real screen coordinates.
      qvsListBoxEnsureVisible(List(list), item);
      RECT row{};
      qvsGetElementClientPos(qvsListBoxGetItemElement(List(list), item), &row, nullptr, 0);
      // A row from top 100 to bottom 144 with left 0 is clicked at x 30, y 122.
      POINT at{row.left + 30, (row.top + row.bottom) / 2};  // inside the 44-pixel check box
      ::ClientToScreen(qvsGetWindow(List(list)), &at);
      pelk::testing::Click(at.x, at.y);
      return true;
    });
    // The wait is for a change, not for a tick, so calling Tick twice on an item unticks it again.
    return script_.Until([this, list, prefix, id, before] { return Ticked(list, prefix, *id) != *before; });
  }
  // Presses a button of the chooser with the floating message emptied first.
  PayScript& Press(int button) {
    // Blanking the message makes a following Alerted wait for a newly raised text, even when the
    // same warning was shown before.
    return script_.Then([this, button] {
      PELKAutoAlert(L" ");
      ::PostMessageW(chooser_, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(chooser_, button)));
      return true;
    });
  }
  // The text is captured by value, since the caller's string is gone by the time the step runs.
  PayScript& Alerted(const std::wstring& text) {
    return script_.Until([text] { return FloatMessage() == text; });
  }
  PayScript& Closed() {
    return script_.Until([this] { return !::IsWindow(chooser_); });
  }
  void Run() { script_.End(main_).Run(main_); }

  static SaleEnv* sale_;
  static SalePrinting* printing_;
  static KitchenShop* shop_;
  static bool seeded_;

  CPelkCashierDlg main_;
  PayScript script_;
  HWND chooser_ = nullptr;
  UINT orderId_ = 0, kungPaoLine_ = 0, colaLine_ = 0;
  int mark_ = 0;
  std::map<std::string, size_t> queued_;  // jobs per queue at the mark

  // Jobs each queue got since the mark.
  std::map<std::string, size_t> NewJobs() {
    // Subtracts the counts at the mark: a queue with 3 jobs then and 4 now yields 1.
    std::map<std::string, size_t> counts = QueueCounts(*shop_);
    for (auto& [queue, count] : counts) count -= queued_[queue];
    return counts;
  }
};

SaleEnv* KitchenChooserTest::sale_ = nullptr;
SalePrinting* KitchenChooserTest::printing_ = nullptr;
KitchenShop* KitchenChooserTest::shop_ = nullptr;
bool KitchenChooserTest::seeded_ = false;

// Printers are asked for before lines; then only the ticked lines go, and
// only to the ticked printers, with the note as typed.
TEST_F(KitchenChooserTest, OnlyTheTickedLinesReachTheTickedPrinters) {
  // The steps capture these locals by reference, which holds because Run() plays the script before
  // the test returns.
  std::vector<std::wstring> printers, lines;
  std::wstring note;
  OpenChooser().Then([&] {
    for (int id : {chooser_ids::kListPrinters, chooser_ids::kListLines}) {
      void* list = List(id);
      for (int i = 0; i < qvsListBoxGetItemCount(list); ++i) {
        wchar_t text[128] = {};
        qvsListBoxGetItemText(list, qvsListBoxGetItem(list, i), L"line0/text", text, 128);
        (id == chooser_ids::kListPrinters ? printers : lines).push_back(text);
      }
    }
    // The note is read before anything is typed, to check the text the chooser opens with.
    note = ControlText(chooser_, chooser_ids::kEditNote);
    return true;
  });
  Press(IDOK);
  Alerted(L"请勾选要送单的打印设备。");  // nothing ticked at all
  Tick(chooser_ids::kListLines, L"op", &kungPaoLine_);
  Press(IDOK);
  Alerted(L"请勾选要送单的打印设备。");  // a line but no printer
  // This second click takes the line's tick off again, so the next press has a printer but no line
  // and draws the other warning.
  Tick(chooser_ids::kListLines, L"op", &kungPaoLine_);
  Tick(chooser_ids::kListPrinters, L"pt", &shop_->hotPrinter);
  Press(IDOK);
  Alerted(L"请勾选要打印商品。");
  script_.Then([&] {
    EXPECT_TRUE(::IsWindowVisible(chooser_));
    // None of the three refused presses may have printed anything or closed the chooser.
    EXPECT_EQ(printing_->JobsSinceMark(), 0);
    HWND edit = ::GetDlgItem(chooser_, chooser_ids::kEditNote);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    // EM_SETSEL with 0 and -1 selected the whole note, so one key press empties it before the new
    // text is typed.
    pelk::testing::Key(VK_DELETE);
    pelk::testing::TypeText(L"加急 不要辣");
    return true;
  });
  // Waits until the typed text has arrived in full, so the note is complete before sending.
  script_.Until([&] { return ControlText(chooser_, chooser_ids::kEditNote) == L"加急 不要辣"; });
  // Cola is ticked too, but its printer is not.
  Tick(chooser_ids::kListLines, L"op", &kungPaoLine_);
  Tick(chooser_ids::kListLines, L"op", &colaLine_);
  script_.Then([&] {
    pelk::testing::CaptureWindowImage(chooser_).SaveShot("kitchen-chooser.png");
    return true;
  });
  Press(IDOK);
  Closed();
  Run();

  EXPECT_EQ(printers, (std::vector<std::wstring>{L"热菜", L"酒水"}));
  // The chooser shows a line's attribute and remark after its name, joined by commas, which is why
  // OpenChooser stores both on the cola.
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"宫保鸡丁", L"可乐,少冰,先上"}));
  EXPECT_EQ(note, L"重打印");
  // Waiting for the job comes first; counting the queues before it arrived could give 0.
  const std::vector<std::string> bills = JobTexts(mark_, 1);
  EXPECT_EQ(NewJobs(), (std::map<std::string, size_t>{{shop_->hotQueue, 1}, {shop_->barQueue, 0}}));
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_TRUE(Holds(bills[0], L"热菜")) << bills[0];
  EXPECT_TRUE(Holds(bills[0], L"宫保鸡丁")) << bills[0];
  // The cola was ticked, but it belongs to the drinks printer, which was not, so it must not turn
  // up on the hot dishes' bill.
  EXPECT_FALSE(Holds(bills[0], L"可乐")) << bills[0];
  EXPECT_TRUE(Holds(bills[0], L"加急 不要辣")) << bills[0];
}

TEST_F(KitchenChooserTest, SendEverythingIgnoresTheTicks) {
  OpenChooser();
  // Only the drinks side is ticked, so a bill for the hot dishes can come only if the ticks are
  // ignored.
  Tick(chooser_ids::kListPrinters, L"pt", &shop_->barPrinter);
  Tick(chooser_ids::kListLines, L"op", &colaLine_);
  Press(chooser_ids::kBtnSendAll);
  Closed();
  Run();

  std::vector<std::string> bills = JobTexts(mark_, 2);
  EXPECT_EQ(NewJobs(), (std::map<std::string, size_t>{{shop_->hotQueue, 1}, {shop_->barQueue, 1}}));
  ASSERT_EQ(bills.size(), 2u);
  // Each kitchen's bill holds its own category's line.
  std::sort(bills.begin(), bills.end(), [](const std::string& a, const std::string& b) {
    // The two bills may arrive in either order; this puts the one naming the hot kitchen first.
    return Holds(a, L"热菜") && !Holds(b, L"热菜");
  });
  const std::string& hot = bills[0];
  const std::string& bar = bills[1];
  EXPECT_TRUE(Holds(hot, L"热菜")) << hot;
  EXPECT_TRUE(Holds(hot, L"宫保鸡丁")) << hot;
  EXPECT_FALSE(Holds(hot, L"可乐")) << hot;
  // The note was left alone here, so the chooser's preset text is printed.
  EXPECT_TRUE(Holds(hot, L"重打印")) << hot;
  EXPECT_TRUE(Holds(bar, L"酒水")) << bar;
  EXPECT_TRUE(Holds(bar, L"可乐")) << bar;
  EXPECT_FALSE(Holds(bar, L"宫保鸡丁")) << bar;
}

// With the print server hung, the kitchen bills wait on a worker: the order
// view answers a tap meanwhile, and once the server goes the outcome comes
// back: the cashier is told which printers did not get the order, and its
// lines stay unsent.
TEST_F(KitchenChooserTest, AHungPrintServerLeavesTheViewAnswering) {
  HungPrintServer hung;
  ASSERT_TRUE(hung.Listening());
  // Copied into a string, because the pointer from getenv may not survive the setenv in the
  // script.
  const std::string cups = std::getenv("CUPS_SERVER") != nullptr ? std::getenv("CUPS_SERVER") : "";
  // The line list, whose rows the tap selects.
  const UINT cid = sale_->Station().cid;
  const LONG touchPanel = sale_->Data().GetCashierSettingLong(cid, CASHIER_SETTING_ORDER_USE_PTP);
  // Set before the script logs in, and the old value is put back after Run(), since the suite's
  // tests share this data.
  sale_->Data().SetCashierSettingLong(cid, CASHIER_SETTING_ORDER_USE_PTP, 0);
  // Only the start of the message; rfind(failed, 0) == 0 tests that a text begins with it.
  const std::wstring failed = L"送厨失败：订单";
  std::wstring number;
  OpenChooser().Then([&] {
    number = main_.GetOrderView()->GetOrder().oNumber.GetString();
    // The printer programs started from now on ask the hung server.
    setenv("CUPS_SERVER", hung.Address().c_str(), 1);
    return true;
  });
  Press(chooser_ids::kBtnSendAll);
  Closed();
  // A connection shows that a printer program is already waiting on the hung server, so the tap
  // really falls within the wait.
  script_.Until([&] { return hung.Connections() > 0; }).Then([&] {
    COrderProductGrid& grid = main_.GetOrderView()->GetGrid();
    RECT cell{};
    grid.GetCellRect(1, 1, &cell);
    POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ::ClientToScreen(grid.GetSafeHwnd(), &at);
    pelk::testing::Click(at.x, at.y);
    return true;
  });
  // The product name changes only if the view handled the tap, and the server is still holding the
  // requests at that point.
  script_
      .Until([&] {
        return ElementText(main_.GetOrderView()->GetSafeHwnd(),
                           cashier::skin_ids::dlg_order_main::kProductName) == L"宫保鸡丁";
      })
      .Then([&] {
        EXPECT_NE(FloatMessage().rfind(failed, 0), 0u) << "the outcome came before the tap was answered";
        // Released only now, so the failure message cannot arrive until the tap has been answered.
        hung.Release();
        return true;
      })
      .Until([&] { return FloatMessage().rfind(failed, 0) == 0; });
  Run();
  // Restored after the script, so printer programs started by later tests do not ask the closed
  // server.
  setenv("CUPS_SERVER", cups.c_str(), 1);
  sale_->Data().SetCashierSettingLong(cid, CASHIER_SETTING_ORDER_USE_PTP, touchPanel);

  const std::wstring told = FloatMessage();
  // The message has to name this order right after the prefix and then go on to the printers; both
  // queue names are looked for below.
  EXPECT_EQ(told.rfind(failed + number + L"，打印机", 0), 0u) << win::ToUtf8(told);
  for (const std::string& queue : {shop_->hotQueue, shop_->barQueue})
    EXPECT_NE(told.find(win::FromUtf8(queue)), std::wstring::npos) << win::ToUtf8(told);
  // A failed send must leave this field at 0 on the stored lines, which are read afresh from the
  // database.
  for (const COrderProduct& line : pelk::datatest::StoredLines(sale_->Data(), orderId_))
    EXPECT_EQ(line.opIsStockout, 0) << line.id;
  // Nothing may have reached the real queues, neither during the wait nor after the release.
  EXPECT_EQ(printing_->JobsSinceMark(), 0);
}

}  // namespace
}  // namespace cashier::tilltest
