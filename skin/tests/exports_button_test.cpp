// The button exports: the check and pushed states by control handle and by
// element path (the dialog forms), the answers when no button is found, and
// handles that name no live button.
#include "skin/api/qvs_api.h"
#include "skin/tests/button_fixture.h"

namespace button_test {
namespace {

class ButtonExportsTest : public ButtonTest {
 protected:
  void* Handle(int id) { return static_cast<CQVSWndPxy*>(Button(id)); }
};

TEST_F(ButtonExportsTest, CheckAndPushedStatesByHandleAndByPath) {
  ASSERT_NE(MakeHost(), nullptr);
  void* check = Handle(kCheckId);
  ASSERT_NE(check, nullptr);
  const struct {
    int set;
    int read;  // the check value afterwards
  } checks[] = {{1, 1}, {2, 2}, {0, 0}, {7, 0}};  // 7 is ignored
  for (const auto& c : checks) {
    EXPECT_EQ(qvsButtonSetCheck(check, c.set), QVS_OK) << c.set;
    EXPECT_EQ(qvsButtonGetCheck(check), c.read) << c.set;
    EXPECT_EQ(Check(kCheckId), c.read) << c.set;
  }
  // The dialog forms find the button by the path of its element.
  EXPECT_EQ(qvsGetDlgButtonCheck(host, nullptr, L"b1", nullptr), 1);
  EXPECT_EQ(qvsSetDlgButtonCheck(host, nullptr, L"check", nullptr, 1), QVS_OK);
  EXPECT_EQ(qvsButtonGetCheck(check), 1);
  // The pushed state is the stored value (nonzero: pushed), shown as 4.
  EXPECT_EQ(qvsButtonSetState(check, 5), QVS_OK);
  EXPECT_EQ(qvsButtonGetState(check) & ~static_cast<UINT>(BST_FOCUS), 1u | BST_PUSHED);
  EXPECT_EQ(qvsSetDlgButtonState(host, nullptr, L"check", nullptr, 0), QVS_OK);
  EXPECT_EQ(qvsGetDlgButtonState(host, nullptr, L"check", nullptr) & ~static_cast<UINT>(BST_FOCUS), 1u);
  // No button at the path: 18 for the setters, 2 for the getters.
  EXPECT_EQ(qvsSetDlgButtonCheck(host, nullptr, L"nosuch", nullptr, 1), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsSetDlgButtonState(host, nullptr, L"nosuch", nullptr, 1), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsGetDlgButtonCheck(host, nullptr, L"nosuch", nullptr), 2);
  EXPECT_EQ(qvsGetDlgButtonState(host, nullptr, L"nosuch", nullptr), 2u);
}

TEST_F(ButtonExportsTest, HandlesThatNameNoLiveButtonAnswer18OrZero) {
  ASSERT_NE(MakeHost(), nullptr);
  void* push = Handle(kPushId);
  int madeUp = 0;
  auto expectNothing = [](void* handle) {
    EXPECT_EQ(qvsButtonSetCheck(handle, 1), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsButtonGetCheck(handle), 0);
    EXPECT_EQ(qvsButtonSetState(handle, 1), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsButtonGetState(handle), 0u);
  };
  const struct {
    const char* what;
    void* handle;
  } cases[] = {{"the host dialog, not a button", control}, {"a made-up handle", &madeUp}, {"null", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectNothing(c.handle);
  }
  DropHost();
  SCOPED_TRACE("a destroyed button");
  expectNothing(push);
}

}  // namespace
}  // namespace button_test
