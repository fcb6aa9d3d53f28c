// Secrets never reach the log: statements and connect strings are masked.
#include <gtest/gtest.h>

#include "database/secret_mask.h"

namespace {

// The flag tells whether a backslash escapes a quote. In the third case it does, so the literal
// runs on to the last quote; ending it earlier would leave part of the secret in the text. In an
// INSERT the value is matched to its column by position, so uSalt stays readable while the two
// secrets after it are masked. An unquoted 1234 is replaced by a quoted mask.
TEST(SecretMaskTest, MasksSecretValuesInStatements) {
  struct Case {
    const wchar_t* sql;
    bool backslash;
    const wchar_t* masked;
  } cases[] = {
      {L"UPDATE pelkUser SET uName='bob',uPassword='ABCD' WHERE (id=1)", false,
       L"UPDATE pelkUser SET uName='bob',uPassword='***' WHERE (id=1)"},
      {L"INSERT INTO pelkUser (uName,uSalt,uPassword,uAccessToken ) VALUES('bob','s1','H''X','tok' ) ", false,
       L"INSERT INTO pelkUser (uName,uSalt,uPassword,uAccessToken ) VALUES('bob','s1','***','***' ) "},
      {L"SELECT id FROM pelkUser WHERE (uName='x') AND (bPassword='p\\' OR 1=1')", true,
       L"SELECT id FROM pelkUser WHERE (uName='x') AND (bPassword='***')"},
      {L"UPDATE t SET cPwd = 1234, n=5", false, L"UPDATE t SET cPwd = '***', n=5"},
      {L"SELECT uName FROM pelkUser WHERE (uName LIKE '%a%')", false,
       L"SELECT uName FROM pelkUser WHERE (uName LIKE '%a%')"},
      // A setting row that names its secret by value.
      {L"UPDATE pelkSetting SET sValue='hunter2' WHERE (sSection='business') AND (sName='password')", false,
       L"UPDATE pelkSetting SET sValue='***' WHERE (sSection='***') AND (sName='password')"},
  };
  for (const Case& c : cases) EXPECT_EQ(qvdb::MaskStatement(c.sql, c.backslash), c.masked) << c.sql;
}

// An escaped quote in JSON and a semicolon inside braces belong to the value. Text that is cut
// off, or has no recognisable keys, is masked whole, while an empty string stays empty.
TEST(SecretMaskTest, MasksConnectStrings) {
  EXPECT_EQ(qvdb::MaskConnectString(L"{\"host\":\"db\",\"pwd\":\"s3\\\"cret\",\"user\":\"u\"}"),
            L"{\"host\":\"db\",\"pwd\":\"***\",\"user\":\"u\"}");
  EXPECT_EQ(qvdb::MaskConnectString(L"DRIVER={SQLite3};Database=/x.db;PWD={a;b};UID=me"),
            L"DRIVER={SQLite3};Database=/x.db;PWD=***;UID=me");
  EXPECT_EQ(qvdb::MaskConnectString(L"Password=abc"), L"Password=***");
  EXPECT_EQ(qvdb::MaskConnectString(L"{\"pwd\":\"unterminated"), L"***");
  EXPECT_EQ(qvdb::MaskConnectString(L"/data/pelkdesk.db"), L"***");
  EXPECT_EQ(qvdb::MaskConnectString(L""), L"");
}

}  // namespace
