// A test run once on SQLite and once on the private MariaDB (skipped when the
// test services did not start one), with a fresh database each time.
#pragma once

#include <gtest/gtest.h>

#include "data/tests/data_test_env.h"

namespace pelk::datatest {

class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    OpenFresh();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(0u, env_.Data().CheckDatabase());
  }

  // Opens a fresh database on this run's back end without checking it yet;
  // skips the test when that back end is not available.
  void OpenFresh() {
    if (GetParam() == kMysql) {
      if (!HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
      ClearMysqlDatabase();
    }
    ASSERT_EQ(0u, env_.Open(GetParam()));
  }

  CDataManager& Data() { return env_.Data(); }

  DataEnv env_;
};

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == kSqlite ? "Sqlite" : "Mysql";
}

}  // namespace pelk::datatest

#define PELK_BACKEND_TESTS(Suite)                                                              \
  INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                    \
                           ::testing::Values(pelk::datatest::kSqlite, pelk::datatest::kMysql), \
                           pelk::datatest::BackendName)
