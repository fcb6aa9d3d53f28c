#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/win/registry.h"
#include "testing/temp_program_folder.h"

using pelk::testing::TempProgramFolder;

TEST(RegistryTest, ValuesRoundTripThroughTheStore) {
  TempProgramFolder dir;
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Pelk", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Pelk\\Till", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  HKEY bad = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\x]\n[HKEY_CLASSES_ROOT\\.exe", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &bad, nullptr),
            ERROR_INVALID_PARAMETER);
  const wchar_t text[] = L"line1\n\"q\" \\ end";
  EXPECT_EQ(RegSetValueExW(key, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
            ERROR_SUCCESS);
  const DWORD number = 0xDEADBEEF;
  EXPECT_EQ(RegSetValueExW(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_SUCCESS);
  RegCloseKey(key);
  struct stat st {};
  ASSERT_EQ(stat(dir.NativePath("registry.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\PELK\\till", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExW(key, L"name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, sizeof text);
  wchar_t buf[64];
  size = 8;
  EXPECT_EQ(RegQueryValueExW(key, L"name", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof text);
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueExW(key, L"name", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(buf, text);
  DWORD got = 0;
  size = sizeof got;
  EXPECT_EQ(RegQueryValueExW(key, L"", nullptr, &type, reinterpret_cast<BYTE*>(&got), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(got, number);
  EXPECT_EQ(RegDeleteValueW(key, L"Name"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);

  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
  wchar_t name[32];
  DWORD len = 32;
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, L"Pelk");
  len = 32;
  EXPECT_EQ(RegEnumKeyExW(key, 1, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegDeleteKeyW(key, L"Pelk"), ERROR_ACCESS_DENIED) << "has a sub key";
  EXPECT_EQ(RegDeleteKeyW(key, L"Pelk\\Till"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(key, L"Pelk"), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(RegistryTest, ContentTypeComesFromMimeTypes) {
  TempProgramFolder dir;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L".JPG", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  wchar_t buf[64];
  DWORD size = sizeof buf, type = 0;
  EXPECT_EQ(RegQueryValueExW(key, L"Content Type", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(buf, L"image/jpeg");
  EXPECT_EQ(type, REG_SZ);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L".nosuchext", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
}
