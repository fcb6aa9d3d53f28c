// Paper codes and media names.
#include "platform/print/paper.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/print/devmode.h"

namespace print {
namespace {

struct PaperRow {
  int code;
  const char* media;  // PWG self-describing name
  const char* shortName;
  int width, height;  // tenths of a millimetre, portrait
};

// Sizes from the PWG names, rounded to tenths of a millimetre.
const PaperRow kPapers[] = {
    {DMPAPER_LETTER, "na_letter_8.5x11in", "Letter", 2159, 2794},
    {3, "na_ledger_11x17in", "Tabloid", 2794, 4318},
    {DMPAPER_LEGAL, "na_legal_8.5x14in", "Legal", 2159, 3556},
    {7, "na_executive_7.25x10.5in", "Executive", 1842, 2667},
    {DMPAPER_A3, "iso_a3_297x420mm", "A3", 2970, 4200},
    {DMPAPER_A4, "iso_a4_210x297mm", "A4", 2100, 2970},
    {DMPAPER_A5, "iso_a5_148x210mm", "A5", 1480, 2100},
    {DMPAPER_B4, "jis_b4_257x364mm", "B4", 2570, 3640},
    {DMPAPER_B5, "jis_b5_182x257mm", "B5", 1820, 2570},
    {20, "na_number-10_4.125x9.5in", "Env10", 1048, 2413},
    {27, "iso_dl_110x220mm", "DL", 1100, 2200},
    {28, "iso_c5_162x229mm", "C5", 1620, 2290},
    {30, "iso_c4_229x324mm", "C4", 2290, 3240},
    {31, "iso_c6_114x162mm", "C6", 1140, 1620},
    {42, "iso_b4_250x353mm", "ISOB4", 2500, 3530},
    {43, "jpn_hagaki_100x148mm", "Postcard", 1000, 1480},
    {66, "iso_a2_420x594mm", "A2", 4200, 5940},
    {70, "iso_a6_105x148mm", "A6", 1050, 1480},
};

PaperSize SizeOf(const PaperRow& row) { return PaperSize{row.code, row.width, row.height}; }

// "<w>x<h>mm" or "<w>x<h>in" at the end of a PWG name, in tenths of a millimetre.
bool SizeOfName(const std::string& media, int* width, int* height) {
  // The last underscore counts, since the name part may hold some itself: "custom_ticket_58x500mm"
  // leaves "58x500mm".
  const size_t sep = media.rfind('_');
  if (sep == std::string::npos) return false;
  const std::string size = media.substr(sep + 1);
  const char* text = size.c_str();
  char* end = nullptr;
  const double w = std::strtod(text, &end);
  // strtod also reads hexadecimal: for "0x200mm" it takes 0x200 whole and stops at "m", so a zero
  // width in that form is turned away here and not by the check for positive sizes.
  if (end == text || *end != 'x') return false;
  text = end + 1;
  const double h = std::strtod(text, &end);
  if (end == text) return false;
  const std::string unit = end;
  double scale = 0;
  if (unit == "mm") scale = 10;
  // An inch is 254 tenths of a millimetre: 8.5x11in gives 2159 by 2794.
  if (unit == "in") scale = 254;
  // Written as !(w > 0) so that NaN fails too. The 1e6 limit, 100 metres, keeps infinity and sizes
  // too large for an int away from the rounding below.
  if (scale == 0 || !(w > 0) || !(h > 0) || w * scale > 1e6 || h * scale > 1e6) return false;
  *width = static_cast<int>(std::lround(w * scale));
  *height = static_cast<int>(std::lround(h * scale));
  return true;
}

// Tenths of a millimetre as PWG writes millimetres: "80", "80.5".
std::string Millimetres(int tenths) {
  char text[32];
  // 800 gives "80" and 805 gives "80.5".
  if (tenths % 10 == 0)
    std::snprintf(text, sizeof text, "%d", tenths / 10);
  else
    std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
  return text;
}

}  // namespace

bool PaperOfCode(int code, PaperSize* paper) {
  for (const PaperRow& row : kPapers) {
    if (row.code == code) {
      // The pointer may be null when the caller only asks whether the code is known; on false
      // nothing is written.
      if (paper) *paper = SizeOf(row);
      return true;
    }
  }
  return false;
}

bool PaperOfMedia(const std::string& media, PaperSize* paper) {
  for (const PaperRow& row : kPapers) {
    // The PWG name must match exactly, the short name in either case, so "a4" finds A4.
    if (media == row.media || strcasecmp(media.c_str(), row.shortName) == 0) {
      if (paper) *paper = SizeOf(row);
      return true;
    }
  }
  int width = 0, height = 0;
  if (!SizeOfName(media, &width, &height)) return false;
  // The match is exact to the tenth and does not turn the sheet: 297x210mm stays DMPAPER_USER. No
  // two rows share a size, so going on after a match changes nothing.
  PaperSize found{DMPAPER_USER, width, height};
  // A standard size under another name ("custom_210x297mm") is that paper.
  for (const PaperRow& row : kPapers)
    if (row.width == width && row.height == height) found = SizeOf(row);
  if (paper) *paper = found;
  return true;
}

std::string MediaOfPaper(const PaperSize& paper) {
  // For a code in the table the size fields are ignored; {DMPAPER_A4, 0, 0} still gives
  // "iso_a4_210x297mm". DMPAPER_USER and unknown codes go on to the custom name.
  for (const PaperRow& row : kPapers)
    if (row.code == paper.code && paper.code != DMPAPER_USER) return row.media;
  if (paper.widthTenthMm <= 0 || paper.heightTenthMm <= 0) return std::string();
  return "custom_" + Millimetres(paper.widthTenthMm) + "x" + Millimetres(paper.heightTenthMm) + "mm";
}

}  // namespace print
