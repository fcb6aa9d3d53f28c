// The settings pages: what each shows of the stored values and stores on
// Apply, the printers the print pages offer, the sync page's cloud update
// and leaving the station, and the print writes that fail.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <optional>

#include "cashier/base/till_session.h"
#include "cashier/settings/cashier_setting_page.h"
#include "cashier/settings/dlg_printer_manager.h"
#include "cashier/settings/dlg_set.h"
#include "cashier/tests/support/settings_env.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/helpers/paper_sizes.h"
#include "platform/ui/controls/date_controls.h"
#include "testing/fake_cloud/scripted_reply.h"

namespace cashier::tilltest {
namespace {

using pelk::testing::ScriptedReply;

// Switches the window to the page of this type and returns the page's window, or null when no page
// is shown for the type. The call changes what is on screen, so a later GetCurrentPage() refers to
// the page asked for last.
HWND PageOf(CDlgSet& set, int type) {
  set.ChangePage(type);
  CCashierSettingPage* page = set.GetCurrentPage();
  return page != nullptr ? page->GetSafeHwnd() : nullptr;
}

std::wstring Text(const CString& text) { return text.GetString(); }

// Any nonzero value gives "1", so BOOL settings, config flags and record columns can all be
// compared with the check box values in the tables.
std::wstring Flag(BOOL on) { return on ? L"1" : L"0"; }

// The message is sent, not posted, so the picker has read the time before st goes out of scope.
// GDT_VALID marks the structure as holding a time.
void SetPicker(HWND dlg, int id, const SYSTEMTIME& st) {
  ::SendDlgItemMessageW(dlg, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

// One table drives the whole test. While the window is open each control is compared with its
// shown value and then edited. Once it is closed, each row's read function fetches the value from
// where it is stored. A new setting needs only a new row.
TEST_F(SettingsTest, EveryPageShowsItsStoredValuesAndApplyStoresWhatWasChanged) {
  SettingsEnv& env = Env();
  const SettingsSeeds& s = env.Seeds();
  const UINT cid = env.Station().cid;
  CDataManager& data = env.Data();
  // The reading lambdas fetch on each call and keep no value, so the table can be built before the
  // window opens and still deliver what Apply wrote.
  auto setting = [&data, cid](int row) { return std::to_wstring(data.GetCashierSettingLong(cid, row)); };
  auto ini = [](int row) { return Flag(CConfigManager::GetInstance()->GetBool(row)); };
  auto bill = [&env, &s] { return env.ReadTemplate(s.billTemplate); };
  auto recharge = [&env, &s] { return env.ReadTemplate(s.rechargeTemplate); };
  // The paper boxes show names, while the template stores the paper's code. The bill page goes
  // from entry 3 to 7 and the recharge page from entry 5 to 2, so a mix-up between the two pages
  // would show.
  const std::wstring paper3 = garStandardPageSize[3].lpszName, paper7 = garStandardPageSize[7].lpszName;
  const std::wstring paper5 = garStandardPageSize[5].lpszName, paper2 = garStandardPageSize[2].lpszName;
  // One control on one page. Page and control must be taken together: 1015, 1017, 1023 and others
  // occur on both print pages, where they edit different templates.
  const struct Field {
    int page;
    int control;
    std::wstring shown;
    std::optional<std::wstring> typed;  // none: the page does not take input there
    // Differs from the typed text where the page converts or ignores it. A pen of 0.25 is read
    // back as int(0.25 * 1000 + 0.5) = 250, a paper name becomes its code, and the font 楷体 typed
    // on page 7 must not arrive, so 黑体 is expected there.
    std::wstring stored;
    std::function<std::wstring()> read;
  } fields[] = {
      {2, 1055, L"1", L"0", L"0", [&] { return setting(CASHIER_SETTING_PRODUCT_ENABLE_LOCAL_PRICE); }},
      {4, 1035, L"0", L"1", L"1", [&] { return Flag(env.ReadCashier().cCustomSync); }},
      {4, 1036, L"1", L"0", L"0", [&] { return Flag(env.ReadCashier().cAutoSync); }},
      // The main-stock till uploads its stock and downloads none.
      {4, 1037, L"1", std::nullopt, L"1", [&] { return setting(CASHIER_SETTING_SYNC_UPLOAD_STOCK); }},
      {4, 1038, L"0", std::nullopt, L"0", [&] { return setting(CASHIER_SETTING_SYNC_DOWNLOAD_STOCK); }},
      {6, 1059, L"1", L"0", L"0", [&] { return ini(INI_PRINT_AUTO_PRINT_BILL); }},
      {6, 1023, L"0", L"1", L"1", [&] { return Flag(env.ReadCashier().cCustomBillPrint); }},
      {6, 1014, L"0", L"1", L"1", [&] { return Flag(bill().ptIsCustomPage); }},
      {6, 1015, L"80", L"58", L"58", [&] { return std::to_wstring(bill().ptPageWidth); }},
      {6, 1016, L"200", L"300", L"300", [&] { return std::to_wstring(bill().ptPageHeight); }},
      {6, 1024, L"宋体", L"黑体", L"黑体", [&] { return std::wstring(bill().ptFontFace.GetString()); }},
      {6, 1025, L"9", L"12", L"12", [&] { return std::to_wstring(bill().ptFontSize); }},
      {6, 1022, L"2", L"5", L"5", [&] { return std::to_wstring(bill().ptPageSpace); }},
      {6, 1018, L"3", L"6", L"6", [&] { return std::to_wstring(bill().ptRowSpace); }},
      {6, 1021, L"4", L"7", L"7", [&] { return std::to_wstring(bill().ptColumnSpace); }},
      {6, 1031, L"0.5", L"0.25", L"250",
       [&] { return std::to_wstring(int(bill().ptBarcodePen * 1000 + 0.5f)); }},
      {6, 1020, L"说明", L"新说明", L"新说明",
       [&] { return std::wstring(bill().ptDescription.GetString()); }},
      {6, 1019, L"<bill/>", L"<b/>", L"<b/>", [&] { return std::wstring(bill().ptTemplate.GetString()); }},
      // The template names the second queue in other letters.
      {6, 1017, s.queues[1], s.queues[0], s.queues[0],
       [&] { return std::wstring(bill().ptPrinter.GetString()); }},
      {6, 1013, paper3, paper7, std::to_wstring(garStandardPageSize[7].nPaperCode),
       [&] { return std::to_wstring(bill().ptPageSize); }},
      {7, 1059, L"0", L"1", L"1", [&] { return ini(INI_PRINT_AUTO_PRINT_RECHARGE_BILL); }},
      {7, 1023, L"1", L"0", L"0", [&] { return Flag(env.ReadCashier().cCustomRechargeBill); }},
      {7, 1015, L"80", L"76", L"76", [&] { return std::to_wstring(recharge().ptPageWidth); }},
      // The recharge bill has no font of its own on the page.
      {7, 1024, L"", L"楷体", L"黑体", [&] { return std::wstring(recharge().ptFontFace.GetString()); }},
      {7, 1017, s.queues[0], s.queues[1], s.queues[1],
       [&] { return std::wstring(recharge().ptPrinter.GetString()); }},
      {7, 1013, paper5, paper2, std::to_wstring(garStandardPageSize[2].nPaperCode),
       [&] { return std::to_wstring(recharge().ptPageSize); }},
  };
  // The local time 14 March 2026, 21:30:15, which the stored sync time is checked against after
  // the run. The odd seconds show that they are kept as well.
  SYSTEMTIME syncAt{};
  syncAt.wYear = 2026;
  syncAt.wMonth = 3;
  syncAt.wDay = 14;
  syncAt.wHour = 21;
  syncAt.wMinute = 30;
  syncAt.wSecond = 15;
  // The steps are carried out by Run() further down. Their lambdas capture locals by reference, so
  // whatever they use has to live until Run() returns.
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        CDlgSet& set = *Settings();
        // Each row selects its page again, and Apply comes only after the last row. Edits made on
        // one page therefore have to survive the change to another.
        for (const Field& f : fields) {
          SCOPED_TRACE(testing::Message() << "page " << f.page << ", control " << f.control);
          HWND page = PageOf(set, f.page);
          // gtest's ASSERT macros return void and cannot be used in a lambda that returns bool, so
          // the failure is added by hand and the loop goes on with the next row.
          if (page == nullptr) {
            ADD_FAILURE() << "no page";
            continue;
          }
          // The stored value is checked before the control is overwritten. Swapping these two
          // lines would compare the typed text with the seed.
          EXPECT_EQ(ControlValue(page, f.control), f.shown);
          // Rows without typed text are the two stock boxes of page 4, which are only looked at.
          if (f.typed) SetControlValue(page, f.control, *f.typed);
        }
        // Both print pages offer the private queues in the server's order.
        for (int type : {6, 7}) EXPECT_EQ(ComboTexts(PageOf(set, type), 1017), s.queues);
        EXPECT_EQ(ComboTexts(PageOf(set, 6), 1013).size(), 32u);
        SetPicker(PageOf(set, 4), 1033, syncAt);
        // Sent and not posted, so Apply has been handled when this step ends, and the window is
        // still open for the next one.
        set.SendMessage(WM_COMMAND, 1018);  // Apply
        return true;
      })
      .Then([&] {
        // The stock mode is shown, never changed.
        HWND sync = PageOf(*Settings(), 4);
        // Both boxes must be greyed out. This is why their rows in the table have nothing to type.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sync, 1037)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sync, 1038)));
        // Closing with Cancel matters: what is found in storage afterwards must come from Apply,
        // not from a save on OK.
        Press(Settings()->GetSafeHwnd(), IDCANCEL);
        return true;
      })
      .Until([&] { return Settings() == nullptr; });
  Run();

  // Neither Apply nor Cancel may bring up a message box.
  EXPECT_TRUE(boxes_.empty());
  // Runs after the window has gone, so the values come from the settings, the config and the
  // records, not from controls.
  for (const Field& f : fields)
    EXPECT_EQ(f.read(), f.stored) << "page " << f.page << ", control " << f.control;
  // The same moment as syncAt in the C library's counting: years from 1900 and months from 0, so
  // March is 2 here and 3 there. With tm_isdst at -1, mktime itself works out whether daylight
  // saving applies, and the test holds in any time zone.
  struct tm local = {};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 14;
  local.tm_hour = 21;
  local.tm_min = 30;
  local.tm_sec = 15;
  local.tm_isdst = -1;
  EXPECT_EQ(env.ReadCashier().cSyncTime, static_cast<LONGLONG>(std::mktime(&local)));
}

// Template id 0 means the cashier has no bill template. The page must still save the flags kept
// elsewhere, and must not write the typed width to the template the cashier used before.
TEST_F(SettingsTest, ACashierWithoutBillTemplateStillSetsItsFlagsAndWritesNoTemplate) {
  SettingsEnv& env = Env();
  // Done before the window opens, so that the page is filled from a cashier without a template.
  env.SetCashierColumns([](CCashier& c) { c.cPrintBillTemplateId = 0; }, CashierCol::cPrintBillTemplateId);
  // The template record itself still exists, only the cashier's reference to it is gone. This copy
  // is what the record is compared with at the end.
  const CPrintTemplate before = env.ReadTemplate(env.Seeds().billTemplate);
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        HWND page = PageOf(*Settings(), 6);
        SetControlValue(page, 1059, L"0");
        SetControlValue(page, 1023, L"1");
        // This value has no template to go to. If it reached the old record, the width there would
        // become 99 and the last check would fail.
        SetControlValue(page, 1015, L"99");
        Settings()->SendMessage(WM_COMMAND, 1018);
        Press(Settings()->GetSafeHwnd(), IDCANCEL);
        return true;
      })
      .Until([&] { return Settings() == nullptr; });
  Run();

  EXPECT_TRUE(boxes_.empty());
  // The two flags live in different places, automatic printing in the config and the custom bill
  // choice in the cashier's record, so both are read.
  EXPECT_FALSE(CConfigManager::GetInstance()->GetBool(INI_PRINT_AUTO_PRINT_BILL));
  EXPECT_EQ(env.ReadCashier().cCustomBillPrint, 1u);
  EXPECT_EQ(env.ReadTemplate(env.Seeds().billTemplate).ptPageWidth, before.ptPageWidth);
}

// Posted, so that the printer dialog runs its loop outside the step.
void DoubleClickRow(HWND page, int row) {
  // The message is handled after this function has returned, so the structure it points to must
  // outlive the call, hence static. A second call before the first message is handled would
  // overwrite it.
  static NMITEMACTIVATE activate;
  activate = NMITEMACTIVATE{};
  // On the printer page 1013 is the list, while the print pages use the same number for the paper
  // box.
  activate.hdr.hwndFrom = ::GetDlgItem(page, 1013);
  activate.hdr.idFrom = 1013;
  activate.hdr.code = static_cast<UINT>(NM_DBLCLK);
  activate.iItem = row;
  ::PostMessageW(page, WM_NOTIFY, 1013, reinterpret_cast<LPARAM>(&activate));
}

// Returns the active window if its title begins with the printer dialog's caption, otherwise null.
// Searching backwards from position 0 matches at the start only, because the printer's name
// follows the caption. With no active window the text stays empty and nothing matches.
HWND ActivePrinterDialog() {
  HWND active = ::GetActiveWindow();
  wchar_t text[64] = {};
  if (active != nullptr) ::GetWindowTextW(active, text, 64);
  return std::wstring(text).rfind(L"打印设备设置", 0) == 0 ? active : nullptr;
}

// Follows one printer through the dialog: list, double click, a save that fails, a second save
// that works, and then the records of all three seeded printers.
TEST_F(SettingsTest, PrintersListTheStationsOwnAndTheirDeviceIsPickedFromTheSystemsPrinters) {
  SettingsEnv& env = Env();
  const SettingsSeeds& s = env.Seeds();
  // Kept outside the lambdas because several steps use the same handles.
  HWND page = nullptr;
  HWND dialog = nullptr;
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        page = PageOf(*Settings(), 8);
        auto* printers = static_cast<CDlgPrinterManager*>(Settings()->GetCurrentPage());
        CListCtrl& list = printers->GetList();
        // Kitchen and bar belong to this station. The third seeded printer, s.elsewhere, must not
        // be listed.
        EXPECT_EQ(list.GetItemCount(), 2);
        for (int row = 0; row < list.GetItemCount(); ++row) {
          // The row's item data holds the printer's id. The expected texts are chosen by it, so
          // the test does not depend on the order of the rows.
          const UINT id = static_cast<UINT>(list.GetItemData(row));
          EXPECT_TRUE(id == s.kitchen || id == s.bar) << id;
          EXPECT_EQ(Text(list.GetItemText(row, 0)), id == s.kitchen ? L"厨房" : L"吧台");
          EXPECT_EQ(Text(list.GetItemText(row, 1)), s.queues[0]);
          EXPECT_EQ(Text(list.GetItemText(row, 2)), id == s.kitchen ? L"热菜" : L"饮料");
        }
        // Row 1 is the second row, which may be either printer. The later checks therefore take
        // the name from the list and count the changed records.
        DoubleClickRow(page, 1);
        return true;
      })
      .Until([&] { return (dialog = ActivePrinterDialog()) != nullptr; })
      .Then([&] {
        auto* printers = static_cast<CDlgPrinterManager*>(Settings()->GetCurrentPage());
        const CString name = printers->GetList().GetItemText(1, 0);
        wchar_t title[64] = {};
        ::GetWindowTextW(dialog, title, 64);
        EXPECT_EQ(std::wstring(title), L"打印设备设置 - " + std::wstring(name.GetString()));
        EXPECT_EQ(ComboTexts(dialog, 1017), s.queues);
        EXPECT_EQ(ControlValue(dialog, 1017), s.queues[0]);
        SetControlValue(dialog, 1017, s.queues[1]);
        // A write that fails keeps the dialog open and the row as it was.
        env.PlantFailure(L"pelkPrinter", L"UPDATE");
        // The dialog still holds the second queue after this failure, which is why the next OK is
        // pressed without choosing again.
        Press(dialog, IDOK);
        return true;
      })
      .Until(AnswerBox())
      .Then([&] {
        // The same handle as before: the dialog stayed open and was not closed and opened anew.
        EXPECT_EQ(ActivePrinterDialog(), dialog);
        env.RemoveFailures();
        Press(dialog, IDOK);
        return true;
      })
      .Until([&] { return ActivePrinterDialog() == nullptr; })
      .Then([&] {
        auto* printers = static_cast<CDlgPrinterManager*>(Settings()->GetCurrentPage());
        // The row must show the new queue while the settings window is still open, without the
        // page being loaded again.
        EXPECT_EQ(Text(printers->GetList().GetItemText(1, 1)), s.queues[1]);
        Press(Settings()->GetSafeHwnd(), IDCANCEL);
        return true;
      })
      .Until([&] { return Settings() == nullptr; });
  Run();

  // ASSERT rather than EXPECT, because the next line reads the first entry and must not run on an
  // empty list.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text.rfind(L"打印设备保存失败", 0), 0u) << win::ToUtf8(boxes_[0].text);
  // Counts how many of the two printers now have the second queue. If row 1 was the bar, the
  // kitchen adds 0 and the bar 1. A write that hit both would give 2, and a lost one 0.
  int moved = 0;
  for (UINT id : {s.kitchen, s.bar}) moved += Text(env.ReadPrinter(id).pDeviceName) == s.queues[1] ? 1 : 0;
  EXPECT_EQ(moved, 1);
  // The printer that was not listed must keep its queue.
  EXPECT_EQ(Text(env.ReadPrinter(s.elsewhere).pDeviceName), s.queues[0]);
}

// OK must stop at the first failed write: the window stays, returns to the page whose template
// could not be saved, and the cloud is not asked.
TEST_F(SettingsTest, ATemplateWriteThatFailsKeepsTheWindowOpenOnItsPage) {
  Env().PlantFailure(L"pelkPrintTemplate", L"UPDATE");
  HWND set = nullptr;
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        set = Settings()->GetSafeHwnd();
        // Leaves page 6 before pressing OK. Otherwise the later check for page 6 would pass even
        // if the window had not gone back to it.
        PageOf(*Settings(), 8);
        Press(set, IDOK);
        return true;
      })
      .Until(AnswerBox())
      .Then([&] {
        EXPECT_TRUE(::IsWindowVisible(set));
        EXPECT_EQ(Settings()->GetCurrentType(), 6);  // the page that refused
        Press(set, IDCANCEL);
        return true;
      })
      .Until([&] { return Settings() == nullptr; });
  Run();

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text.rfind(L"小票模板保存失败", 0), 0u) << win::ToUtf8(boxes_[0].text);
  // The upload may only follow a successful local save, so no such request may have arrived.
  for (const auto& request : Cloud().Requests()) EXPECT_NE(request.path, "/cashier/set");
}

// The update is run twice, first refused and then granted. The controls must take over the cloud's
// answer at once, without Apply or OK.
TEST_F(SettingsTest, TheSyncPageReloadsTheCashierFromTheCloud) {
  SettingsEnv& env = Env();
  // The reply carries the stored cashier's own guid, so it describes this till.
  const std::string guid = win::ToUtf8(env.ReadCashier().cGuid.GetString());
  // Replies are used in the order they are queued: the first update gets the refusal, the second
  // gets the cashier.
  Cloud().Queue("POST", "/cashier/get", ScriptedReply::Ok("{\"errCode\":10001,\"errMsg\":\"没有权限\"}"));
  Cloud().Queue("POST", "/cashier/get",
                ScriptedReply::Ok("{\"errCode\":0,\"errMsg\":\"ok\",\"cashier\":{\"guid\":\"" + guid +
                                  "\",\"customSync\":1,\"autoSync\":0,\"mainStock\":0}}"));
  HWND page = nullptr;
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        // The handle is kept for the second update and the checks. The command is posted, so this
        // step ends before the update puts up its message box.
        page = PageOf(*Settings(), 4);
        ::PostMessageW(page, WM_COMMAND, 1025, 0);
        return true;
      })
      .Until(AnswerBox())
      .Then([&] {
        ::PostMessageW(page, WM_COMMAND, 1025, 0);
        return true;
      })
      .Until([&] { return FloatMessage() == L"正在更新收银台信息，请稍后..."; })
      .Until(AnswerBox())
      .Then([&] {
        // The waiting message must be gone by the time the result has been answered.
        EXPECT_FALSE(FloatShown());
        // The reply has customSync 1 and autoSync 0, the reverse of the seeded 0 and 1, so both
        // boxes must have changed.
        EXPECT_EQ(ControlValue(page, 1035), L"1");
        EXPECT_EQ(ControlValue(page, 1036), L"0");
        // mainStock 0 turns the stock pair round: a till that is not the main stock uploads
        // nothing and downloads, where the seeded main-stock till shows 1 and 0.
        EXPECT_EQ(ControlValue(page, 1037), L"0");
        EXPECT_EQ(ControlValue(page, 1038), L"1");
        EXPECT_EQ(tillsession::Cashier().cMainStock, 0);  // the session read it again
        Press(Settings()->GetSafeHwnd(), IDCANCEL);
        return true;
      })
      .Until([&] { return Settings() == nullptr; });
  Run();

  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, L"收银台信息更新失败！");
  EXPECT_EQ(boxes_[1].text, L"收银台信息更新成功！");
}

// Two starts in one test: the first leaves the station from the sync page, the second has to find
// the emptied keys and show the wizard.
TEST_F(SettingsTest, LeavingTheStationEmptiesItsKeysAndTheNextStartRunsTheWizard) {
  SettingsEnv& env = Env();
  // GetSettingLong takes the id by pointer, so it needs a variable of its own.
  const UINT bid = env.Station().bid;
  OpenSettings()
      .Until(SettingsShown())
      .Then([&] {
        ::PostMessageW(PageOf(*Settings(), 4), WM_COMMAND, 1026, 0);
        return true;
      })
      .Until(AnswerBox())
      .Then([&] {
        // The program goes on until the cashier restarts it.
        EXPECT_TRUE(Settings()->IsWindowVisible());
        CConfigManager* config = CConfigManager::GetInstance();
        EXPECT_EQ(config->GetStr(INI_STATION_NAME), L"");
        EXPECT_EQ(config->GetStr(INI_CASHIER_GUID), L"");
        // The last sync time of the rooms is cleared too. With an old value left behind, it would
        // still describe the station just left.
        EXPECT_EQ(env.Data().GetSettingLong(&bid, SETTING_SYNC_ROOM_LAST_UPDATED), 0);
        Press(Settings()->GetSafeHwnd(), IDCANCEL);
        return true;
      })
      .Until([&] { return Settings() == nullptr; });
  Run();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, L"请退出后重新运行程序");

  // The next start.
  CPelkCashierDlg next;
  // The first script has finished with its window, so the second start gets its own.
  MainScript start;
  start.answerBoxes = false;
  bool wizard = false;
  // This condition also acts: once the wizard is visible it closes it and reports true. Until then
  // it returns false and is asked again.
  start.Until([&] {
    // FromHandlePermanent finds only windows with an attached MFC object and does not create a
    // temporary one, so the cast sees the real class. It gives null for no window or another
    // window.
    auto* shown = dynamic_cast<CDlgInitWizard*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    if (shown == nullptr || !shown->IsWindowVisible()) return false;
    wizard = true;
    shown->EndDialog(IDCANCEL);
    return true;
  });
  // Cancelling the wizard must end the whole start with IDCANCEL. The flag proves that the wizard
  // was really there and the start did not end for some other reason.
  EXPECT_EQ(start.Run(next), IDCANCEL);
  EXPECT_TRUE(wizard);
}

}  // namespace
}  // namespace cashier::tilltest
