/*
 * Checks the MIME table and its lookups, the scopes that switch the module's resource handle, and
 * the registry helpers. The resource tests follow one process-wide value, the handle
 * AfxGetResourceHandle returns, through nested scopes and expect each scope to put back what it
 * found. The registry tests run on a fixture that owns a temporary program folder, so values
 * written by one test cannot reach the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/kit/mime_table.h"
#include "foundation/kit/mime_types.h"
#include "foundation/kit/registry_helpers.h"
#include "foundation/kit/resource_handle.h"
#include "platform/afx/module_state.h"
#include "testing/temp_program_folder.h"

TEST(KitMime, TableShape) {
  EXPECT_EQ(kQVMimeTableRows, 414);
  EXPECT_STREQ(kQVMimeTable[305].mimeType, L"image/bmp");
  EXPECT_STREQ(kQVMimeTable[318].mimeType, L"image/png");
  // The row count leaves out the end marker: rows 0 to 413 hold data, and index 414 exists only to
  // carry a null mimeType.
  EXPECT_EQ(kQVMimeTable[414].mimeType, nullptr);
}

TEST(KitMime, LookUps) {
  // The match ignores case. The two JPEG spellings map to different extensions, jpeg here and jpg
  // for image/pjpeg, so the result depends on the exact type asked for.
  EXPECT_STREQ(QVGetExtensionByMimeType(L"IMAGE/JPEG"), L"jpeg");
  EXPECT_STREQ(QVGetExtensionByMimeType(L"image/pjpeg"), L"jpg");
  EXPECT_STREQ(QVGetExtensionByMimeType(L"application/pdf"), L"pdf");
  EXPECT_EQ(QVGetExtensionByMimeType(L"x-unknown/none"), nullptr);
  EXPECT_EQ(QVGetExtensionByMimeType(nullptr), nullptr);
  EXPECT_STREQ(QVGetImageExtensionByMimeType(L"image/gif"), L"gif");
  // Every image row counts, also those after image/pjpeg.
  EXPECT_STREQ(QVGetImageExtensionByMimeType(L"image/png"), L"png");
  EXPECT_STREQ(QVGetImageExtensionByMimeType(L"image/x-xwindowdump"), L"xwd");
  EXPECT_EQ(QVGetImageExtensionByMimeType(L"application/pdf"), nullptr);
}

TEST(KitMime, FileKinds) {
  // The argument is an extension with or without its leading dot. A whole file name such as a.png
  // is not taken apart and fails.
  EXPECT_TRUE(IsImageFile(L".PNG"));
  EXPECT_TRUE(IsImageFile(L"png"));
  EXPECT_TRUE(IsImageFile(L"webp"));
  EXPECT_FALSE(IsImageFile(L"a.png"));
  // The kinds overlap: rm counts as audio and as video, so a true answer from one check does not
  // rule out the other.
  EXPECT_TRUE(IsCommonAudioFile(L"rm"));
  EXPECT_TRUE(IsCommonVideoFile(L"rm"));
  EXPECT_FALSE(IsCommonImageFile(L"svg"));
  EXPECT_FALSE(IsCommonVideoFile(nullptr));
}

namespace {
// The tests only compare these handles, so plain numbers will do.
HINSTANCE Handle(intptr_t v) { return reinterpret_cast<HINSTANCE>(v); }
}  // namespace

TEST(KitResource, AutoChangeNests) {
  HINSTANCE before = AfxGetResourceHandle();
  {
    CAutoChangeResource a(Handle(0xA0));
    {
      CAutoChangeResource b(Handle(0xB0));
      EXPECT_EQ(AfxGetResourceHandle(), Handle(0xB0));
    }
    EXPECT_EQ(AfxGetResourceHandle(), Handle(0xA0));
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST(KitResource, MineAndMainScopes) {
  HINSTANCE main = AfxGetResourceHandle();
  CQVResourceHandleManager manager(Handle(0x10));
  {
    CQVUseMainResourceHandle idle(&manager);  // no own scope open: nothing changes
    EXPECT_EQ(AfxGetResourceHandle(), main);
  }
  EXPECT_EQ(AfxGetResourceHandle(), main);
  {
    CQVUseMineResourceHandle outer(&manager);
    EXPECT_EQ(AfxGetResourceHandle(), Handle(0x10));
    {
      CQVUseMainResourceHandle inner(&manager);
      EXPECT_EQ(AfxGetResourceHandle(), main);
    }
    EXPECT_EQ(AfxGetResourceHandle(), Handle(0x10));
    { CQVUseMineResourceHandle nested(&manager); }
    // The outer scope is still open: its handle stays in force.
    EXPECT_EQ(AfxGetResourceHandle(), Handle(0x10));
  }
  EXPECT_EQ(AfxGetResourceHandle(), main);
  EXPECT_EQ(manager.GetUseCount(), 0);

  // Two calls for the own handle and one for the main handle leave a count of 1 while the main
  // handle is already in force, so the count alone does not tell which handle is set.
  manager.UseMineResourceHandle(TRUE);
  manager.UseMineResourceHandle(TRUE);
  manager.UseMainResourceHandle(TRUE);
  EXPECT_EQ(AfxGetResourceHandle(), main);
  EXPECT_EQ(manager.GetUseCount(), 1);
}

namespace {

// The registry lives in the program folder: give each test a fresh one.
class KitRegistry : public testing::Test {
 protected:
  pelk::testing::TempProgramFolder dir_;
};

}  // namespace

TEST_F(KitRegistry, ValuesReadAndWritten) {
  const wchar_t* key = L"Software\\Pelk\\Test";
  EXPECT_EQ(QVRegGetSetDword(HKEY_CURRENT_USER, key, L"n", 7, REG_READ, REG_NO_CREATE),
            7u);  // missing: given value
  EXPECT_EQ(QVRegGetSetDword(HKEY_CURRENT_USER, key, L"n", 42, REG_WRITE, REG_CREATE), 42u);
  // The 7 passed here differs from the stored 42, which proves that the result comes from the
  // registry and not from the fallback.
  EXPECT_EQ(QVRegGetSetDword(HKEY_CURRENT_USER, key, L"n", 7, REG_READ, REG_NO_CREATE), 42u);
  CString text(L"hello");
  // REG_NO_CREATE is enough here because the REG_CREATE write above has already made the key.
  QVRegGetSetString(HKEY_CURRENT_USER, key, L"s", text, REG_WRITE, REG_NO_CREATE);
  CString back;
  EXPECT_STREQ(QVRegGetSetString(HKEY_CURRENT_USER, key, L"s", back, REG_READ, REG_NO_CREATE), L"hello");
  // Deleting the parent takes the Test key below it along, so the next read falls back to its
  // given 7.
  EXPECT_TRUE(QVDeleteSubKey(HKEY_CURRENT_USER, L"Software\\Pelk"));
  EXPECT_EQ(QVRegGetSetDword(HKEY_CURRENT_USER, key, L"n", 7, REG_READ, REG_NO_CREATE), 7u);
  // Deleting a key that does not exist counts as success, but an empty key name is refused.
  EXPECT_TRUE(QVDeleteSubKey(HKEY_CURRENT_USER, L"Software\\None"));
  EXPECT_FALSE(QVDeleteSubKey(HKEY_CURRENT_USER, L""));
}

TEST_F(KitRegistry, ContentTypesAndRelations) {
  EXPECT_STREQ(AfxGetFileContentType(L"/x/photo.JPG  "), L"image/jpeg");
  EXPECT_STREQ(AfxGetFileContentType(L"/x/file.nosuchext"), L"");
  wchar_t buf[64];
  // The size is in bytes, not characters.
  DWORD size = sizeof buf;
  ASSERT_TRUE(GetMimeType(L".png", reinterpret_cast<LPBYTE>(buf), &size));
  EXPECT_STREQ(buf, L"image/png");
  EXPECT_TRUE(QVSetFileRelation(L".pelkprint", L"Pelk.PrintFile", L"/opt/pelk/PelkPrinter",
                                L"/opt/pelk/p.ico", L"Print file"));
  CString command;
  // The null value name reads the key's default value, where the relation keeps the program path
  // followed by the %1 placeholder.
  QVRegGetSetString(HKEY_CLASSES_ROOT, L"Pelk.PrintFile\\Shell\\Open\\Command", nullptr, command, FALSE,
                    FALSE);
  EXPECT_STREQ(command, L"/opt/pelk/PelkPrinter %1");
}
