/*
 * Seeds a till with print templates, printers and a business account for the settings window's
 * tests, and drives that window through scripted steps. The SettingsEnv constructor adds the rows
 * once and keeps their ids; Reset then writes known values over them before each test, so tests
 * may share one till. The fixture's step methods queue work on script_, and nothing happens until
 * Run shows the main window and plays the steps. Conditions such as SettingsShown and AnswerBox
 * are polled from those steps. The functions at the end read and set dialog controls by message,
 * whether the controls are standard or skinned.
 */
#include "cashier/tests/support/settings_env.h"

#include <cwctype>

#include "cashier/settings/dlg_set.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/user.h"
#include "foundation/framework/config_manager.h"
#include "foundation/helpers/paper_sizes.h"
#include "platform/gdi/draw_journal.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {

SettingsEnv::SettingsEnv() {
  if (!SaleEnv::Ready()) return;
  if (!pelk::testing::UsePrivateCups()) return;
  for (const std::string& queue : pelk::testing::PrivateCupsQueues())
    s_.queues.push_back(win::FromUtf8(queue));
  // Two queues are needed because Reset stores queues[0] in one template and queues[1] in the
  // other. Returning here leaves seeded_ false, so Ready stays false.
  if (s_.queues.size() < 2) {
    ADD_FAILURE() << "the private CUPS has fewer than two queues";
    return;
  }
  s_.billTemplate = AddTemplate(L"bill");
  s_.rechargeTemplate = AddTemplate(L"recharge");
  const TillEnv::Workstation& w = Station();
  s_.kitchen = AddPrinter(w.sid, L"厨房", L"热菜");
  s_.bar = AddPrinter(w.sid, L"吧台", L"饮料");
  const UINT other = Till().AddStation(w.bid, L"back", L"后厅", false);
  // A station id of 0 gives a printer id of 0, which seeded_ below counts as a failed seeding.
  s_.elsewhere = other != 0 ? AddPrinter(other, L"后厨", L"凉菜") : 0;
  // The cashier's cloud calls go as the business's own account user.
  CBusiness business;
  business.id = w.bid;
  // m_ullMask names the columns to read and m_ullWhere the columns to match, so this fetches the
  // business's bUid by its id. The account added below takes that value as its own id.
  business.m_ullMask = BusinessCol::bUid;
  business.m_ullWhere = BusinessCol::id;
  EXPECT_EQ(Data().GetBusiness(business), 0u);
  CUser account;
  account.id = business.bUid;
  account.uBusinessId = w.bid;
  account.uUsername = L"demo";
  account.uAccessToken = L"settings-token";
  account.uIsExpired = 0;
  account.m_ullMask = UserCol::kAll;
  const bool accountAdded = account.id != 0 && Data().AddUser(account) == 0;
  EXPECT_TRUE(accountAdded);
  seeded_ = accountAdded && s_.billTemplate && s_.rechargeTemplate && s_.kitchen && s_.bar && s_.elsewhere;
  if (!seeded_) ADD_FAILURE() << "the settings rows could not be seeded";
  Reset();
}

// Returns the id found in the record after the insert. The mask leaves id out of the written
// columns, and the constructor takes 0 as failure.
UINT SettingsEnv::AddTemplate(LPCWSTR name) {
  CPrintTemplate t;
  t.ptBusinessId = Station().bid;
  t.ptStationId = Station().sid;
  t.ptName = name;
  t.ptGuid.Format(L"template-%s", name);
  t.m_ullMask = PrintTemplateCol::kAll & ~PrintTemplateCol::id;
  EXPECT_EQ(Data().AddPrintTemplate(t), 0u);
  // The values the pages show come from Reset.
  return t.id;
}

// The business is the till's own but the station is the caller's, which is how the constructor
// puts one printer on another station. The device is the first queue, so queues must be filled
// before this runs.
UINT SettingsEnv::AddPrinter(UINT sid, LPCWSTR name, LPCWSTR category) {
  CPelkPrinter p;
  p.pBusinessId = Station().bid;
  p.pStationId = sid;
  p.pName = name;
  p.pCategory = category;
  p.pDeviceName = s_.queues[0].c_str();
  p.pGuid.Format(L"printer-%s", name);
  p.m_ullMask = PelkPrinterCol::kAll & ~PelkPrinterCol::id;
  EXPECT_EQ(Data().AddPelkPrinter(p), 0u);
  return p.id;
}

// Rewrites the columns a settings page may have changed, by id, and leaves the rows themselves in
// place, so the ids in s_ stay valid from test to test. The printer in s_.elsewhere is not
// rewritten: a change a test makes to it lasts for the rest of the suite.
void SettingsEnv::Reset() {
  RemoveFailures();
  const TillEnv::Workstation& w = Station();
  // The bill template gets its queue name in upper case and the recharge template gets the exact
  // name, so the pages meet both a name that differs in case and one that matches.
  std::wstring shouted = s_.queues[1];
  for (wchar_t& c : shouted) c = static_cast<wchar_t>(std::towupper(c));
  const struct {
    UINT id;
    std::wstring printer;
    int paperRow;
    LPCWSTR face;
  } templates[] = {{s_.billTemplate, shouted, 3, L"宋体"}, {s_.rechargeTemplate, s_.queues[0], 5, L"黑体"}};
  for (const auto& seed : templates) {
    CPrintTemplate t;
    t.id = seed.id;
    t.ptPrinter = seed.printer.c_str();
    // paperRow is an index into the table of paper sizes, while the column holds the paper code
    // found in that row.
    t.ptPageSize = garStandardPageSize[seed.paperRow].nPaperCode;
    t.ptIsCustomPage = 0;
    t.ptPageWidth = 80;
    t.ptPageHeight = 200;
    t.ptFontFace = seed.face;
    t.ptFontSize = 9;
    t.ptPageSpace = 2;
    t.ptRowSpace = 3;
    t.ptColumnSpace = 4;
    t.ptBarcodePen = 0.5f;
    t.ptDescription = L"说明";
    t.ptTemplate = L"<bill/>";
    // The columns left out are those this record does not fill in. Including them would overwrite
    // the name, GUID, owner and type given when the template was added.
    t.m_ullMask = PrintTemplateCol::kAll &
                  ~(PrintTemplateCol::id | PrintTemplateCol::ptBusinessId | PrintTemplateCol::ptStationId |
                    PrintTemplateCol::ptName | PrintTemplateCol::ptGuid | PrintTemplateCol::ptType);
    t.m_ullWhere = PrintTemplateCol::id;
    EXPECT_EQ(Data().SetPrintTemplate(t), 0u);
  }
  // The fields set in the callback and the columns listed after it must agree: a field missing
  // from the list is not stored, and a listed column without a field here would be stored with the
  // record's initial value.
  SetCashierColumns(
      [&](CCashier& c) {
        c.cPrintBillTemplateId = s_.billTemplate;
        c.cRechargeBillTemplateId = s_.rechargeTemplate;
        c.cCustomBillPrint = 0;
        c.cCustomRechargeBill = 1;
        c.cCustomSync = 0;
        c.cAutoSync = 1;
        c.cSyncTime = 1767258000;  // 2026-01-01 09:00 UTC
        c.cMainStock = 1;
      },
      CashierCol::cPrintBillTemplateId | CashierCol::cRechargeBillTemplateId | CashierCol::cCustomBillPrint |
          CashierCol::cCustomRechargeBill | CashierCol::cCustomSync | CashierCol::cAutoSync |
          CashierCol::cSyncTime | CashierCol::cMainStock);
  SetSettingsPassword(L"");
  // Only the device name is masked in, so the name and category from AddPrinter stay as they were.
  for (UINT id : {s_.kitchen, s_.bar}) {
    CPelkPrinter p;
    p.id = id;
    p.pDeviceName = s_.queues[0].c_str();
    p.m_ullMask = PelkPrinterCol::pDeviceName;
    p.m_ullWhere = PelkPrinterCol::id;
    EXPECT_EQ(Data().SetPelkPrinter(p), 0u);
  }
  CConfigManager* config = CConfigManager::GetInstance();
  EXPECT_EQ(config->SetBool(INI_PRINT_AUTO_PRINT_BILL, 1), 0u);
  EXPECT_EQ(config->SetBool(INI_PRINT_AUTO_PRINT_RECHARGE_BILL, 0), 0u);
  EXPECT_EQ(config->SetStr(INI_STATION_NAME, L"front"), 0u);
  // The GUID is read back from the stored row, so the configuration names the same cashier as the
  // database.
  EXPECT_EQ(config->SetStr(INI_CASHIER_GUID, ReadCashier().cGuid), 0u);
  for (int row : {CASHIER_SETTING_PRODUCT_ENABLE_LOCAL_PRICE, CASHIER_SETTING_SYNC_UPLOAD_STOCK,
                  CASHIER_SETTING_SYNC_DOWNLOAD_STOCK})
    EXPECT_EQ(Data().SetCashierSettingLong(w.cid, row, 7), 0u);  // neither 0 nor 1: a write shows
  const UINT bid = w.bid;
  // This is 2026-01-01 00:00 UTC, nine hours (32400 seconds) before the cSyncTime above, so the
  // two times cannot be confused on a page.
  EXPECT_EQ(Data().SetSettingLong(&bid, SETTING_SYNC_ROOM_LAST_UPDATED, 1767225600), 0u);
}

CCashier SettingsEnv::ReadCashier() {
  CCashier c;
  c.id = Station().cid;
  c.m_ullMask = CashierCol::kAll;
  c.m_ullWhere = CashierCol::id;
  EXPECT_EQ(Data().GetCashier(c), 0u);
  return c;
}

// The mask and the where columns are set after the callback, which therefore cannot alter them.
// The id is set before it, so the callback must leave id alone or another row is addressed.
void SettingsEnv::SetCashierColumns(const std::function<void(CCashier&)>& change, ULONGLONG columns) {
  CCashier c;
  c.id = Station().cid;
  change(c);
  c.m_ullMask = columns;
  c.m_ullWhere = CashierCol::id;
  EXPECT_EQ(Data().SetCashier(c), 0u);
}

// The password goes through PelkSetCashierWithSecret instead of the plain SetCashier, so it is
// kept out of SetCashierColumns.
void SettingsEnv::SetSettingsPassword(const std::wstring& password) {
  CCashier c;
  c.id = Station().cid;
  c.cPassword = password.c_str();
  c.m_ullMask = CashierCol::cPassword;
  c.m_ullWhere = CashierCol::id;
  EXPECT_EQ(PelkSetCashierWithSecret(Data(), c), 0u);
}

CPrintTemplate SettingsEnv::ReadTemplate(UINT id) {
  CPrintTemplate t;
  t.id = id;
  t.m_ullMask = PrintTemplateCol::kAll;
  t.m_ullWhere = PrintTemplateCol::id;
  EXPECT_EQ(Data().GetPrintTemplate(t), 0u);
  return t;
}

CPelkPrinter SettingsEnv::ReadPrinter(UINT id) {
  CPelkPrinter p;
  p.id = id;
  p.m_ullMask = PelkPrinterCol::kAll;
  p.m_ullWhere = PelkPrinterCol::id;
  EXPECT_EQ(Data().GetPelkPrinter(p), 0u);
  return p;
}

// --- the test fixture ---

SettingsEnv* SettingsTest::s_env = nullptr;

void SettingsTest::SetUpTestSuite() { s_env = new SettingsEnv(); }

void SettingsTest::TearDownTestSuite() {
  delete s_env;
  s_env = nullptr;
}

// A failed assertion here makes the test framework skip the test body but still call TearDown,
// which is why TearDown checks s_env for null.
void SettingsTest::SetUp() {
  ASSERT_TRUE(s_env != nullptr && s_env->Ready());
  s_env->Reset();
  s_env->Till().TakeLog();
  // Cleared after Reset, so a test that looks at the cloud's requests sees those made from here
  // on.
  Cloud().ClearRequests();
  // The script must not answer message boxes itself, or AnswerBox would not find them.
  script_.answerBoxes = false;
}

void SettingsTest::TearDown() {
  if (s_env != nullptr) s_env->RemoveFailures();
}

MainScript& SettingsTest::LoggedIn() {
  return script_.TypeLogin(dlg_, L"clerk", L"1234").Until([this] { return dlg_.IsLoggedIn() != FALSE; });
}

// The step ends once the command is queued, when the window may not exist yet. Follow it with
// Until(SettingsShown()) before using Settings().
MainScript& SettingsTest::OpenSettings() {
  return LoggedIn().Then([this] {
    ::PostMessageW(dlg_.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(skin_ids::main_window::kCmdSettings, 0), 0);
    return true;
  });
}

// Finds the window by its exact title. The result is null when there is no such window, when MFC
// has no permanent object for it, or when that object is not a CDlgSet.
CDlgSet* SettingsTest::Settings() {
  HWND hwnd = ::FindWindowW(nullptr, L"设置界面");
  return hwnd != nullptr ? DYNAMIC_DOWNCAST(CDlgSet, CWnd::FromHandlePermanent(hwnd)) : nullptr;
}

// The window must be open when the first step runs, since that step uses Settings() without a
// check.
MainScript& SettingsTest::CloseSettings() {
  return script_
      .Then([this] {
        Press(Settings()->GetSafeHwnd(), IDCANCEL);
        return true;
      })
      .Until([this] { return Settings() == nullptr; });
}

std::function<bool()> SettingsTest::SettingsShown() {
  return [this] {
    CDlgSet* set = Settings();
    // Being active is part of the condition, so it stays false while a message box lies over the
    // settings window.
    return set != nullptr && set->IsWindowVisible() && ::GetActiveWindow() == set->GetSafeHwnd();
  };
}

std::function<bool()> SettingsTest::AnswerBox() {
  return [this] {
    // GetActiveWindow sees windows of the calling thread only, so boxes of other programs are not
    // answered.
    HWND box = ::GetActiveWindow();
    if (box == nullptr || !::IsWindowVisible(box)) return false;
    wchar_t name[16] = {};
    ::GetClassNameW(box, name, 16);
    // A message box draws its text and buttons itself: it has no child windows.
    if (std::wstring(name) != L"#32770" || ::GetWindow(box, GW_CHILD) != nullptr) return false;
    SeenBox seen;
    seen.owner = ::GetWindow(box, GW_OWNER);
    for (const std::wstring& text : pelk::testing::DrawnTexts(box)) {
      // Captions of the OK and Cancel buttons are drawn like the message and are dropped here:
      // "A", "B" and "确定" give "A\nB". A message line equal to a caption would be dropped too.
      if (text == L"确定" || text == L"取消") continue;
      if (!seen.text.empty()) seen.text += L'\n';
      seen.text += text;
    }
    boxes_.push_back(seen);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    return true;
  };
}

// Sends what a click on the button would send, without looking at the button: the command goes out
// even if the button is disabled or absent.
void SettingsTest::Press(HWND hwnd, int id) {
  ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, id)));
}

void SettingsTest::Run() {
  // End has to be the last step queued, so add all the others before calling Run.
  script_.End(dlg_);
  script_.Run(dlg_);
}

// --- control values ---

namespace {

// The skin makes its own kinds of the standard controls; they answer the same messages.
std::wstring ClassOf(HWND hwnd) {
  // Maps the skin's class names to the standard ones; any other class, such as an edit box, comes
  // back unchanged.
  wchar_t name[32] = {};
  ::GetClassNameW(hwnd, name, 32);
  std::wstring kind = name;
  if (kind == L"QVS_BUTTON") return L"Button";
  if (kind == L"QVS_COMBOBOX") return L"ComboBox";
  return kind;
}

}  // namespace

// A missing control gives a marker text instead of a failure, so a comparison in a test shows it.
// A check box in the indeterminate state reads as "0".
std::wstring ControlValue(HWND dlg, int id) {
  HWND control = ::GetDlgItem(dlg, id);
  if (control == nullptr) return L"<no control>";
  const std::wstring kind = ClassOf(control);
  if (kind == L"Button") return ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"1" : L"0";
  if (kind == L"ComboBox") {
    const LRESULT index = ::SendMessageW(control, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers CB_ERR (-1) when nothing is selected.
    if (index < 0) return L"";
    wchar_t text[256] = {};
    ::SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  wchar_t text[512] = {};
  ::GetWindowTextW(control, text, 512);
  return text;
}

void SetControlValue(HWND dlg, int id, const std::wstring& value) {
  HWND control = ::GetDlgItem(dlg, id);
  if (control == nullptr) {
    ADD_FAILURE() << "no control " << id;
    return;
  }
  const std::wstring kind = ClassOf(control);
  if (kind == L"Button") {
    ::SendMessageW(control, BM_SETCHECK, value == L"1" ? BST_CHECKED : BST_UNCHECKED, 0);
  } else if (kind == L"ComboBox") {
    // CB_SELECTSTRING takes the first item that begins with the text, ignoring case: with items
    // "A4 small" and "A4", the value "A4" selects "A4 small". Neither this message nor BM_SETCHECK
    // sends the dialog the notification that a user's choice would.
    EXPECT_GE(::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(value.c_str())),
              0)
        << win::ToUtf8(value);
  } else {
    ::SetWindowTextW(control, value.c_str());
  }
}

std::vector<std::wstring> ComboTexts(HWND dlg, int id) {
  std::vector<std::wstring> texts;
  // A missing control answers 0 and a control that is no combo box a value not above 0, so both
  // give an empty list.
  const int count = static_cast<int>(::SendDlgItemMessageW(dlg, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    ::SendDlgItemMessageW(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    texts.push_back(text);
  }
  return texts;
}

}  // namespace cashier::tilltest
