// A card's detail opened from the member's card list, the detail that cannot
// be read, and redeeming: a coupon through the cloud's redemption (a failed
// try leaves OK for another one; a success changes the card, and the list
// after its refresh), a voucher through the voucher dialog.
#include <gtest/gtest.h>

#include <string>

#include "cashier/member/dlg_consume_card.h"
#include "cashier/member/dlg_customer_card_detail.h"
#include "cashier/member/dlg_customer_card_list.h"
#include "cashier/member/dlg_customer_main.h"
#include "cashier/paydlg/dlg_cash_card_pay.h"
#include "cashier/skin_ids/dlg_consume_card_ids.h"
#include "cashier/skin_ids/dlg_customer_card_detail_ids.h"
#include "cashier/skin_ids/dlg_customer_card_list_ids.h"
#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/tests/support/cards_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "skin/api/qvs_api.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace detail_ids = cashier::skin_ids::dlg_customer_card_detail;
namespace consume_ids = cashier::skin_ids::dlg_consume_card;
namespace list_ids = cashier::skin_ids::dlg_customer_card_list;
using pelk::testing::ScriptedReply;

// Reads one property of a skin element as text. A path that is not found gives "<missing>", so a
// renamed element shows up in the failure message as such. The buffer starts zeroed, so a read
// that writes nothing gives an empty string.
std::wstring ElementProp(HWND hwnd, const wchar_t* path, const wchar_t* name) {
  void* element = nullptr;
  wchar_t buffer[128] = {};
  if (qvsFindElement(hwnd, nullptr, path, nullptr, &element) != QVS_OK || element == nullptr)
    return L"<missing>";
  qvsGetElementProp(element, name, buffer, 128, nullptr);
  return buffer;
}

bool ButtonEnabled(HWND dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg, id)) != FALSE; }

// The helpers only append steps to script_: Then adds an action, Until a condition to wait for,
// and Run at the end of a test plays them in the order they were added. Anything that depends on
// the state of a window therefore has to be read inside a lambda, not in the test body around it.
class CardDetailTest : public CardsViewTest {
 protected:
  // Double-clicks the row and waits for the card's detail.
  void OpenDetail(int row) {
    script_
        .Then([this, row] {
          DoubleClickRow(row);
          return true;
        })
        .Until([this] {
          // Polled until the detail is the active dialog. The handle is taken again on each poll,
          // so it is null until then and belongs to the open detail once the wait ends.
          CDlgCustomerCardDetail* detail = Active<CDlgCustomerCardDetail>();
          detailWnd_ = detail != nullptr ? detail->GetSafeHwnd() : nullptr;
          return detail != nullptr;
        });
  }
  // Asks the detail itself, through its command routing, whether a command is available. The probe
  // records the Enable call instead of changing a control. As enabled starts out false, a command
  // for which nothing calls Enable reads as disabled. The detail must be open, since DoUpdate
  // needs a target.
  bool DetailEnabled(UINT command) {
    struct Probe : CCmdUI {
      void Enable(BOOL on) override {
        enabled = on != FALSE;
        // The base class's Enable sets this flag; the override does not call it, so it has to set
        // the flag itself.
        m_bEnableChanged = TRUE;
      }
      bool enabled = false;
    } probe;
    probe.m_nID = command;
    probe.DoUpdate(Detail(), FALSE);
    return probe.enabled;
  }
  // The detail OpenDetail waited for, while it is open.
  CDlgCustomerCardDetail* Detail() const {
    // Goes by the handle and not by the active window, because another dialog may be open on top
    // of the detail. Once the window is destroyed its handle is no longer in the permanent map and
    // the result is null.
    return dynamic_cast<CDlgCustomerCardDetail*>(CWnd::FromHandlePermanent(detailWnd_));
  }
  HWND detailWnd_ = nullptr;

  static CDlgConsumeCard* Consume() { return Active<CDlgConsumeCard>(); }
  static HWND ConsumeWnd() { return Consume() != nullptr ? Consume()->GetSafeHwnd() : nullptr; }
  // Opens C0001's gift coupon's detail and its redemption dialog.
  void OpenRedemption() {
    script_.answerBoxes = false;
    script_.Then([this] {
      Show(L"C0001");
      return true;
    });
    OpenDetail(0);
    script_
        .Then([this] {
          Post(Detail(), detail_ids::kCmdRedeem);
          return true;
        })
        .Until([] { return Consume() != nullptr; });
  }
  // Types the code the customer shows into the redemption code and presses OK.
  void Redeem(const wchar_t* code) {
    script_
        .Then([] {
          ClickControl(ConsumeWnd(), consume_ids::kEditConsumeCode);
          return true;
        })
        .Until([] { return ::GetFocus() == ::GetDlgItem(ConsumeWnd(), consume_ids::kEditConsumeCode); })
        .Then([code] {
          // The keys go to whichever control has the focus, which is why the step before this one
          // waits for the click to have moved it.
          pelk::testing::TypeText(code);
          return true;
        })
        .Then([] {
          ClickControl(ConsumeWnd(), IDOK);
          return true;
        });
  }
  // Closes the redemption dialog and then the detail, which follows the card:
  // nothing left to redeem.
  void CloseRedeemed() {
    script_
        .Then([] {
          ClickControl(ConsumeWnd(), IDCANCEL);
          return true;
        })
        // The detail stays up under it (whether or not it is made the active window again).
        .Until([this] { return Consume() == nullptr && ::IsWindowVisible(detailWnd_); })
        .Then([this] {
          EXPECT_FALSE(DetailEnabled(detail_ids::kCmdRedeem));
          Post(Detail(), IDCANCEL);
          return true;
        })
        .Until([this] { return !::IsWindow(detailWnd_); });
  }

  // Posting lets the script step return before the command is handled, so a command that opens a
  // modal dialog does not hold up the steps after it. A null dialog is recorded as a failure, but
  // the assertion leaves only this function; the calling step goes on.
  static void Post(CWnd* dlg, UINT command) {
    ASSERT_NE(dlg, nullptr);
    dlg->PostMessage(WM_COMMAND, command, 0);
  }
};

TEST_F(CardDetailTest, TheDetailShowsTheCardInItsColour) {
  script_.answerBoxes = false;
  script_.Then([&] {
    Show(L"C0001");
    return true;
  });
  OpenDetail(0);
  script_
      .Then([&] {
        CDlgCustomerCardDetail* detail = Active<CDlgCustomerCardDetail>();
        EXPECT_EQ(detail->GetCustomerCard().id, cards_.giftCard);
        const HWND h = detail->GetSafeHwnd();
        const std::pair<const wchar_t*, const wchar_t*> shown[] = {
            {detail_ids::kTitleText, L"赠饮券"},
            {detail_ids::kSubtitleText, L"全场通用"},
            {detail_ids::kDurationText, L"2025/01/01 - 2025/12/31"},
            {detail_ids::kCodeText, L"GC-0001"},
            {detail_ids::kDescText, L"赠饮券的说明"},
            {detail_ids::kDetailText, L"每单限用一张"},
        };
        for (const auto& [path, text] : shown) EXPECT_EQ(ElementText(h, path), text) << path;
        pelk::testing::CaptureWindowImage(h).SaveShot("dlgCustomerCardDetail.png");
        for (const wchar_t* side : {L"borderleft", L"bordertop", L"borderright", L"borderbottom"})
          EXPECT_EQ(ElementProp(h, detail_ids::kCardBack, side), L"4 solid #E4393C") << side;
        // The counterpart of the check in CloseRedeemed: the command is on while the card is
        // usable and off once it has been redeemed.
        EXPECT_TRUE(DetailEnabled(detail_ids::kCmdRedeem));
        Post(detail, IDCANCEL);
        return true;
      })
      .Until([] { return Active<CDlgCustomerCardDetail>() == nullptr; });
  Run();
}

// Each case makes a different read fail: an id without a customer card, a card whose definition
// 9999 does not exist, and a card whose member 9999 does not exist. Each has its own message.
TEST_F(CardDetailTest, ADetailThatCannotBeReadClosesWithItsMessage) {
  const struct {
    UINT ccid;
    const wchar_t* box;
  } cases[] = {
      {99999, L"读取会员卡券详情失败"},
      {AddCustomerCard(*env_, cards_.none, 9999, L"GIFT", L"NO-DEF", 0), L"读取卡券详情失败"},
      {AddCustomerCard(*env_, 9999, cards_.gift, L"GIFT", L"NO-MEMBER", 0), L"读取会员信息失败"},
  };
  script_.Then([&] {
    for (const auto& c : cases) {
      // The counter runs on over all cases, so each one compares with its own starting value:
      // exactly one more box, not a second one from a later read.
      const int before = script_.boxes;
      CDlgCustomerCardDetail detail(c.ccid, view_);
      EXPECT_EQ(detail.DoModal(), IDCANCEL) << c.ccid;
      EXPECT_EQ(script_.boxes, before + 1) << c.ccid;
      EXPECT_TRUE(script_.BoxShown(c.box)) << c.ccid;
    }
    return true;
  });
  Run();
}

TEST_F(CardDetailTest, ACouponRedeemedInTheCloudChangesTheCardAndTheListAfterItsRefresh) {
  ScriptedReply refused = ScriptedReply::Ok("{\"errCode\":40001,\"errMsg\":\"核销码无效\"}");
  // Holds the refusal back for a second, so that the steps below can catch the dialog while the
  // redemption is still running.
  refused.delayMs = 1000;
  Cloud().Queue("POST", "/ccard/consume", refused);
  Cloud().Queue("POST", "/ccard/consume",
                ScriptedReply::Ok("{\"errCode\":0,\"cardInfo\":{\"guid\":\"CC-GC-0001\",\"code\":\"GC-0001\","
                                  "\"status\":\"CONSUME\",\"usable\":0,\"consume\":1,"
                                  "\"consumeAt\":\"2025-06-01 10:00:00\"}}"));
  // Answers the list's refresh near the end of the test: the cloud no longer names any card for
  // this member.
  Cloud().Queue("POST", "/ccard/list",
                ScriptedReply::Ok("{\"errCode\":0,\"total\":0,\"pageSize\":20,\"page\":1,\"return\":0}"));
  auto consume = [] { return Consume(); };
  auto consumeWnd = [] { return ConsumeWnd(); };
  OpenRedemption();
  script_
      .Then([&] {
        EXPECT_EQ(ControlText(consumeWnd(), consume_ids::kEditCardCode), L"GC-0001");
        ClickControl(consumeWnd(), consume_ids::kEditCardCode);
        return true;
      })
      .Until([&] { return ::GetFocus() == ::GetDlgItem(consumeWnd(), consume_ids::kEditCardCode); })
      .Then([&] {
        // The held card's code cannot be typed over.
        pelk::testing::TypeText(L"X");
        return true;
      })
      .Then([&] {
        EXPECT_EQ(ControlText(consumeWnd(), consume_ids::kEditCardCode), L"GC-0001");
        return true;
      });
  Redeem(L"123456");
  // Waits for the run to begin before a later step waits for it to end; with the second wait
  // alone, the script could pass it before the redemption had started.
  script_.Until([&] { return consume()->IsRunning(); })
      .Then([&] {
        EXPECT_EQ(ElementText(consumeWnd(), consume_ids::kStatusText), L"正在核销优惠券，请稍候...");
        pelk::testing::CaptureWindowImage(consumeWnd()).SaveShot("DlgConsumeCard.png");
        // Both buttons are off while the request is out, so it can neither be sent twice nor lose
        // its dialog.
        EXPECT_FALSE(ButtonEnabled(consumeWnd(), IDOK));
        EXPECT_FALSE(ButtonEnabled(consumeWnd(), IDCANCEL));
        EXPECT_EQ(FloatMessage(), L"正在核销，请稍后...");
        return true;
      })
      .Until([&] { return !consume()->IsRunning(); })
      .Then([&] {
        // Refused: the cloud's words, and OK for another try.
        const std::wstring status = consume()->GetStatus().GetString();
        EXPECT_NE(status.find(L"核销码无效"), std::wstring::npos) << status;
        EXPECT_EQ(ElementText(consumeWnd(), consume_ids::kStatusText), status);
        EXPECT_EQ(FloatMessage(), status);
        EXPECT_TRUE(ButtonEnabled(consumeWnd(), IDOK));
        EXPECT_TRUE(ButtonEnabled(consumeWnd(), IDCANCEL));
        // A refusal must leave the stored card as it was.
        EXPECT_EQ(StoredCustomerCard(*env_, cards_.giftCard).ccUsable, 1);
        // The refused redemption is the latest request so far, so the typed code is looked for in
        // the last one. The empty check comes first because back() on an empty vector is
        // undefined.
        const auto requests = Cloud().Requests();
        const pelk::testing::FormField* number =
            requests.empty() ? nullptr : requests.back().Field("serverNumber");
        EXPECT_EQ(number != nullptr ? number->value : "", "123456");
        // Past the double-click time, so that the second press is a click of its own.
        pelk::testing::Advance(::GetDoubleClickTime() + 100);
        ClickControl(consumeWnd(), IDOK);
        return true;
      })
      .Until([&] { return consume()->GetStatus() == L"优惠券核销成功！"; })
      .Then([&] {
        EXPECT_EQ(FloatMessage(), L"优惠券核销成功！");
        EXPECT_FALSE(ButtonEnabled(consumeWnd(), IDOK));
        EXPECT_TRUE(ButtonEnabled(consumeWnd(), IDCANCEL));
        // The stored card takes over what the reply's cardInfo says: usable 0 and status CONSUME.
        const CCustomerCard stored = StoredCustomerCard(*env_, cards_.giftCard);
        EXPECT_EQ(stored.ccUsable, 0);
        EXPECT_EQ(stored.ccStatus, CString(L"CONSUME"));
        return true;
      });
  CloseRedeemed();
  script_
      .Then([&] {
        // The open list does not follow the redemption by itself: it still has its one row here
        // and drops to none only after the refresh.
        EXPECT_EQ(Rows(), 1);
        // Sent and not posted: a posted command could still be waiting in the queue when IsBusy is
        // first polled, and the wait would pass too early.
        List().SendMessage(WM_COMMAND, list_ids::kCmdRefresh, 0);
        return true;
      })
      .Until([&] { return List().IsBusy() == 0; })
      .Then([&] {
        EXPECT_EQ(Rows(), 0);
        EXPECT_EQ(PagesText(), L"/共0页");
        return true;
      });
  Run();
  RestoreCard(*env_, cards_.giftCard);
}

// A redemption whose reply was lost after the cloud may have taken the
// coupon: the dialog lists the member's cards from the cloud before another
// try (OK lists them again while that fails, it never redeems), and goes by
// what the list says: gone from the usable cards, the coupon was taken; still
// there unused, OK redeems it once more.
struct LostRedemption {
  // Becomes part of the test's name as well as of the screenshot's, so it may hold only letters,
  // digits and underscores.
  const char* name;
  const char* listed;    // the member's cards the cloud lists afterwards
  const wchar_t* found;  // the status once listed
  // Also decides the totals: true ends with two redemption requests, false with one.
  bool tryAgain;         // OK is there for another redemption
};

// CardDetailTest is already a test fixture, so only the parameter interface is added to it.
class ConsumeInDoubtTest : public CardDetailTest, public ::testing::WithParamInterface<LostRedemption> {};

TEST_P(ConsumeInDoubtTest, TheCloudsCardsAreListedBeforeAnotherTry) {
  const LostRedemption& c = GetParam();
  const char* const consumed =
      "{\"errCode\":0,\"cardInfo\":{\"guid\":\"CC-GC-0001\",\"code\":\"GC-0001\",\"status\":\"CONSUME\","
      "\"usable\":0,\"consume\":1,\"consumeAt\":\"2025-06-01 10:00:00\"}}";
  // The replies are used up in this order: the redemption's connection is reset, the listing that
  // follows by itself fails with 503, and the listing started by OK returns the case's cards. The
  // dialog therefore first reports an unknown result and then c.found.
  Cloud().Queue("POST", "/ccard/consume", ScriptedReply::Reset());
  Cloud().Queue("POST", "/ccard/list", ScriptedReply::Status(503, "Service Unavailable"));
  Cloud().Queue("POST", "/ccard/list", ScriptedReply::Ok(c.listed));
  // Counts the requests made to one path so far. The status text alone could not show whether OK
  // listed the cards or redeemed again; these counts can.
  const auto requests = [](const char* path) {
    size_t n = 0;
    for (const auto& request : Cloud().Requests()) n += request.path == path;
    return n;
  };
  auto consumeWnd = [] { return ConsumeWnd(); };
  // Gives an empty text while the dialog is not active, so the waits can poll it without a null
  // check.
  auto status = [] { return std::wstring(Consume() != nullptr ? Consume()->GetStatus().GetString() : L""); };
  OpenRedemption();
  Redeem(L"123456");
  script_.Until([&] { return status() == L"核销结果未知，无法向云端确认，请稍后按确定再次确认"; })
      .Then([&] {
        EXPECT_EQ(requests("/ccard/consume"), 1u);
        EXPECT_EQ(requests("/ccard/list"), 1u);
        EXPECT_TRUE(ButtonEnabled(consumeWnd(), IDOK));
        pelk::testing::Advance(::GetDoubleClickTime() + 100);
        ClickControl(consumeWnd(), IDOK);
        return true;
      })
      .Until([&] { return status() == c.found; })
      .Then([&] {
        // The press on OK raised the listings from 1 to 2 and left the redemptions at 1.
        EXPECT_EQ(requests("/ccard/consume"), 1u);
        EXPECT_EQ(requests("/ccard/list"), 2u);
        EXPECT_EQ(ButtonEnabled(consumeWnd(), IDOK), c.tryAgain);
        // The focus sits where the user goes on: in the code field for another try, otherwise on
        // the button that closes the dialog.
        EXPECT_EQ(::GetFocus(),
                  ::GetDlgItem(consumeWnd(), c.tryAgain ? consume_ids::kEditConsumeCode : IDCANCEL));
        pelk::testing::CaptureWindowImage(consumeWnd())
            .SaveShot(std::string("DlgConsumeCard-") + c.name + ".png");
        // In the "taken" case no redemption reply ever arrived, so the stored card can have become
        // unusable only through the listing.
        EXPECT_EQ(StoredCustomerCard(*env_, cards_.giftCard).ccUsable, c.tryAgain ? 1 : 0);
        // The "taken" case has nothing more to press; the wait after this step passes at once for
        // it.
        if (!c.tryAgain) return true;
        // Queued only for the case that redeems again, so that the other one leaves no unused
        // reply behind.
        Cloud().Queue("POST", "/ccard/consume", ScriptedReply::Ok(consumed));
        pelk::testing::Advance(::GetDoubleClickTime() + 100);
        ClickControl(consumeWnd(), IDOK);
        return true;
      })
      .Until([&] { return !c.tryAgain || status() == L"优惠券核销成功！"; })
      .Then([&] {
        EXPECT_EQ(requests("/ccard/consume"), c.tryAgain ? 2u : 1u);
        EXPECT_FALSE(ButtonEnabled(consumeWnd(), IDOK));
        EXPECT_EQ(StoredCustomerCard(*env_, cards_.giftCard).ccUsable, 0);
        return true;
      });
  // Fits both cases, since either way the card is used up by now and the detail has to offer no
  // redemption.
  CloseRedeemed();
  Run();
  RestoreCard(*env_, cards_.giftCard);
}

// The two lists differ in whether the coupon with guid CC-GC-0001 is in them. An empty list means
// it was taken; listed with usable 1 and consume 0, it was not, and OK may redeem it once more.
INSTANTIATE_TEST_SUITE_P(
    LostReply, ConsumeInDoubtTest,
    ::testing::Values(
        LostRedemption{"taken", "{\"errCode\":0,\"total\":0,\"pageSize\":20,\"page\":1,\"return\":0}",
                       L"云端确认此卡券已核销", false},
        LostRedemption{
            "not_taken",
            "{\"errCode\":0,\"total\":1,\"pageSize\":20,\"page\":1,\"return\":1,\"cards\":[{\"guid\":"
            "\"CC-GC-0001\",\"code\":\"GC-0001\",\"status\":\"GET\",\"usable\":1,\"consume\":0,"
            "\"beginTime\":\"2025-01-01 12:00:00\",\"endTime\":\"2025-12-31 12:00:00\","
            "\"card\":{\"guid\":\"CD-GIFT\",\"type\":\"GIFT\",\"status\":\"NORMAL\",\"title\":"
            "\"赠饮券\"}}]}",
            L"云端确认此卡券未核销，可重新核销", true}),
    [](const ::testing::TestParamInfo<LostRedemption>& info) { return std::string(info.param.name); });

TEST_F(CardDetailTest, AVoucherIsPaidWithThroughTheVoucherDialog) {
  script_.answerBoxes = false;
  script_.Then([&] {
    Show(L"C0045");
    return true;
  });
  OpenDetail(0);
  script_
      .Then([&] {
        // The same command as for a coupon; for this card it has to open the voucher dialog
        // instead of the redemption dialog.
        Post(Detail(), detail_ids::kCmdRedeem);
        return true;
      })
      .Until([] { return Active<CDlgCashCardPayDirect>() != nullptr; })
      .Then([&] {
        CDlgCashCardPayDirect* voucher = Active<CDlgCashCardPayDirect>();
        EXPECT_EQ(ControlText(voucher->GetSafeHwnd(), cashier::skin_ids::pay_dialog_ids::kEditCode),
                  L"V-0001");
        // The whole member goes with it, for the voucher's own order.
        EXPECT_EQ(voucher->m_customer.id, cards_.many);
        EXPECT_EQ(voucher->m_customer.bcGuid, CString(L"member-guid-C0045"));
        EXPECT_EQ(voucher->m_customer.bcDisplay, CString(L"多券"));
        // Cancelled without paying: the test is about what the voucher dialog is handed, and the
        // detail has to be still there afterwards.
        Post(voucher, IDCANCEL);
        return true;
      })
      .Until([&] { return Active<CDlgCashCardPayDirect>() == nullptr && ::IsWindowVisible(detailWnd_); })
      .Then([&] {
        // Closing the voucher dialog must not lead on to the coupon's redemption.
        EXPECT_EQ(Active<CDlgConsumeCard>(), nullptr);
        Post(Detail(), IDCANCEL);
        return true;
      })
      .Until([&] { return !::IsWindow(detailWnd_); });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
