// Registering a member from the member view: the form's checks, the member
// stored here and then registered in the cloud, a refused registration that
// keeps the dialog open (OK again updates the same row, Cancel removes it).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/member/dlg_customer_info.h"
#include "cashier/member/dlg_customer_main.h"
#include "cashier/member/dlg_edit_customer.h"
#include "cashier/skin_ids/customer_info_ids.h"
#include "cashier/skin_ids/dlg_edit_customer_ids.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/transfer.h"
#include "data/records/user.h"
#include "platform/win/codepage.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace info = cashier::skin_ids::customer_info;
namespace ids = cashier::skin_ids::dlg_edit_customer;
using pelk::testing::ScriptedReply;

// Paths of the dialog's skin elements, which Press and the cancel steps hand to ClickElement.
constexpr wchar_t kOk[] = L"buttons/ok";
constexpr wchar_t kCancel[] = L"buttons/cancel";
// The refusal lies in the body: the reply itself is an Ok one and only the nonzero errCode turns
// the member down. The errMsg must reappear in the float message.
constexpr char kRefused[] = "{\"errCode\":20001,\"errMsg\":\"手机号已注册\"}";

// The cases build a list of steps in script_ and nothing happens on screen until Run, so a local
// that a step captures by reference has to live until Run returns. The till is shared by the suite
// while window and script are new for each case. SetUp clears the cloud's requests but no stored
// members, which is why the cases compare member counts with one taken at their start.
class MemberRegisterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { env_ = new SaleEnv(); }
  static void TearDownTestSuite() {
    delete env_;
    env_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(env_->Ready());
    // AddRequests counts from this log, so a registration left from an earlier case would spoil
    // checks such as AddRequests() == 1.
    Cloud().ClearRequests();
    ASSERT_EQ(env_->GiveClerkCloudToken(), 0u);
    CCashier cashier;
    cashier.id = env_->Station().cid;
    cashier.cEnableAddCustomer = 1;
    // The mask names the columns to write and m_ullWhere the ones to match, so only this switch
    // changes in the clerk's row.
    cashier.m_ullMask = CashierCol::cEnableAddCustomer;
    cashier.m_ullWhere = CashierCol::id;
    ASSERT_EQ(env_->Data().SetCashier(cashier), 0u);
    script_.Login(dlg_).Then([this] {
      // view_ is null until this step has run, so it may be used inside later steps but not while
      // the script is being put together.
      view_ = dynamic_cast<CDlgCustomerMain*>(dlg_.ChangeView(VIEW_CUSTOMER));
      EXPECT_NE(view_, nullptr);
      return true;
    });
    // The registration dialog, as the member panel's command opens it.
    script_.Post([this] { dlg_.SendMessage(WM_COMMAND, info::kCmdNewMember, 0); });
  }
  // Call it last: it runs the steps queued by SetUp first and then those of the case.
  void Run() { script_.End(dlg_).Run(dlg_); }
  // The dialog's buttons are skin elements, not windows.
  PayScript& Press(const wchar_t* button) {
    // The step runs long after Press has returned, so the pointer is captured by value; a
    // reference to the parameter would dangle.
    return script_.Then([this, button] {
      ClickElement(script_.DialogWnd(), button);
      return true;
    });
  }

  // Null when the open dialog is of another type.
  CDlgEditCustomer* Dialog() { return dynamic_cast<CDlgEditCustomer*>(script_.Dialog()); }
  // Types every field (an empty text empties it).
  void Fill(const std::wstring& name, const std::wstring& mobile, const std::wstring& number = L"") {
    script_.Type(ids::kEditName, name).Type(ids::kEditMobile, mobile).Type(ids::kEditNumber, number);
  }
  // Counts every row, also those with bcTemp set that the cloud has not accepted. The count starts
  // at -1 so that a failed query is not mistaken for an empty table.
  static LONG Members() {
    CCustomer all;
    LONG count = -1;
    EXPECT_EQ(env_->Data().GetCustomerCount(all, L"1=1", count), 0u);
    return count;
  }
  // Reads all columns of the row with this id, fresh from the database, so the checks see what was
  // stored and not what the dialog holds.
  static CCustomer Stored(UINT id) {
    CCustomer member;
    member.id = id;
    member.m_ullMask = CustomerCol::kAll;
    member.m_ullWhere = CustomerCol::id;
    EXPECT_EQ(env_->Data().GetCustomer(member), 0u) << id;
    return member;
  }
  static int AddRequests() {
    int n = 0;
    // The comparison adds 1 for a registration and 0 for any other request; refused registrations
    // count as well.
    for (const auto& request : Cloud().Requests()) n += request.path == "/customer/add";
    return n;
  }

  // A refused registration keeps the dialog; OK again updates the same row, Cancel removes it.
  void RefusedThenUpdatedThenCancelled();

  static SaleEnv* env_;
  CPelkCashierDlg dlg_;
  PayScript script_;
  CDlgCustomerMain* view_ = nullptr;
};
SaleEnv* MemberRegisterTest::env_ = nullptr;

// All faulty inputs and the good one go through the same open dialog, so each refusal must leave
// it usable for the next try.
TEST_F(MemberRegisterTest, FaultyInputIsRefusedThenTheCloudsMemberIsStoredAndShown) {
  struct Case {
    const wchar_t* name;
    const wchar_t* mobile;
    const wchar_t* box;
    int focus;
    bool insertFails;
  };
  // The queued steps hold references into this table, so it must stay in scope until Run. A focus
  // of 0 means that the focus is not checked, as the database error belongs to no field.
  const Case faulty[] = {
      {L"", L"13800138000", L"姓名不能为空", ids::kEditName, false},
      {L"李四", L"", L"手机或电话不能为空", ids::kEditMobile, false},
      // Ten characters: one short.
      {L"李四", L"1380013800", L"电话号码不能小于11位，固定电话请加区号", ids::kEditMobile, false},
      {L"李四", L"13800138000", L"数据库异常", 0, true},
  };
  LONG before = 0;
  script_.Then([&] {
    before = Members();
    return true;
  });
  for (const Case& c : faulty) {
    Fill(c.name, c.mobile);
    // Planted only after the fields are filled and just before OK, so that the form's own checks
    // pass and the INSERT is what fails.
    script_.Then([&env = *env_, &c] {
      if (c.insertFails) env.PlantFailure(L"pelkCustomer", L"INSERT");
      return true;
    });
    Press(kOk).AnswerBox().Then([&, c] {
      // Lifted before anything else, for otherwise the good registration at the end would fail on
      // its INSERT too.
      env_->RemoveFailures();
      EXPECT_TRUE(script_.BoxShown(c.box)) << win::ToUtf8(c.box);
      if (c.focus != 0) {
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(script_.DialogWnd(), c.focus)) << win::ToUtf8(c.box);
      }
      EXPECT_EQ(Members(), before);
      // The id stays 0 after a refusal, and neither a row nor a cloud request is left behind.
      EXPECT_EQ(Dialog()->GetCustomer().id, 0u);
      EXPECT_EQ(AddRequests(), 0);
      return true;
    });
  }
  // A fixed line with its area code counts 11 characters and is accepted.
  Fill(L"王五", L"010-1234567", L"W0005");
  script_.Click(ids::kRadioFemale).Then([&] {
    pelk::testing::CaptureWindowImage(script_.DialogWnd()).SaveShot("DlgEditCustomer.png");
    // Queued only now, since none of the faulty inputs may use up a reply.
    Cloud().Queue("POST", "/customer/add",
                  ScriptedReply::Ok("{\"errCode\":0,\"customer\":{\"id\":9005,\"number\":\"W0005\"}}"));
    return true;
  });
  UINT id = 0;
  Press(kOk).WaitClosed().Then([&] {
    EXPECT_EQ(FloatMessage(), L"会员注册成功");
    EXPECT_EQ(Members(), before + 1);
    // The dialog is closed by now, so the new member's id is taken from the view, which received
    // the member.
    id = view_->GetCustomer().id;
    const CCustomer member = Stored(id);
    EXPECT_EQ(member.bcDisplay, L"王五");
    // Three digits, the dash and seven digits make 11, so the dash counts towards the minimum
    // length and is also stored.
    EXPECT_EQ(member.bcMobile, L"010-1234567");
    EXPECT_EQ(member.bcNumber, L"W0005");
    EXPECT_EQ(member.bcGender, 1);
    EXPECT_EQ(member.bcBusinessId, env_->Station().bid);
    // Confirmed by the cloud, with the cloud's id.
    EXPECT_EQ(member.rid, 9005u);
    EXPECT_EQ(member.bcTemp, 0);
    EXPECT_FALSE(member.bcGuid.IsEmpty());
    // The last request must carry the guid stored here, which ties the cloud's member to this row.
    const std::string body = Cloud().Requests().back().body;
    EXPECT_NE(body.find(win::ToUtf8(member.bcGuid.GetString())), std::string::npos) << body;
    EXPECT_EQ(ElementText(view_->GetInfoPanel()->GetSafeHwnd(), info::kDisplayText), L"王五");
    return true;
  });
  Run();
}

TEST_F(MemberRegisterTest, ARefusedRegistrationKeepsTheDialogOkAgainUpdatesTheRowAndCancelRemovesIt) {
  RefusedThenUpdatedThenCancelled();
}

// The same on the private MariaDB, whose INT columns refuse a value beyond their range.
class MemberRegisterMysqlTest : public MemberRegisterTest {
 protected:
  // Hides the base's function, so this suite gets a till of its own in the same env_. Without a
  // server env_ stays null, which the inherited teardown can delete harmlessly.
  static void SetUpTestSuite() {
    if (!HaveMysql()) return;
    TillOptions options;
    options.mysql = true;
    env_ = new SaleEnv(options);
  }
  void SetUp() override {
    // The skip leaves SetUp before the base's part, which would dereference the null env_, and the
    // test body is not run.
    if (!HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
    MemberRegisterTest::SetUp();
  }
};

TEST_F(MemberRegisterMysqlTest, ARefusedRegistrationKeepsTheDialogOkAgainUpdatesTheRowAndCancelRemovesIt) {
  RefusedThenUpdatedThenCancelled();
}

// Cancel while the cloud has not yet answered: the stored member goes, and
// the cloud's accept that comes after must not bring it back.
TEST_F(MemberRegisterTest, ARegistrationCancelledWhileTheCloudIsSilentStaysCancelled) {
  // The accept is held until the dialog has been cancelled.
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  // Shared by the handler and the test: each lambda holds its own reference, so the gate lives as
  // long as the last of them.
  auto gate = std::make_shared<Gate>();
  Cloud().SetHandler("POST", "/customer/add", [gate](const pelk::testing::RecordedRequest&) {
    std::unique_lock<std::mutex> lock(gate->mutex);
    // Returns at once if the gate is already open. The limit of 60 seconds lets the handler end
    // even if nobody opens it.
    gate->opened.wait_for(lock, std::chrono::seconds(60), [&] { return gate->open; });
    return ScriptedReply::Ok("{\"errCode\":0,\"customer\":{\"id\":9007,\"number\":\"L0007\"}}");
  });
  auto openGate = [gate] {
    // The flag is set under the mutex, so the handler cannot miss the wakeup between testing the
    // flag and going to sleep.
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = true;
    gate->opened.notify_all();
  };
  // Registrations still waiting for or talking to the cloud.
  auto pending = [] {
    CTransfer running;
    running.ftKind = L"AddCustomer";
    running.m_ullWhere = TransferCol::ftKind;
    // A failed count leaves -1, which the wait for pending() == 0 does not take for finished.
    LONG count = -1;
    EXPECT_EQ(env_->Data().GetTransferCount(running, L"ftStatus IN ('WAIT','TRANSFER')", count), 0u);
    return count;
  };
  LONG before = 0;
  script_.Then([&] {
    before = Members();
    return true;
  });
  Fill(L"钱七", L"13900000007", L"L0007");
  Press(kOk)
      .Until([&] { return AddRequests() == 1 && Dialog()->IsRegistering(); })
      .Then([&] {
        EXPECT_EQ(Members(), before + 1);
        ClickElement(script_.DialogWnd(), kCancel);
        return true;
      })
      .WaitClosed()
      .Then([&] {
        // Checked while the gate is still closed, so it is the cancel that removed the row and not
        // the cloud's answer.
        EXPECT_EQ(Members(), before);
        openGate();
        return true;
      })
      .Until([&] { return pending() == 0; })
      .Then([&] {
        // Accepted by the cloud, but cancelled here: no member comes back.
        EXPECT_EQ(Members(), before);
        // Looks for the number itself as well, since a total alone could hide one row gone and
        // another added.
        CCustomer back;
        back.bcNumber = L"L0007";
        back.m_ullWhere = CustomerCol::bcNumber;
        LONG count = -1;
        EXPECT_EQ(env_->Data().GetCustomerCount(back, static_cast<LPCTSTR>(nullptr), count), 0u);
        EXPECT_EQ(count, 0);
        return true;
      });
  Run();
  // If the script ended before its own openGate step, the handler would still be waiting; opening
  // twice does no harm.
  openGate();
  // The cloud is used by later cases too, and this handler must not answer their registrations.
  Cloud().SetHandler("POST", "/customer/add", nullptr);
}

// Shared by the default and the MariaDB suite. The member count goes from before to before + 1 at
// the first OK, stays there at the second and is back at before after Cancel.
void MemberRegisterTest::RefusedThenUpdatedThenCancelled() {
  LONG before = 0;
  UINT id = 0;
  script_.Then([&] {
    before = Members();
    // One refusal for each of the two OKs.
    Cloud().Queue("POST", "/customer/add", ScriptedReply::Ok(kRefused));
    Cloud().Queue("POST", "/customer/add", ScriptedReply::Ok(kRefused));
    return true;
  });
  Fill(L"赵六", L"13900000006");
  // rfind with position 0 tests for the prefix only; the cloud's own text follows it.
  Press(kOk).Until([&] { return FloatMessage().rfind(L"会员注册失败：", 0) == 0; }).Then([&] {
    EXPECT_NE(FloatMessage().find(L"手机号已注册"), std::wstring::npos) << win::ToUtf8(FloatMessage());
    EXPECT_NE(script_.DialogWnd(), nullptr);
    id = Dialog()->GetCustomer().id;
    EXPECT_NE(id, 0u);
    EXPECT_EQ(Members(), before + 1);
    // Stored, but no member of the shop until the cloud takes it.
    EXPECT_EQ(Stored(id).bcTemp, 1);
    return true;
  });
  Fill(L"赵六六", L"13900000066", L"Z0006");
  // Both conditions are needed: the second request is already counted while its answer is still
  // due, and IsRegistering is also false before the OK has been handled. The float message cannot
  // serve here, as the first refusal may still be showing.
  Press(kOk)
      .Until([&] { return AddRequests() == 2 && !Dialog()->IsRegistering(); })
      .Then([&] {
        EXPECT_NE(script_.DialogWnd(), nullptr);
        EXPECT_EQ(Members(), before + 1);
        // Read by the id of the first try, which shows that the second OK changed that row.
        const CCustomer member = Stored(id);
        EXPECT_EQ(member.bcDisplay, L"赵六六");
        EXPECT_EQ(member.bcMobile, L"13900000066");
        EXPECT_EQ(member.bcNumber, L"Z0006");
        EXPECT_EQ(member.bcModify, 1);
        return true;
      })
      .Then([&] {
        ClickElement(script_.DialogWnd(), kCancel);
        return true;
      })
      .WaitClosed()
      .Then([&] {
        EXPECT_EQ(Members(), before);
        EXPECT_EQ(view_->GetCustomer().id, 0u);
        return true;
      });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
