// The time-range filter the order, member order and notification lists share:
// a check box that turns it on and the date and time pickers of its two ends,
// which the window's template makes and the skin places.
#pragma once

#include <array>
#include <cstddef>

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::time_range_filter {

inline constexpr int kCheckTimeRange = 1031;  // filter on the range
inline constexpr int kStartDate = 1009;
inline constexpr int kStartTime = 1027;  // time of day
inline constexpr int kEndDate = 1010;
inline constexpr int kEndTime = 1028;

// The list the range filters, then the range's four pickers.
constexpr std::array<PlacedControl, 5> WithPickers(PlacedControl list) {
  return {list, PlacedControl{kStartDate, Made::kDatePicker}, PlacedControl{kStartTime, Made::kTimePicker},
          PlacedControl{kEndDate, Made::kDatePicker}, PlacedControl{kEndTime, Made::kTimePicker}};
}

}  // namespace cashier::skin_ids::time_range_filter
