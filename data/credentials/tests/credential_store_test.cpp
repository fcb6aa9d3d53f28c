// The credential store on its own: values kept across opens, sealed on disk,
// owner-only files, refusals of files it cannot trust, a lost key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "data/credentials/credential_store.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "testing/temp_program_folder.h"

namespace {

using pelk::testing::TempProgramFolder;

// Binary mode gives the bytes as they are on disk. A missing file reads as an empty string, so a
// check of the size also shows that the file exists.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Truncating an existing file keeps its mode, so a store damaged this way is still owner-only and
// is refused for its content. The temporary stream closes at the end of the statement, before the
// next read.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// Get and Put build a new CCredentialStore on the same folder for each call, so a value read back
// has gone through the files and not through an object's memory. error_ holds the text of the
// latest call.
class CredentialStoreTest : public ::testing::Test {
 protected:
  CCredentialStore Store() { return CCredentialStore(folder_.Path()); }
  std::string StorePath() { return folder_.NativePath(CCredentialStore::kStoreFile); }
  std::string KeyPath() { return folder_.NativePath(CCredentialStore::kKeyFile); }
  DWORD Get(const std::string& name, CString& value) { return Store().Get(name, value, error_); }
  DWORD Put(const std::string& name, LPCWSTR value) { return Store().Put(name, value, error_); }

  TempProgramFolder folder_;
  CString error_;
};

TEST_F(CredentialStoreTest, KeepsValuesSealedInOwnerOnlyFiles) {
  CString value;
  EXPECT_EQ(Get("user:7", value), static_cast<DWORD>(RESULT_NOT_EXIST));
  EXPECT_NE(access(KeyPath().c_str(), F_OK), 0) << "reading creates no store";
  // Accented and Chinese letters check that the text survives the way to bytes and back.
  ASSERT_EQ(Put("user:7", L"Pässwörd-密码"), 0u);
  ASSERT_EQ(Put("business:1", L"Shop-Secret-9"), 0u);
  EXPECT_TRUE(error_.IsEmpty());

  EXPECT_EQ(Get("user:7", value), 0u);  // a new object reads the files again
  EXPECT_EQ(value, CString(L"Pässwörd-密码"));
  EXPECT_EQ(Get("business:1", value), 0u);
  EXPECT_EQ(value, CString(L"Shop-Secret-9"));
  value = L"default";
  EXPECT_EQ(Get("user:8", value), static_cast<DWORD>(RESULT_NOT_EXIST));
  EXPECT_EQ(value, CString(L"default")) << "an absent value leaves the caller's default";

  EXPECT_EQ(ModeOf(StorePath()), 0600u);
  EXPECT_EQ(ModeOf(KeyPath()), 0600u);
  EXPECT_EQ(ReadFile(KeyPath()).size(), 32u);
  const std::string stored = ReadFile(StorePath());
  EXPECT_EQ(stored.find("Shop-Secret-9"), std::string::npos);
  // The file holds bytes, so the wide text is turned into UTF-8 before it is searched for.
  EXPECT_EQ(stored.find(win::ToUtf8(L"Pässwörd")), std::string::npos);

  // Replacing and forgetting; an empty value forgets too.
  ASSERT_EQ(Put("user:7", L"second"), 0u);
  EXPECT_EQ(Get("user:7", value), 0u);
  EXPECT_EQ(value, CString(L"second"));
  ASSERT_EQ(Store().Forget("user:7", error_), 0u);
  ASSERT_EQ(Put("business:1", L""), 0u);
  EXPECT_EQ(Get("user:7", value), static_cast<DWORD>(RESULT_NOT_EXIST));
  EXPECT_EQ(Get("business:1", value), static_cast<DWORD>(RESULT_NOT_EXIST));
}

// One way to spoil a good store. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores; error is a piece of the text the store must report.
struct Distrust {
  const char* name;
  std::function<void(const std::string& store, const std::string& key)> damage;
  const wchar_t* error;
};

class CredentialStoreRefusalTest : public CredentialStoreTest,
                                   public ::testing::WithParamInterface<Distrust> {};

// The first Put creates both files, so the damage is done to a store that worked a moment before.
TEST_P(CredentialStoreRefusalTest, RefusesWithItsOwnTextAndKeepsTheFiles) {
  ASSERT_EQ(Put("user:7", L"kept-secret"), 0u);
  GetParam().damage(StorePath(), KeyPath());
  // Read after the damage: the comparisons below show that a refusal leaves the spoiled files
  // exactly as they were.
  const std::string store = ReadFile(StorePath());
  const std::string key = ReadFile(KeyPath());

  CString value = L"";
  EXPECT_EQ(Get("user:7", value), static_cast<DWORD>(RESULT_FILE_ERROR));
  EXPECT_TRUE(value.IsEmpty()) << "never a password made up from a bad store";
  EXPECT_NE(error_.Find(GetParam().error), -1) << win::ToUtf8(error_.GetString());
  // Writing must be refused too, or adding user:8 would replace a store whose other values could
  // not be read.
  EXPECT_EQ(Put("user:8", L"other"), static_cast<DWORD>(RESULT_FILE_ERROR));
  EXPECT_EQ(ReadFile(StorePath()), store) << "a refused store is not rewritten";
  EXPECT_EQ(ReadFile(KeyPath()), key);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CredentialStoreRefusalTest,
    ::testing::Values(
        Distrust{"StoreReadableByOthers", [](auto& s, auto&) { chmod(s.c_str(), 0644); },
                 L"credential store is open to other users"},
        Distrust{"KeyReadableByGroup", [](auto&, auto& k) { chmod(k.c_str(), 0640); },
                 L"credential key is open to other users"},
        Distrust{"KeyCut", [](auto&, auto& k) { truncate(k.c_str(), 16); }, L"credential key is damaged"},
        Distrust{"OtherKey",
                 [](auto&, auto& k) {
                   // Flipping the lowest bit of one byte, 0x41 to 0x40 for instance, keeps the key
                   // at 32 bytes. It passes as a whole key, unlike the one cut to 16, and fails
                   // only when the store is opened with it.
                   std::string other = ReadFile(k);
                   other[0] = static_cast<char>(other[0] ^ 1);
                   WriteFile(k, other);
                 },
                 L"does not open with its key"},
        Distrust{"ValueMovedToAnotherName",
                 [](auto& s, auto&) {
                   CString error;
                   // Cutting the store's path at its last slash gives the folder. The new value is
                   // sealed with the same key as user:7's.
                   CCredentialStore(win::FromUtf8(s.substr(0, s.rfind('/')))).Put("user:9", L"other", error);
                   // user:7's line gets the value sealed for user:9.
                   std::string text = ReadFile(s);
                   // Finds where a name's value starts and how long it is: in "user:7\tAB\n" the
                   // value starts at 0 + 6 + 1 = 7 and ends before the newline at 9, so the length
                   // is 2.
                   auto blob = [&](const std::string& name) {
                     const size_t at = text.find(name + "\t") + name.size() + 1;
                     return std::make_pair(at, text.find('\n', at) - at);
                   };
                   const auto [at9, length9] = blob("user:9");
                   // Copied out before the replacement, because the two values differ in length
                   // and replacing one can shift what follows it.
                   const std::string sealed9 = text.substr(at9, length9);
                   const auto [at7, length7] = blob("user:7");
                   // The value put here is intact and sealed with the right key, so the refusal
                   // shows that a sealed value is tied to its name.
                   text.replace(at7, length7, sealed9);
                   WriteFile(s, text);
                 },
                 L"credential store is damaged"},
        Distrust{"NotAStore", [](auto& s, auto&) { WriteFile(s, "user:7\tzz\n"); },
                 L"credential store is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing key is treated differently from a damaged one: the old values are given up with an
// error text, and the store can be used again.
TEST_F(CredentialStoreTest, LostKeyGivesAnEmptyStoreAfterAnError) {
  ASSERT_EQ(Put("user:7", L"gone"), 0u);
  ASSERT_EQ(unlink(KeyPath().c_str()), 0);
  CString value;
  EXPECT_EQ(Get("user:7", value), static_cast<DWORD>(RESULT_NOT_EXIST));
  EXPECT_NE(error_.Find(L"credential key was lost"), -1);
  // The Get itself has written a new key, since nothing else ran after the unlink.
  EXPECT_EQ(ReadFile(KeyPath()).size(), 32u);
  ASSERT_EQ(Put("user:7", L"typed again"), 0u);
  // error_ still held the lost-key text from the Get above, so this also shows that a successful
  // Put clears it.
  EXPECT_TRUE(error_.IsEmpty());
  EXPECT_EQ(Get("user:7", value), 0u);
  EXPECT_EQ(value, CString(L"typed again"));
}

// Four threads write 40 different names into one file, each through a store object of its own. If
// two of them read the file, add a line and write it back at the same time, one line is lost, so
// the writes must exclude each other across objects.
TEST_F(CredentialStoreTest, ConcurrentWritersLoseNoValue) {
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([this, t] {
      for (int i = 0; i < 10; ++i) {
        // Each call has its own error text; the fixture's error_ would be written by four threads
        // at once.
        CString error;
        // t * 100 + i keeps the names apart: thread 2 at step 5 writes user:205 with the value
        // pw-205.
        const std::wstring value = L"pw-" + std::to_wstring(t * 100 + i);
        EXPECT_EQ(Store().Put("user:" + std::to_string(t * 100 + i), value.c_str(), error), 0u);
      }
    });
  for (auto& w : writers) w.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 10; ++i) {
      CString value;
      ASSERT_EQ(Get("user:" + std::to_string(t * 100 + i), value), 0u);
      EXPECT_EQ(value, CString((L"pw-" + std::to_wstring(t * 100 + i)).c_str()));
    }
}

}  // namespace
