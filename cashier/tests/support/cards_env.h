// The member cards' tests: a till ready to sell (SaleEnv) with members
// holding cards and coupons, and a fixture that logs in and shows the member
// view, whose card list the cases drive.
//
//   member  usable cards
//   C0000   none (it holds one used coupon)
//   C0001   one gift coupon "GC-0001", never used and of no repeat count
//   C0045   45, oldest first: the voucher "V-0001" ("CASH"), a coupon used
//           once of three, then coupons, discounts and gifts in turn
//
// Every card runs from 2025/01/01 to 2025/12/31 (noon UTC).
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_env.h"
#include "data/records/card.h"
#include "data/records/customer_card.h"

class CDlgCustomerMain;
class CDlgCustomerCardList;

namespace cashier::tilltest {

struct CardsFixture {
  UINT none = 0, one = 0, many = 0;                   // members
  UINT coupon = 0, discount = 0, gift = 0, cash = 0;  // definitions
  UINT giftCard = 0;                                  // C0001's card
  UINT voucherCard = 0;                               // C0045's first card
  UINT usedOnceCard = 0;                              // C0045's second card
  UINT unusableCard = 0;                              // C0000's card
};

inline constexpr LONGLONG kCardBegin = 1735732800;  // 2025-01-01 12:00 UTC
inline constexpr LONGLONG kCardEnd = 1767182400;    // 2025-12-31 12:00 UTC

// Seeds the members, the definitions and the cards above.
CardsFixture SeedCards(SaleEnv& env);
// One member card as stored (a test failure and an empty record when missing).
CCustomerCard StoredCustomerCard(SaleEnv& env, UINT ccid);
// Makes a card usable and unused again.
void RestoreCard(SaleEnv& env, UINT ccid);
// A card of the member; returns its id.
UINT AddCustomerCard(SaleEnv& env, UINT member, UINT definition, LPCWSTR type, LPCWSTR code, int usable);

// One till per suite: each case logs in, shows the member view and runs its steps.
class CardsViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  // Ends the main window after the steps and runs them.
  void Run();

  CDlgCustomerCardList& List();
  HWND ListWnd();
  // Shows the member with that number (found locally).
  void Show(LPCWSTR number);
  std::wstring PagesText();
  std::wstring Cell(int row, int column);
  int Rows();
  // What the list's update handler answers for its command.
  bool Enabled(UINT command);
  // Double-clicks the row with real mouse input.
  void DoubleClickRow(int row);
  // The dialog of that class that is active now, or null.
  template <class T>
  static T* Active() {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
  }
  int ListRequests();

  static SaleEnv* env_;
  static CardsFixture cards_;
  CPelkCashierDlg dlg_;
  MainScript script_;
  CDlgCustomerMain* view_ = nullptr;
};

}  // namespace cashier::tilltest
