// Paper codes of the device mode and the print system's (PWG) media names.
#pragma once

#include <string>

namespace print {

struct PaperSize {
  int code = 0;          // DMPAPER_ code; DMPAPER_USER for a custom size
  int widthTenthMm = 0;  // portrait
  int heightTenthMm = 0;
};

// The standard size of a paper code; false for DMPAPER_USER and unknown codes.
bool PaperOfCode(int code, PaperSize* paper);
// The paper of a media name: a self-describing PWG name ("iso_a4_210x297mm",
// "na_letter_8.5x11in", "custom_80x200mm") takes the code of a standard paper
// of that size, else DMPAPER_USER with the size; a short name ("A4",
// "Letter") its code. False for anything else.
bool PaperOfMedia(const std::string& media, PaperSize* paper);
// The media name for the paper: the standard name for a known code, else
// "custom_<w>x<h>mm" with at most one decimal ("custom_80x200mm",
// "custom_80.5x200mm"); empty for a size that is not positive.
std::string MediaOfPaper(const PaperSize& paper);

}  // namespace print
