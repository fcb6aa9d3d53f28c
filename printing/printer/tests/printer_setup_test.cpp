// The printer setup of a queue of the private CUPS: its device mode with the
// document's paper and its device names.
#include <gtest/gtest.h>

#include "platform/win/codepage.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_layout.h"
#include "printing/printer/printer_setup.h"
#include "testing/cups_jobs.h"

namespace {

TEST(PrinterSetup, DeviceModeCarriesTheDocumentsPaper) {
  ASSERT_TRUE(pelk::testing::UsePrivateCups());
  const std::vector<std::string> queues = pelk::testing::PrivateCupsQueues();
  ASSERT_FALSE(queues.empty());
  const std::wstring queue = win::FromUtf8(queues[0]);

  // Masks dmFields to the three paper bits, so other fields the queue's device mode sets don't
  // disturb the comparison.
  constexpr DWORD kPaperFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
  struct Case {
    const char* name;
    BOOL custom;
    int paperCode, widthMM, heightMM;  // as the print file gives them
    // Expected values are in tenths of a millimetre: 80 x 200 mm gives 800 and 2000, and a height
    // of 0 gives 5000. A custom page reports size 256 in place of its paper code 9. For the
    // standard paper the two zeros are placeholders that aren't compared.
    short paperSize, paperWidth, paperLength;
  } cases[] = {
      {"custom 80 x 200", TRUE, 9, 80, 200, 256, 800, 2000},
      {"custom height 0", TRUE, 9, 80, 0, 256, 800, 5000},
      {"standard A5", FALSE, 11, 148, 210, 11, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPelkPrinterDoc doc;
    CPrinterLayout view(&doc);
    view.SetPage(queue.c_str(), c.paperCode, c.custom, c.widthMM, c.heightMM);
    CPrinterSetup setup;
    ASSERT_TRUE(PelkCustomPrinter(view.GetPrinterName(), view.GetPaper(), setup));
    const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(setup.GetDevMode()));
    EXPECT_EQ(c.paperSize, mode->dmPaperSize);
    if (c.custom) {
      EXPECT_EQ(kPaperFields, mode->dmFields & kPaperFields);
      EXPECT_EQ(c.paperWidth, mode->dmPaperWidth);
      EXPECT_EQ(c.paperLength, mode->dmPaperLength);
    } else {
      // Equality, not a bit test: the width and length bits must be clear, so the paper code alone
      // decides the size.
      EXPECT_EQ(static_cast<DWORD>(DM_PAPERSIZE), mode->dmFields & kPaperFields);
    }
    GlobalUnlock(setup.GetDevMode());

    // Names start after the block's head; the device is the queue.
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(setup.GetDevNames()));
    // DEVNAMES is four WORD fields long, hence the first offset of 4. wDefault stays 0 even though
    // this queue is also the one PelkDefaultPrinter picks below.
    EXPECT_EQ(4, names->wDriverOffset);
    EXPECT_EQ(0, names->wDefault);
    GlobalUnlock(setup.GetDevNames());
    EXPECT_EQ(queue, std::wstring(setup.GetDeviceName()));
  }
}

// One setup object goes through both failures before IsEmpty is asked, so neither may leave
// anything behind. An empty name counts as unknown and doesn't fall back to the default printer.
TEST(PrinterSetup, UnknownPrinterGivesNoSetupButTheDefaultDoes) {
  ASSERT_TRUE(pelk::testing::UsePrivateCups());
  CPrinterSetup setup;
  EXPECT_FALSE(PelkCustomPrinter(L"no-such-queue", PrinterPaper{}, setup));
  EXPECT_FALSE(PelkCustomPrinter(L"", PrinterPaper{}, setup));
  EXPECT_TRUE(setup.IsEmpty());
  ASSERT_TRUE(PelkDefaultPrinter(setup));
  EXPECT_EQ(win::FromUtf8(pelk::testing::PrivateCupsQueues()[0]), std::wstring(setup.GetDeviceName()));
}

}  // namespace
