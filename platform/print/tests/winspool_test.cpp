// Printers over the private CUPS of tools/test-services.
#include "platform/print/winspool.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"

namespace {

// Widens a zero-terminated run of 16-bit units one at a time, so that the fixed WORD arrays in
// DEVMODEW can be compared with a std::wstring. Surrogate pairs are not joined, which matters
// where wchar_t is wider than 16 bits.
std::wstring Utf16(const WORD* units) {
  std::wstring s;
  for (; *units; ++units) s += static_cast<wchar_t>(*units);
  return s;
}

// The tests need a private server with exactly two queues. They expect first_ to be its default
// destination and to be listed ahead of second_; the checks of the default flag and of the
// enumeration order rest on that.
class Printers : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp also keeps the test body from running, so without the private
    // server no printer call is made.
    ASSERT_TRUE(pelk::testing::UsePrivateCups());
    const std::vector<std::string> queues = pelk::testing::PrivateCupsQueues();
    ASSERT_EQ(queues.size(), 2u);
    first_ = win::FromUtf8(queues[0]);
    second_ = win::FromUtf8(queues[1]);
  }
  std::wstring first_, second_;
};

TEST_F(Printers, UnknownNamesAndHandlesFail) {
  // A value no open call gave out. It shows that a failed open leaves the output alone, and then
  // serves below as a handle nobody opened.
  HANDLE printer = reinterpret_cast<HANDLE>(0x1);
  std::wstring unknown = L"no-such-queue";
  for (LPWSTR name : {unknown.data(), static_cast<LPWSTR>(nullptr)}) {
    SetLastError(0);
    EXPECT_FALSE(OpenPrinterW(name, &printer, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    EXPECT_EQ(printer, reinterpret_cast<HANDLE>(0x1));
  }
  DWORD needed = 0;
  EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(ClosePrinter(printer));

  // The handle is checked before the level, so it takes an open printer to get ERROR_INVALID_LEVEL
  // rather than ERROR_INVALID_HANDLE.
  ASSERT_TRUE(OpenPrinterW(first_.data(), &printer, nullptr));
  EXPECT_FALSE(GetPrinterW(printer, 1, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
  EXPECT_TRUE(ClosePrinter(printer));
  EXPECT_FALSE(ClosePrinter(printer)) << "a handle closes once";
}

TEST_F(Printers, LevelTwoDescribesTheQueue) {
  for (const std::wstring& name : {first_, second_}) {
    SCOPED_TRACE(win::ToUtf8(name));
    HANDLE printer = nullptr;
    std::wstring asked = name;
    ASSERT_TRUE(OpenPrinterW(asked.data(), &printer, nullptr));

    DWORD needed = 0;
    // Cleared so that the error read below can only come from the next call.
    SetLastError(0);
    EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // Strictly greater, because the texts and their terminators need room besides the two
    // structures.
    ASSERT_GT(needed, sizeof(PRINTER_INFO_2W) + sizeof(DEVMODEW));
    // The 16 spare bytes and the 0xCD fill make a stray write visible: buffer[0] for the short
    // call, buffer[needed] for the full one.
    std::vector<BYTE> buffer(needed + 16, 0xCD);
    // One byte short is the nearest failing size. The call stores the full size in needed again,
    // so the next call can use it.
    EXPECT_FALSE(GetPrinterW(printer, 2, buffer.data(), needed - 1, &needed));
    EXPECT_EQ(buffer[0], 0xCD) << "a short buffer is left alone";
    ASSERT_TRUE(GetPrinterW(printer, 2, buffer.data(), needed, &needed));
    EXPECT_EQ(buffer[needed], 0xCD) << "nothing written past the size asked for";

    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    ASSERT_NE(info->pPrinterName, nullptr);
    EXPECT_EQ(std::wstring(info->pPrinterName), name);
    ASSERT_NE(info->pPortName, nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // port number open.
    EXPECT_EQ(std::wstring(info->pPortName).rfind(L"pelkipp://localhost:", 0), 0u);
    ASSERT_NE(info->pDriverName, nullptr);
    EXPECT_EQ(std::wstring(info->pDriverName), L"Local Raw Printer");
    EXPECT_EQ(info->pServerName, nullptr);
    EXPECT_EQ((info->Attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0, name == first_);

    const DEVMODEW* mode = info->pDevMode;
    ASSERT_NE(mode, nullptr);
    EXPECT_GE(reinterpret_cast<const BYTE*>(mode), buffer.data() + sizeof(PRINTER_INFO_2W));
    EXPECT_EQ(mode->dmSize, sizeof(DEVMODEW));
    EXPECT_EQ(mode->dmDriverExtra, 0);
    EXPECT_EQ(Utf16(mode->dmDeviceName), name);
    EXPECT_TRUE(mode->dmFields & DM_PAPERSIZE);
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_A4) << "a queue without default media prints on A4";
    // In tenths of a millimetre: A4 is 210 mm wide, hence 2100.
    EXPECT_EQ(mode->dmPaperWidth, 2100);
    EXPECT_EQ(mode->dmCopies, 1);
    EXPECT_TRUE(ClosePrinter(printer));
  }
}

TEST_F(Printers, DefaultPrinterIsTheServersDefault) {
  DWORD size = 0;
  SetLastError(0);
  EXPECT_FALSE(GetDefaultPrinterW(nullptr, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // Counted in characters with the terminator, unlike the byte counts of GetPrinterW and
  // EnumPrintersW.
  EXPECT_EQ(size, first_.size() + 1);
  std::vector<WCHAR> name(size, L'x');
  // A separate variable, since the failing call overwrites it with the needed count while size
  // must stay usable for the last call.
  DWORD small = size - 1;
  EXPECT_FALSE(GetDefaultPrinterW(name.data(), &small));
  EXPECT_EQ(small, size);
  EXPECT_EQ(name[0], L'x');
  ASSERT_TRUE(GetDefaultPrinterW(name.data(), &size));
  EXPECT_EQ(std::wstring(name.data()), first_);
}

TEST_F(Printers, EnumeratingListsTheQueuesWithTheDefaultMarked) {
  // The 7 proves that the zero expected below was written by the call.
  DWORD needed = 0, count = 7;
  SetLastError(0);
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(count, 0u);
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count));
  const auto* records = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  std::vector<std::pair<std::wstring, bool>> got;
  for (DWORD i = 0; i < count; ++i)
    got.emplace_back(records[i].pPrinterName, (records[i].Attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0);
  EXPECT_EQ(got, (std::vector<std::pair<std::wstring, bool>>{{first_, true}, {second_, false}}));

  // The default alone; other levels are refused.
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_DEFAULT, nullptr, 4, buffer.data(), needed, &needed, &count));
  // records still points at the same buffer, whose start now holds the default queue's record;
  // needed has shrunk to the size of that one record and its name.
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(std::wstring(records[0].pPrinterName), first_);
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, buffer.data(), needed, &needed, &count));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
}

TEST_F(Printers, EnumeratingAtLevelTwoLaysOutEachQueueAsGetPrinterDoes) {
  // Either bit asks for the same list, so both together must still give two records and not four.
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 7;
  SetLastError(0);
  EXPECT_FALSE(EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(count, 0u);
  ASSERT_GT(needed, 2 * (sizeof(PRINTER_INFO_2W) + sizeof(DEVMODEW)));
  std::vector<BYTE> buffer(needed + 16, 0xCD);
  EXPECT_FALSE(EnumPrintersW(flags, nullptr, 2, buffer.data(), needed - 1, &needed, &count));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(buffer[0], 0xCD) << "a short buffer is left alone";
  ASSERT_TRUE(EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count));
  EXPECT_EQ(buffer[needed], 0xCD) << "nothing written past the size asked for";
  ASSERT_EQ(count, 2u);

  const auto* records = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  // Where the records end. With two of them, nothing they point at may lie before 2 *
  // sizeof(PRINTER_INFO_2W).
  const BYTE* data = buffer.data() + count * sizeof(PRINTER_INFO_2W);
  const std::wstring names[] = {first_, second_};
  for (DWORD i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const PRINTER_INFO_2W& info = records[i];
    ASSERT_NE(info.pPrinterName, nullptr);
    EXPECT_EQ(std::wstring(info.pPrinterName), names[i]);
    EXPECT_GE(reinterpret_cast<const BYTE*>(info.pPrinterName), data) << "texts after every record";
    ASSERT_NE(info.pDriverName, nullptr);
    EXPECT_EQ(std::wstring(info.pDriverName), L"Local Raw Printer");
    EXPECT_EQ((info.Attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0, i == 0);
    ASSERT_NE(info.pDevMode, nullptr);
    EXPECT_GE(reinterpret_cast<const BYTE*>(info.pDevMode), data);
    EXPECT_EQ(Utf16(info.pDevMode->dmDeviceName), names[i]);
    EXPECT_EQ(info.pDevMode->dmPaperSize, DMPAPER_A4);
  }
  // One device mode per queue: a shared one would carry the wrong name for one of them.
  EXPECT_NE(records[0].pDevMode, records[1].pDevMode);
}

}  // namespace
