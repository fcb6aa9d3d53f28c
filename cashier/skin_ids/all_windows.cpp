/*
 * Flattens the window lists of the single documents into one list of pointers, built on the first
 * call. Later calls return a view of the same list, so callers need not copy it, and its order is
 * that of the Join call.
 */
#include "cashier/skin_ids/all_windows.h"

#include <vector>

#include "cashier/skin_ids/customer_windows.h"
#include "cashier/skin_ids/main_windows.h"
#include "cashier/skin_ids/notify_windows.h"
#include "cashier/skin_ids/order_windows.h"
#include "cashier/skin_ids/pay_windows.h"
#include "cashier/skin_ids/product_windows.h"
#include "cashier/skin_ids/room_windows.h"
#include "cashier/skin_ids/set_windows.h"
#include "cashier/skin_ids/summary_windows.h"
#include "cashier/skin_ids/wizard_windows.h"

namespace cashier::skin_ids {

namespace {

// Each list has its own type because array lengths differ. The fold appends from left to right and
// keeps duplicates: lists of 2 and 9 pointers give 11, the second list starting at index 2.
template <class... Lists>
std::vector<const SkinWindowIds*> Join(const Lists&... lists) {
  std::vector<const SkinWindowIds*> all;
  (all.insert(all.end(), lists.begin(), lists.end()), ...);
  return all;
}

}  // namespace

std::span<const SkinWindowIds* const> AllSkinWindows() {
  static const std::vector<const SkinWindowIds*> all =
      Join(kMainWindows, kWizardWindows, kOrderWindows, kPayWindows, kRoomWindows, kCustomerWindows,
           kProductWindows, kNotifyWindows, kSummaryWindows, kSetWindows);
  return all;
}

}  // namespace cashier::skin_ids
