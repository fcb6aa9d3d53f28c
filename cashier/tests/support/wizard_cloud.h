// The cloud a new workstation meets in the wizard's tests: the demo shop
// served on the shared fake cloud (business account "demo" / "demo123", the
// station "总店" with the cashier "1号收银台"), with its failure hook and
// request counts.
#pragma once

#include <string>

#include "testing/fake_cloud/demo_shop.h"
#include "testing/fake_cloud/fake_cloud.h"

namespace cashier::wizardtest {

class WizardCloud {
 public:
  explicit WizardCloud(pelk::testing::FakeCloud& cloud);
  ~WizardCloud();
  WizardCloud(const WizardCloud&) = delete;
  WizardCloud& operator=(const WizardCloud&) = delete;

  // The next count calls of path get the cloud's error envelope.
  void FailNext(const std::string& path, int count) { shop_.FailNext(path, count); }
  // Calls of path so far.
  int Count(const std::string& path) const { return shop_.Requests(path); }
  pelk::testing::DemoShop& Shop() { return shop_; }

  static constexpr wchar_t kStation[] = L"总店";
  static constexpr wchar_t kCashier[] = L"1号收银台";

 private:
  pelk::testing::FakeCloud& cloud_;
  pelk::testing::DemoShop shop_;
};

}  // namespace cashier::wizardtest
