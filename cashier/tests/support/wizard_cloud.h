// The cloud a new workstation meets in the wizard's tests, scripted on the
// shared fake cloud: the business account "demo" / "demo123", one station
// "一号店" with one cashier "一号机", empty catalogue lists, and the station and
// cashier uploads answered with new remote ids. Lists can be made to fail.
#pragma once

#include <atomic>
#include <string>

#include "testing/fake_cloud/fake_cloud.h"

namespace cashier::wizardtest {

class WizardCloud {
 public:
  explicit WizardCloud(pelk::testing::FakeCloud& cloud);
  ~WizardCloud();

  // Every station list answers a server error while set.
  void FailLists(bool fail) { failLists_ = fail; }
  // Station and cashier uploads answer a server error while set.
  void FailUploads(bool fail) { failUploads_ = fail; }
  // The number of requests to a path so far.
  int Count(const std::string& path) const;

  static constexpr char kAccount[] = "demo";
  static constexpr char kPassword[] = "demo123";

 private:
  pelk::testing::FakeCloud& cloud_;
  std::atomic<bool> failLists_{false};
  std::atomic<bool> failUploads_{false};
  std::atomic<int> nextRid_{100};
};

}  // namespace cashier::wizardtest
