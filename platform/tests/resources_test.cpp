#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/module.h"

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    win::RemoveResources(nullptr);
    win::RemoveResources(library_);
  }
  HMODULE library_ = win::RegisterModule(L"resources_test.dll");
};

TEST_F(ResourcesTest, ModulesByName) {
  EXPECT_EQ(win::RegisterModule(L"RESOURCES_TEST.DLL"), library_);
  EXPECT_EQ(GetModuleHandleW(L"Resources_Test.dll"), library_);
  EXPECT_NE(library_, GetModuleHandleW(nullptr));
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleW(L"missing.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(ResourcesTest, FindByIdOrNameInItsModule) {
  win::AddResource(library_, RT_RCDATA, MAKEINTRESOURCEW(7), {1, 2, 3});
  win::AddResource(library_, L"SKIN", L"Main", {9});
  win::AddResource(nullptr, RT_RCDATA, MAKEINTRESOURCEW(7), {4});

  HRSRC found = FindResourceW(library_, MAKEINTRESOURCEW(7), RT_RCDATA);
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(SizeofResource(library_, found), 3u);
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(library_, found)));
  EXPECT_EQ(bytes[2], 3);
  EXPECT_NE(FindResourceW(library_, L"#7", RT_RCDATA), nullptr);
  EXPECT_NE(FindResourceW(library_, L"MAIN", L"skin"), nullptr);  // names and types ignore case
  HRSRC own = FindResourceW(nullptr, MAKEINTRESOURCEW(7), RT_RCDATA);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, own), 1u);

  const struct {
    LPCWSTR name;
    LPCWSTR type;
    DWORD error;
  } missing[] = {
      {MAKEINTRESOURCEW(8), RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCEW(7), RT_DIALOG, ERROR_RESOURCE_TYPE_NOT_FOUND},
  };
  for (const auto& m : missing) {
    SetLastError(0);
    EXPECT_EQ(FindResourceW(library_, m.name, m.type), nullptr);
    EXPECT_EQ(GetLastError(), m.error);
  }
}

TEST_F(ResourcesTest, LoadStringCutsAndPoints) {
  win::AddStrings(library_, {{101, L"Hello"}, {0x1FFFF, L"wrapped"}});
  wchar_t buffer[8];
  const struct {
    UINT id;
    int size;
    int result;
    const wchar_t* text;
  } cases[] = {
      {101, 8, 5, L"Hello"}, {101, 3, 2, L"He"},         {101, 1, 0, L""},
      {102, 8, 0, L""},      {0xFFFF, 8, 7, L"wrapped"},  // ids keep their low word
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadStringW(library_, c.id, buffer, c.size), c.result) << c.id << "/" << c.size;
    EXPECT_STREQ(buffer, c.text);
  }
  const wchar_t* inPlace = nullptr;
  EXPECT_EQ(LoadStringW(library_, 101, reinterpret_cast<LPWSTR>(&inPlace), 0), 5);
  EXPECT_EQ(std::wstring(inPlace, 5), L"Hello");
  EXPECT_EQ(LoadStringW(nullptr, 101, buffer, 8), 0);  // the program has no such string
}

}  // namespace
