/*
 * Checks the two global memory blocks that describe a printer: the device names, a head of offsets
 * followed by terminated texts, and the device mode with the paper. One path builds them from
 * given values, the other looks the printer up by name. On success the caller owns both handles,
 * and each block is locked to be read, unlocked and then freed. On failure the outputs keep what
 * they held.
 */
#include "foundation/helpers/printer_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"

namespace {

// A terminated text of the device-names block.
std::wstring TextAt(const WCHAR* block, size_t offset) {
  // The offset counts characters from the start of the block, not bytes, and the text must end in
  // a zero.
  std::wstring s;
  for (const WCHAR* p = block + offset; *p; ++p) s += static_cast<wchar_t>(*p);
  return s;
}

std::wstring Utf16(const WORD* units) {
  std::wstring s;
  for (; *units; ++units) s += static_cast<wchar_t>(*units);
  return s;
}

}  // namespace

TEST(PrinterDevice, UnknownPrinterLeavesOutputsAlone) {
  // These handles are markers, not real memory: any write to the outputs shows up as a changed
  // value, and they must not be locked or freed.
  HGLOBAL names = reinterpret_cast<HGLOBAL>(0x1);
  HGLOBAL mode = reinterpret_cast<HGLOBAL>(0x2);
  const std::wstring tooLong(260, L'p');
  for (LPCWSTR printer : {L"no such printer here", L"", tooLong.c_str()}) {
    EXPECT_EQ(PelkGetPrinterDevice(printer, &names, &mode), 0);
    EXPECT_EQ(names, reinterpret_cast<HGLOBAL>(0x1));
    EXPECT_EQ(mode, reinterpret_cast<HGLOBAL>(0x2));
  }
  EXPECT_EQ(PelkGetPrinterDevice(L"x", nullptr, &mode), 0);
  EXPECT_EQ(PelkGetPrinterDevice(L"x", &names, nullptr), 0);
}

TEST(PrinterDevice, BlocksOfAPrinter) {
  struct Case {
    std::wstring printer;
    int paper;
    std::wstring deviceName;  // the device mode keeps 31 characters
    short paperSize, width, length;
  };
  const std::wstring longName = L"Kitchen printer on the first floor, left";
  // Widths and lengths are in tenths of a millimetre, so 2100 by 2970 is A4. The long name has 40
  // characters, more than the device mode can keep.
  const Case cases[] = {
      {L"Bar", 9, L"Bar", 9, 2100, 2970},
      {L"小票", 30, L"小票", 30, 2290, 3240},
      {longName, 0, longName.substr(0, 31), 9, 2100, 2970},  // no paper: A4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    HGLOBAL names = nullptr, mode = nullptr;
    ASSERT_EQ(PelkMakePrinterDevice(c.printer.c_str(), L"Generic PostScript", L"socket://10.0.0.5:9100",
                                    c.paper, &names, &mode),
              1);

    ASSERT_EQ(GlobalSize(mode), sizeof(PELKDEVMODE));
    const auto* dm = static_cast<const PELKDEVMODE*>(GlobalLock(mode));
    EXPECT_EQ(dm->dmSize, 220);
    // No private driver data follows the structure, which is why the block is exactly as large as
    // the structure.
    EXPECT_EQ(dm->dmDriverExtra, 0);
    EXPECT_EQ(Utf16(dm->dmDeviceName), c.deviceName);
    EXPECT_EQ(dm->dmPaperSize, c.paperSize);
    EXPECT_EQ(dm->dmPaperWidth, c.width);
    EXPECT_EQ(dm->dmPaperLength, c.length);
    EXPECT_TRUE(dm->dmFields & PELK_DM_PAPERSIZE);
    GlobalUnlock(mode);

    const auto* block = static_cast<const WCHAR*>(GlobalLock(names));
    const auto* head = reinterpret_cast<const PELKDEVNAMES*>(block);
    EXPECT_EQ(head->wDriverOffset, 4);
    EXPECT_EQ(TextAt(block, head->wDriverOffset), L"Generic PostScript");
    // The four head fields take the first four characters, then come the 18 of the driver name and
    // its terminator: 23. For "Bar" the output text then starts at 23 + 3 + 1 = 27.
    EXPECT_EQ(head->wDeviceOffset, 4 + 18 + 1);
    EXPECT_EQ(TextAt(block, head->wDeviceOffset), c.printer);  // the full name
    EXPECT_EQ(head->wOutputOffset, head->wDeviceOffset + c.printer.size() + 1);
    EXPECT_EQ(TextAt(block, head->wOutputOffset), L"socket://10.0.0.5:9100");
    EXPECT_EQ(head->wDefault, 0);
    // The port text has 22 characters; with its terminator it ends the block, with nothing after
    // it.
    EXPECT_EQ(GlobalSize(names), (head->wOutputOffset + 22 + 1) * sizeof(WCHAR));
    GlobalUnlock(names);

    GlobalFree(names);
    GlobalFree(mode);
  }
}

// The look-up reads the printer through the printer layer, from the print
// server of tools/test-services.
TEST(PrinterDevice, BlocksOfAQueueOfThePrintServer) {
  ASSERT_TRUE(pelk::testing::UsePrivateCups());
  const std::vector<std::string> queues = pelk::testing::PrivateCupsQueues();
  ASSERT_FALSE(queues.empty());
  const std::wstring queue = win::FromUtf8(queues[0]);
  HGLOBAL names = nullptr, mode = nullptr;
  ASSERT_EQ(PelkGetPrinterDevice(queue.c_str(), &names, &mode), 1);

  const auto* dm = static_cast<const PELKDEVMODE*>(GlobalLock(mode));
  // This comparison holds only for a queue name of at most 31 characters.
  EXPECT_EQ(Utf16(dm->dmDeviceName), queue);
  EXPECT_EQ(dm->dmPaperSize, 9) << "a queue without default media: A4";
  EXPECT_EQ(dm->dmPaperWidth, 2100);
  GlobalUnlock(mode);

  const auto* block = static_cast<const WCHAR*>(GlobalLock(names));
  const auto* head = reinterpret_cast<const PELKDEVNAMES*>(block);
  EXPECT_EQ(TextAt(block, head->wDriverOffset), L"Local Raw Printer");
  EXPECT_EQ(TextAt(block, head->wDeviceOffset), queue);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the address open.
  EXPECT_EQ(TextAt(block, head->wOutputOffset).rfind(L"pelkipp://localhost:", 0), 0u);
  GlobalUnlock(names);
  GlobalFree(names);
  GlobalFree(mode);
}
