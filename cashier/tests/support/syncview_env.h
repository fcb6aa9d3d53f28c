// The sync view's test till: one started till for the whole test program with
// a configured workstation (clerk "clerk" / "E01", password "1234") whose
// cashier keeps the stock (so a manual run keeps every step it asks for) and
// does not sync by itself, the demo shop served on the shared fake cloud
// with the business logged in to it (a token for the run's calls), one retry
// a day at most, and the sync view in the main window's view table.
#pragma once

#include <memory>
#include <string>

#include "cashier/tests/support/till_env.h"
#include "testing/fake_cloud/demo_shop.h"

namespace cashier::tilltest {

class SyncViewEnv {
 public:
  // Made on first use, ended after the program's last test.
  static SyncViewEnv& Get();
  static void End();

  bool Ready() const { return ready_; }
  TillEnv& Till() { return till_; }
  CDataManager& Data() { return till_.Data(); }
  const TillEnv::Workstation& Station() const { return w_; }
  pelk::testing::DemoShop& Shop() { return shop_; }
  // Puts the demo shop's handlers back on every route (after a test replaced one).
  void ServeShop() { shop_.Serve(Cloud()); }

 private:
  SyncViewEnv();
  ~SyncViewEnv();

  TillEnv till_;
  pelk::testing::DemoShop shop_;
  TillEnv::Workstation w_{};
  bool ready_ = false;
};

// Holds every call of one route of the shared cloud until released, then
// answers them with the reply. The route keeps its handler after this goes
// (released): put the shop back with ServeShop.
class HeldCloudRoute {
 public:
  HeldCloudRoute(const char* method, const char* path, pelk::testing::ScriptedReply reply);
  ~HeldCloudRoute() { Release(); }
  HeldCloudRoute(const HeldCloudRoute&) = delete;
  HeldCloudRoute& operator=(const HeldCloudRoute&) = delete;

  void Release();
  bool WaitArrived(int ms);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace cashier::tilltest
