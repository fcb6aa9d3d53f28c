// Paper codes and media names.
#include "platform/print/paper.h"

#include <gtest/gtest.h>

#include "platform/print/devmode.h"

namespace {

TEST(Paper, MediaNamesGiveTheirPaper) {
  struct Case {
    const char* media;
    bool known;
    int code, width, height;
  };
  // Rows with false must be refused; their numbers are not compared. 3.5x5in checks the inch
  // scale: 3.5 * 254 = 889 and 5 * 254 = 1270.
  const Case cases[] = {
      {"iso_a4_210x297mm", true, DMPAPER_A4, 2100, 2970},
      {"a4", true, DMPAPER_A4, 2100, 2970},
      {"na_letter_8.5x11in", true, DMPAPER_LETTER, 2159, 2794},
      {"custom_80x200mm", true, DMPAPER_USER, 800, 2000},
      {"custom_80.5x200mm", true, DMPAPER_USER, 805, 2000},
      {"custom_ticket_58x500mm", true, DMPAPER_USER, 580, 5000},
      {"custom_210x297mm", true, DMPAPER_A4, 2100, 2970},  // a standard size by another name
      {"oe_photo-l_3.5x5in", true, DMPAPER_USER, 889, 1270},
      {"", false, 0, 0, 0},
      {"custom_80x200", false, 0, 0, 0},
      {"custom_0x200mm", false, 0, 0, 0},
      {"custom_80x200pt", false, 0, 0, 0},
      {"Poster", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Names the failing row in the test's output.
    SCOPED_TRACE(c.media);
    // Starts from -1 so that a field PaperOfMedia fails to write shows up.
    print::PaperSize paper{-1, -1, -1};
    // A failed assertion here leaves the whole test, so later rows do not run after a wrong
    // answer.
    ASSERT_EQ(print::PaperOfMedia(c.media, &paper), c.known);
    if (!c.known) continue;
    EXPECT_EQ(paper.code, c.code);
    EXPECT_EQ(paper.widthTenthMm, c.width);
    EXPECT_EQ(paper.heightTenthMm, c.height);
  }
}

TEST(Paper, PaperGivesItsMediaName) {
  struct Case {
    print::PaperSize paper;
    const char* media;
  };
  // A known code wins over the size, even 0 x 0; a code outside the table goes by its size; a zero
  // side gives no name.
  const Case cases[] = {
      {{DMPAPER_A4, 0, 0}, "iso_a4_210x297mm"},
      {{DMPAPER_A5, 1480, 2100}, "iso_a5_148x210mm"},
      {{DMPAPER_USER, 800, 2000}, "custom_80x200mm"},
      {{DMPAPER_USER, 805, 5000}, "custom_80.5x500mm"},
      {{DMPAPER_USER, 2100, 2970}, "custom_210x297mm"},  // asked for as a custom size: kept custom
      {{DMPAPER_USER, 0, 2000}, ""},
      {{4711, 800, 2000}, "custom_80x200mm"},  // an unknown code with a size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(print::MediaOfPaper(c.paper), c.media);
  }
  print::PaperSize paper;
  EXPECT_TRUE(print::PaperOfCode(DMPAPER_B5, &paper));
  EXPECT_EQ(paper.widthTenthMm, 1820);
  // Neither DMPAPER_USER nor 0 has a row in the table, so there is no standard size to report.
  EXPECT_FALSE(print::PaperOfCode(DMPAPER_USER, &paper));
  EXPECT_FALSE(print::PaperOfCode(0, &paper));
}

}  // namespace
