// The manager table's life cycle: created and initialised in table order up to
// the first failure, never started; at exit only flagged rows are cleaned up
// (in reverse) and deleted (in table order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/framework/result_codes.h"
#include "printing/printer/printer_managers.h"

// Named, not anonymous: the run-time classes refer to each class's factory.
namespace printer_managers_test {

// The one log that the recording managers append to. The expected lists compare it whole, so order
// counts and one extra event fails a case.
std::vector<std::string> g_events;

// A manager that does nothing but log its calls. Startup is logged although no expected list holds
// a "startup" event, so a table that started its managers would fail the comparison.
class RecordingManager : public CManager {
 public:
  explicit RecordingManager(const char* name, DWORD initResult = RESULT_OK)
      : m_name(name), m_initResult(initResult) {}
  ~RecordingManager() override { g_events.push_back("delete " + m_name); }
  DWORD Initialize() override {
    g_events.push_back("init " + m_name);
    return m_initResult;
  }
  DWORD Startup() override {
    g_events.push_back("startup " + m_name);
    return RESULT_OK;
  }
  void Cleanup() override { g_events.push_back("cleanup " + m_name); }

 private:
  std::string m_name;
  DWORD m_initResult;
};

// A run-time class creates its object without arguments, so the name and the result are fixed in a
// class of their own for each manager. IMPLEMENT_DYNCREATE names CManager as the base because
// RecordingManager declares no run-time class.
#define RECORDING_MANAGER(cls, name, result)  \
  class cls : public RecordingManager {       \
    DECLARE_DYNCREATE(cls)                    \
   public:                                    \
    cls() : RecordingManager(name, result) {} \
  };                                          \
  IMPLEMENT_DYNCREATE(cls, CManager)

RECORDING_MANAGER(FirstManager, "first", RESULT_OK)
RECORDING_MANAGER(KeptManager, "kept", RESULT_OK)
RECORDING_MANAGER(LastManager, "last", RESULT_OK)
RECORDING_MANAGER(FailingManager, "failing", RESULT_SQL_FAILED)

TEST(PrinterManagers, TableOrderAndTheUnflaggedRowKept) {
  struct Case {
    const char* name;
    std::vector<PrinterManagerRow> rows;
    DWORD result;
    // In the second case "last" is cleaned up and deleted without an "init last", so the row's
    // object must exist before initialising reaches it.
    std::vector<std::string> events;
  } cases[] = {
      {"all initialise",
       {{TRUE, L"first", RUNTIME_CLASS(FirstManager)},
        {FALSE, L"kept", RUNTIME_CLASS(KeptManager)},
        {TRUE, L"last", RUNTIME_CLASS(LastManager)}},
       RESULT_OK,
       {"init first", "init kept", "init last", "cleanup last", "cleanup first", "delete first",
        "delete last"}},
      {"the first failure ends initialising",
       {{TRUE, L"first", RUNTIME_CLASS(FirstManager)},
        {TRUE, L"failing", RUNTIME_CLASS(FailingManager)},
        {TRUE, L"last", RUNTIME_CLASS(LastManager)}},
       RESULT_SQL_FAILED,
       {"init first", "init failing", "cleanup last", "cleanup failing", "cleanup first", "delete first",
        "delete failing", "delete last"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_events.clear();
    {
      // The inner block destroys the table before the log is compared, so anything its destructor
      // did after Exit would show up too.
      CPrinterManagers managers(c.rows);
      EXPECT_EQ(c.result, managers.Initialize());
      managers.Exit();
      // Row 0 is flagged in both cases, so after Exit its pointer must be gone.
      EXPECT_EQ(nullptr, managers.Get(0));
    }
    EXPECT_EQ(c.events, g_events);
  }
}

}  // namespace printer_managers_test
