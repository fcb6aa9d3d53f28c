// Skin packages: a compound file written with libgsf at test time, read back
// by part path with the storage counts the callers pop later.
#include <gsf/gsf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/win/path_encoding.h"
#include "skin/toolkit/skin_package.h"
#include "testing/temp_program_folder.h"

namespace {

// FALSE makes the child a stream rather than a directory. The parent is borrowed and stays open
// for further children.
void AddStream(GsfOutfile* parent, const char* name, const std::string& bytes) {
  GsfOutput* s = gsf_outfile_new_child(parent, name, FALSE);
  gsf_output_write(s, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
  gsf_output_close(s);
  g_object_unref(s);
}

// Past the compound file's small-stream cutoff: read in whole sectors.
std::string BigStream() {
  std::string bytes;
  // The text runs "0,1,2,..." until it holds at least 20000 bytes, so neighbouring sectors differ
  // and one read twice or out of order shows up in the comparison.
  for (int i = 0; bytes.size() < 20000; ++i) bytes += std::to_string(i) + ',';
  return bytes;
}

// main.xml; big.bin; images/ok.png; images/buttons/ok.png.
void WritePackage(const std::string& path, const std::string& main = "<theme/>") {
  GError* error = nullptr;
  GsfOutput* file = gsf_output_stdio_new(path.c_str(), &error);
  ASSERT_NE(file, nullptr);
  GsfOutfile* root = gsf_outfile_msole_new(file);
  g_object_unref(file);
  AddStream(root, "main.xml", main);
  AddStream(root, "big.bin", BigStream());
  GsfOutput* images = gsf_outfile_new_child(root, "images", TRUE);
  AddStream(GSF_OUTFILE(images), "ok.png", "one");
  GsfOutput* buttons = gsf_outfile_new_child(GSF_OUTFILE(images), "buttons", TRUE);
  AddStream(GSF_OUTFILE(buttons), "ok.png", "button bytes");
  // Storages close from the inside out: buttons, then images, then the root, whose close completes
  // the compound file on disk.
  gsf_output_close(buttons);
  g_object_unref(buttons);
  gsf_output_close(images);
  g_object_unref(images);
  gsf_output_close(GSF_OUTPUT(root));
  g_object_unref(root);
}

class SkinPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePackage(folder.NativePath("skin.db"));
    ASSERT_EQ(package.Open(folder.Path(L"skin.db").c_str()), 1);
  }
  std::string ReadAll(CQVOleStreamFile& f) {
    // The buffer is sized from GetLength and then cut to what Read returned, so a short read gives
    // a shorter string instead of one padded with zero bytes.
    std::string bytes(f.GetLength(), '\0');
    bytes.resize(f.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
  }

  pelk::testing::TempProgramFolder folder;
  CQVCFBFFile package;
};

TEST_F(SkinPackageTest, OpensStreamsByPartPath) {
  // count is the number of storages opened on the way to the stream: none for main.xml, two for
  // images\buttons\ok.png. The doubled backslash in the third case makes an empty name, which is
  // skipped and not counted.
  struct Case {
    const wchar_t* part;
    int count;
    const char* bytes;
  } const cases[] = {
      {L"main.xml", 0, "<theme/>"},
      {L"images\\buttons\\ok.png", 2, "button bytes"},
      {L"images\\\\ok.png", 1, "one"},
      {L"IMAGES\\OK.PNG", 1, "one"},  // names match without regard to case
  };
  for (const auto& c : cases) {
    CQVOleStreamFile file;
    // Starts at -1 so that a count the call left unwritten can't pass for 0.
    int count = -1;
    ASSERT_EQ(package.OpenStream(c.part, &file, &count), 1);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(package.GetStackDepth(), 1 + c.count);
    EXPECT_EQ(ReadAll(file), c.bytes);
    file.Close();
    // CloseStorages(0) answers 0, not 1, so the call is left out for parts that sit in the root.
    if (c.count) {
      EXPECT_EQ(package.CloseStorages(c.count), 1);
    }
    EXPECT_EQ(package.GetStackDepth(), 1);
  }
}

TEST_F(SkinPackageTest, MissingPartsLeaveTheStackAsItWas) {
  for (const wchar_t* part :
       {L"nothing\\ok.png", L"images\\missing.png", L"images\\buttons\\none", L"missing"}) {
    CQVOleStreamFile file;
    int count = -1;
    // images\missing.png fails after images was opened. OpenStream has to pop that storage itself
    // and report 0, so the caller has nothing to close.
    EXPECT_EQ(package.OpenStream(part, &file, &count), 0) << part;
    EXPECT_EQ(count, 0);
    EXPECT_EQ(file.m_stream.Get(), nullptr);
    EXPECT_EQ(package.GetStackDepth(), 1) << part;
  }
}

TEST_F(SkinPackageTest, AStreamOpenedInPlaceOfAnotherLetsTheFirstGo) {
  CQVOleStreamFile file;
  int count = 0;
  ASSERT_EQ(package.OpenStream(L"main.xml", &file, &count), 1);
  // No Close comes between the two calls, so OpenStream has to release the stream that file still
  // holds. The count is now 1, from the second call.
  ASSERT_EQ(package.OpenStream(L"images\\ok.png", &file, &count), 1);
  EXPECT_EQ(ReadAll(file), "one");
  // Elements open exclusively: main.xml opens again only if its stream was released.
  IStream* again = nullptr;
  EXPECT_EQ(package.GetRoot()->OpenStream(L"main.xml", nullptr, CQVCFBFFile::kElementMode, 0, &again), S_OK);
  if (again != nullptr) again->Release();
  file.Close();
  package.CloseStorages(count);
}

TEST_F(SkinPackageTest, CloseStoragesNeverTakesTheRoot) {
  int count = 0;
  ASSERT_EQ(package.OpenStoragePath(L"images\\buttons", &count), 1);
  EXPECT_EQ(count, 2);
  // The root and two storages make depth 3. Asking for five pops the two, stops at the root and
  // answers 0 for the shortfall.
  EXPECT_EQ(package.CloseStorages(5), 0);
  EXPECT_EQ(package.GetStackDepth(), 1);
  EXPECT_EQ(package.CloseStorages(0), 0);
  EXPECT_EQ(package.OpenStoragePath(L"", &count), 1);
  EXPECT_EQ(count, 0);
  // Creating storages fails inside a package opened for reading.
  EXPECT_EQ(package.CreateSubStorage(L"new"), 0);
}

TEST_F(SkinPackageTest, StreamFileOperations) {
  CQVOleStreamFile file;
  int count = 0;
  ASSERT_EQ(package.OpenStream(L"images\\buttons\\ok.png", &file, &count), 1);
  char buf[8] = {};
  EXPECT_EQ(file.Read(buf, 0), 0u);
  // The stream holds "button bytes", 12 bytes. Seeking to 7 from the start passes "button ", the
  // read of 5 ends at 12, and -5 from the end (origin 2) lands on 7 again.
  EXPECT_EQ(file.Seek(7, 0), 7u);
  EXPECT_EQ(file.Read(buf, 5), 5u);
  EXPECT_EQ(std::string(buf, 5), "bytes");
  EXPECT_EQ(file.GetPosition(), 12u);
  EXPECT_EQ(file.Seek(-5, 2), 7u);
  EXPECT_EQ(file.GetLength(), 12u);
  // Opened exclusively: an element cannot be opened twice at once.
  IStream* first = nullptr;
  IStream* again = nullptr;
  IStorage* root = package.GetRoot();
  ASSERT_EQ(root->OpenStream(L"main.xml", nullptr, CQVCFBFFile::kElementMode, 0, &first), S_OK);
  EXPECT_EQ(root->OpenStream(L"MAIN.XML", nullptr, CQVCFBFFile::kElementMode, 0, &again), STG_E_ACCESSDENIED);
  first->Release();
  ASSERT_EQ(root->OpenStream(L"main.xml", nullptr, CQVCFBFFile::kElementMode, 0, &again), S_OK);
  again->Release();
  // Writing is refused on a package opened for reading.
  EXPECT_EQ(root->CreateStream(L"x", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &again),
            STG_E_ACCESSDENIED);
  file.Close();
  EXPECT_EQ(package.CloseStorages(count), 1);
}

// The package reads as it was when opened, also when the file goes meanwhile.
TEST_F(SkinPackageTest, ReadsThePackageAsOpenedWhenTheFileGoes) {
  // The removal comes after SetUp opened the package and before a stream is read, so the bytes
  // can't depend on the path still existing.
  ASSERT_EQ(std::remove(folder.NativePath("skin.db").c_str()), 0);
  const struct {
    const wchar_t* part;
    std::string bytes;
  } cases[] = {
      {L"main.xml", "<theme/>"}, {L"big.bin", BigStream()}, {L"images\\buttons\\ok.png", "button bytes"}};
  for (const auto& c : cases) {
    CQVOleStreamFile file;
    int count = -1;
    ASSERT_EQ(package.OpenStream(c.part, &file, &count), 1);
    EXPECT_EQ(ReadAll(file), c.bytes);
    file.Close();
    package.CloseStorages(count);
  }
}

// A package opened again reads as its file is now, also when it was written
// again with bytes of the same size.
TEST_F(SkinPackageTest, OpenedAgainReadsTheFileAsItIsNow) {
  // Both texts are 14 bytes and differ in one digit, so a reader that judged the file unchanged by
  // path and size would return the first text again.
  for (const char* main : {"<theme a='1'/>", "<theme a='2'/>"}) {
    WritePackage(folder.NativePath("again.db"), main);
    ASSERT_EQ(package.Open(folder.Path(L"again.db").c_str()), 1);
    CQVOleStreamFile file;
    // The count may be null; main.xml sits in the root, so there is nothing to pop.
    ASSERT_EQ(package.OpenStream(L"main.xml", &file, nullptr), 1);
    EXPECT_EQ(ReadAll(file), main);
  }
}

TEST_F(SkinPackageTest, OpenTwiceAndBadFiles) {
  WritePackage(folder.NativePath("other.db"));
  // Replaces skin.db, which SetUp left open. Depth 1 afterwards shows that the old root was
  // dropped instead of staying beneath the new one.
  ASSERT_EQ(package.Open(folder.Path(L"other.db").c_str()), 1);
  EXPECT_EQ(package.GetPath().GetString(), folder.Path(L"other.db"));
  EXPECT_EQ(package.GetStackDepth(), 1);
  package.Close();
  EXPECT_FALSE(package.IsOpen());
  EXPECT_EQ(package.GetStackDepth(), 0);

  EXPECT_EQ(package.Open(folder.Path(L"missing.db").c_str()), 0);
  EXPECT_FALSE(package.IsOpen());
  FILE* f = std::fopen(folder.NativePath("plain.db").c_str(), "w");
  std::fputs("not a compound file", f);
  std::fclose(f);
  EXPECT_EQ(package.Open(folder.Path(L"plain.db").c_str()), 0);
  IStorage* storage = nullptr;
  // Called directly to pin the code itself: StgOpenStorage answers STG_E_FILEALREADYEXISTS for a
  // file that exists but isn't a compound file, where Open gives just 0.
  EXPECT_EQ(StgOpenStorage(folder.Path(L"plain.db").c_str(), nullptr, CQVCFBFFile::kPackageMode, nullptr, 0,
                           &storage),
            STG_E_FILEALREADYEXISTS);
  // Nor is an empty file or a folder.
  std::fclose(std::fopen(folder.NativePath("empty.db").c_str(), "w"));
  for (const std::wstring& name : {folder.Path(L"empty.db"), folder.Path(L"")}) {
    EXPECT_EQ(StgOpenStorage(name.c_str(), nullptr, CQVCFBFFile::kPackageMode, nullptr, 0, &storage),
              STG_E_FILEALREADYEXISTS);
  }
  EXPECT_EQ(StgOpenStorage(folder.Path(L"other.db").c_str(), nullptr, STGM_READWRITE, nullptr, 0, &storage),
            STG_E_ACCESSDENIED);
}

}  // namespace
