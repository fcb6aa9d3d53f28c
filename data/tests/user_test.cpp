// Users: the stored password format, the log-in check and the record helpers.
#include <gtest/gtest.h>

#include "data/records/user.h"
#include "data/tests/backend_test.h"

namespace {

// The fixed digests pin the stored format: a change in how salt and password are joined or encoded
// would lock out existing users. The second password has two Chinese characters, which take four
// bytes in code page 936 but six in UTF-8, so a switch of encoding shows up there and not with
// plain ASCII.
TEST(UserPasswordTest, DigestOfSaltAndPasswordInCodePage936) {
  const CString salt(L"0123456789abcdef0123456789abcdef");
  EXPECT_EQ(CString(L"E5AABBA9CB3DF757858A3666EBEAB2105C6E90B4"), CUser::HashPassword(salt, L"secret"));
  EXPECT_EQ(CString(L"59BAF877C984E15C780512051D4D2B37C3A7B605"), CUser::HashPassword(salt, L"\u5bc6\u7801"));

  CUser user;
  user.uUsername = L"clerk";
  user.SetPassword(L"secret");
  const CString firstSalt = user.uSalt, firstHash = user.uPassword;
  EXPECT_EQ(CString(L"sha1"), user.uAlogorithm);
  ASSERT_EQ(32, firstSalt.GetLength());
  // MakeLower changes the string it is called on, so it runs on a copy.
  EXPECT_EQ(firstSalt, CString(firstSalt).MakeLower());
  EXPECT_EQ(CUser::HashPassword(firstSalt, L"secret"), firstHash);
  // Setting the same password again must draw a new salt, and with it a new hash.
  user.SetPassword(L"secret");
  EXPECT_NE(firstSalt, user.uSalt);
  EXPECT_NE(firstHash, user.uPassword);
}

TEST(UserRecordTest, DisplayTemporaryNamesAndStatus) {
  CUser user;
  EXPECT_EQ(CString(L"GUEST"), user.GetDisplay());
  // A temporary user name is not shown: the mobile number is displayed instead, and a real name
  // takes precedence over both. First and last name are joined without a space.
  user.MakeTempUsername();
  user.uMobile = L"13800000000";
  EXPECT_EQ(CString(L"13800000000"), user.GetDisplay());
  user.uFirstName = L"Li";
  user.uLastName = L"Lei";
  EXPECT_EQ(CString(L"LiLei"), user.GetDisplay());

  EXPECT_TRUE(CUser::IsTempUsername(L"tempusr2015"));
  EXPECT_FALSE(CUser::IsTempUsername(L"TEMPUS"));
  CString mail;
  EXPECT_TRUE(CUser::IsTempEmail(CUser::_MakeTempEmail(mail)));
  EXPECT_NE(-1, mail.Find(L'@'));
  CString mobile;
  EXPECT_TRUE(CUser::IsTempMobile(CUser::_MakeTempMobile(mobile)));
  // The length is spelled out as the sum of its three parts, 29 characters in all.
  EXPECT_EQ(10 + 14 + 5, mobile.GetLength());
  CString number;
  EXPECT_EQ(20, CString(CUser::NewUserNumber(number)).GetLength());

  user.SetStatus(8);
  EXPECT_EQ(0, user.IsOnline());
  user.SetStatus(7);
  EXPECT_EQ(1, user.IsOnline());
  // The comma expression runs SetStatus first and then yields uStatus, so the raw value is checked
  // after the call.
  EXPECT_EQ(8, (user.SetStatus(8), user.uStatus));
}

class CheckPasswordTest : public pelk::datatest::BackendTest {
 protected:
  void SetUp() override {
    OpenFresh();
    // A skip or fatal failure inside OpenFresh returns only from that function, so SetUp has to
    // check before it uses the data manager.
    if (IsSkipped() || HasFatalFailure()) return;
    LONG count = -1;
    // Counting an empty table answers 5, the code CheckPassword gives for an unknown user, yet
    // still sets the count to 0.
    EXPECT_EQ(5u, env_.Data().GetUserCount(count));
    EXPECT_EQ(0, count);
    clerk_ = AddUser(L"clerk", L"E007", L"secret", L"Li");
    // A second user makes sure that a log-in has to pick the right row and not just the only one.
    AddUser(L"boss", L"E001", L"other", L"Wang");
  }

  UINT AddUser(LPCTSTR name, LPCTSTR number, LPCTSTR password, LPCTSTR first) {
    CUser user;
    user.uBusinessId = 1;
    user.uUsername = name;
    user.uEmployeeNumber = number;
    user.uFirstName = first;
    user.SetPassword(password);
    user.m_ullMask = UserCol::kAll & ~UserCol::id;
    EXPECT_EQ(0u, env_.Data().AddUser(user));
    return user.id;
  }

  // The log-in screen's record: the typed text as name and number.
  static CUser Typed(LPCTSTR text) {
    CUser user;
    user.uUsername = text;
    user.uEmployeeNumber = text;
    // All columns are requested, so a successful check can fill in the id and first name that the
    // tests look at.
    user.m_ullMask = UserCol::kAll;
    return user;
  }

  UINT clerk_ = 0;
};

TEST_P(CheckPasswordTest, MatchesByNameOrNumber) {
  for (LPCTSTR typed : {L"clerk", L"E007"}) {
    // A new record for each round, because a successful check fills it with the stored user.
    CUser user = Typed(typed);
    EXPECT_EQ(0u, env_.Data().CheckPassword(user, L"secret")) << typed;
    EXPECT_EQ(clerk_, user.id);
    EXPECT_EQ(CString(L"Li"), user.uFirstName);
  }
}

TEST_P(CheckPasswordTest, StoredDigestMatchesInAnyLetterCase) {
  CUser lower;
  lower.id = clerk_;
  // With only uPassword in the mask, the same record serves to read the digest and to write it
  // back in lower case without touching other columns.
  lower.m_ullMask = UserCol::uPassword;
  lower.m_ullWhere = UserCol::id;
  ASSERT_EQ(0u, env_.Data().GetUser(lower));
  lower.uPassword.MakeLower();
  ASSERT_EQ(0u, env_.Data().SetUser(lower));
  CUser user = Typed(L"clerk");
  EXPECT_EQ(0u, env_.Data().CheckPassword(user, L"secret"));
}

TEST_P(CheckPasswordTest, FailedChecksHandOutNoUser) {
  struct Case {
    LPCTSTR typed;
    LPCTSTR password;
    DWORD expected;
  };
  // 6 means the user exists but the password is wrong; 5 means no user matches the typed text.
  const Case cases[] = {
      {L"clerk", L"wrong", 6},
      {L"nobody", L"secret", 5},
      {L"x' OR '1'='1", L"secret", 5},  // the typed text is a value, not SQL
      {L"x' OR '1'='1", L"other", 5},
      {L"x\\' OR 1=1 -- ", L"secret", 5},
      {L"", L"secret", 5},
  };
  for (const Case& c : cases) {
    CUser user = Typed(c.typed);
    EXPECT_EQ(c.expected, env_.Data().CheckPassword(user, c.password)) << c.typed;
    // In the first case a stored user does match the name, so this shows that a wrong password
    // hands out neither the id nor the name or salt.
    EXPECT_EQ(0u, user.id);
    EXPECT_TRUE(user.uFirstName.IsEmpty());
    EXPECT_TRUE(user.uSalt.IsEmpty());
  }
}

TEST_P(CheckPasswordTest, AmbiguousNameFails) {
  AddUser(L"E007", L"", L"secret", L"Zhang");  // another user named like the clerk's number
  CUser user = Typed(L"E007");
  // The password is right for both matching users, so only the ambiguity can make the check fail.
  // The exact code is left open.
  EXPECT_NE(0u, env_.Data().CheckPassword(user, L"secret"));
  EXPECT_EQ(0u, user.id);
}

TEST_P(CheckPasswordTest, ExpiredTokenIsReported) {
  int expired = -1;
  ASSERT_EQ(0u, env_.Data().IsUserAccessTokenExpired(L"clerk", &expired));
  EXPECT_EQ(1, expired);  // a new user's token counts as expired
  CUser fresh;
  fresh.id = clerk_;
  fresh.uIsExpired = 0;
  fresh.m_ullMask = UserCol::uIsExpired;
  fresh.m_ullWhere = UserCol::id;
  ASSERT_EQ(0u, env_.Data().SetUser(fresh));
  ASSERT_EQ(0u, env_.Data().IsUserAccessTokenExpired(L"clerk", &expired));
  EXPECT_EQ(0, expired);
  // A name that matches nobody is no error here: the result is 0 and the flag 0, where
  // CheckPassword would answer 5.
  ASSERT_EQ(0u, env_.Data().IsUserAccessTokenExpired(L"x' OR '1'='1", &expired));
  EXPECT_EQ(0, expired);
}

PELK_BACKEND_TESTS(CheckPasswordTest);

}  // namespace
