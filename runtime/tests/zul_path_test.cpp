// The file-transfer library's additions to the runtime: file and text helpers
// and the traced lock entries.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/tests/temp_folder.h"
#include "runtime/zul_lock.h"
#include "runtime/zul_sys.h"

namespace {

// zul_trim works in place on a C string. Returning c_str() builds a new string that ends at the
// first null, dropping what the trim left behind it.
std::string Trim(std::string text, const char* set) {
  text.push_back('\0');
  zul_trim(text.data(), set);
  return text.c_str();
}

}  // namespace

TEST(ZulTrim, BothEndsBySet) {
  const char* pathSet = " \t\\/";
  struct Case {
    const char* text;
    const char* set;
    const char* trimmed;
  } cases[] = {
      {"  /a/b/ ", pathSet, "a/b"},
      {" \\/\t ", pathSet, ""},
      {"", pathSet, ""},
      {"abc", pathSet, "abc"},
      {"xxaxx", "x", "a"},
      // GBK: 0x81 0x5C is one character whose second byte is '\': it stays.
      {"a\x81\x5C", pathSet, "a\x81\x5C"},
      {"a\x81\x5C\\", pathSet, "a\x81\x5C"},
  };
  // In the last case only the final backslash goes. A trim that looked at single bytes from the
  // end would also take 0x5C and leave half a character.
  for (const Case& c : cases) EXPECT_EQ(Trim(c.text, c.set), c.trimmed) << c.text;
}

// A missing key, opening quote or closing quote gives an empty string. The size counts the
// terminator, so 4 leaves room for "abc".
TEST(ZulQuotedValue, TextBetweenTheQuotesAfterKeyAndSeparator) {
  struct Case {
    const char* text;
    int size;
    const char* value;
  } cases[] = {
      {"attachment; filename=\"a.txt\"", 260, "a.txt"},
      {"attachment; filename=a.txt", 260, ""},
      {"attachment; name=\"a.txt\"", 260, ""},
      {"filename=\"abc", 260, ""},
      {"filename=\"abcdef\"", 4, "abc"},
  };
  for (const Case& c : cases) {
    // Starts with other text so that an empty result cannot be mistaken for a buffer that was
    // never written.
    char buffer[260] = "junk";
    EXPECT_STREQ(zul_get_quoted_value(c.text, "filename", '=', buffer, c.size), c.value) << c.text;
  }
}

TEST(ZulFiles, ExistsFolderAndDelete) {
  zul_test::TempProgramFolder folder;
  const std::string file = folder.File("f.txt");
  std::ofstream(file) << "x";
  EXPECT_EQ(zul_file_exists(file.c_str()), 1);
  EXPECT_EQ(zul_is_folder(file.c_str()), 0);
  // A folder counts as existing too, so zul_is_folder is needed to tell it from a file.
  EXPECT_EQ(zul_file_exists(folder.path().c_str()), 1);
  EXPECT_EQ(zul_is_folder(folder.path().c_str()), 1);
  EXPECT_EQ(zul_delete_file(file.c_str()), 0);
  // Deleting a file that is already gone reports -1.
  EXPECT_EQ(zul_delete_file(file.c_str()), -1);
  EXPECT_EQ(zul_file_exists(file.c_str()), 0);
  char buffer[1024];
  EXPECT_EQ(std::string(zul_module_folder(buffer, sizeof(buffer))), folder.path());
}

// The lock remembers the name of its last taker beyond Unlock, so the second entry names
// First::Call although nobody held the lock any more.
TEST(ZulLockTrace, SecondTakerSeesTheFirstAsPrevious) {
  zul_test::TempProgramFolder folder;
  CZulLock lock;
  lock.LockWrite2("First::Call");
  lock.Unlock();
  lock.LockRead2("Second::Call");
  lock.Unlock();
  // The trace lines go to the default module's file, which the folder object set up.
  const std::string log = zul_test::ReadFile(folder.File("zullog.log"));
  EXPECT_NE(log.find("CZulLock::LockWrite2,pos=First::Call,prev="), std::string::npos) << log;
  EXPECT_NE(log.find("CZulLock::LockRead2,pos=Second::Call,prev=First::Call"), std::string::npos) << log;
}
