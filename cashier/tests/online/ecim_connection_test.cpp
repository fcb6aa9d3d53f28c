// The chat connection of the till against a fake chat server: log-in and its
// answers, log-out, lost connections, the forced log-out and the chat
// account's pelkUser row.
#include <gtest/gtest.h>

#include <memory>

#include "cashier/managers/matrix_ecim.h"
#include "cashier/tests/support/chat_till.h"

using cashier::tilltest::ChatTill;

namespace {

// One till per suite (starting one takes seconds); every case starts offline.
class EcimConnectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { till_ = std::make_unique<ChatTill>(); }
  static void TearDownTestSuite() { till_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(till_->Ready());
    if (till_->State() == ECIM_STATUS_ONLINE) {
      ASSERT_TRUE(till_->LogOut());
    }
    ASSERT_EQ(till_->State(), ECIM_STATUS_OFFLINE);
  }

  static inline std::unique_ptr<ChatTill> till_;
};

TEST_F(EcimConnectionTest, LogInReachesOnline) {
  ASSERT_TRUE(till_->LogIn());
  const CUser row = till_->ReadUser(L"1001");
  EXPECT_NE(row.id, 0u);
  EXPECT_EQ(row.uOnline, 1);
}

}  // namespace
