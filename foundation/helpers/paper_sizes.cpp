/*
 * Holds a fixed table of paper sizes and finds a size by its paper code. The lookup walks the rows
 * until the one with code -1, so that row must stay last; the printer device code walks the table
 * the same way. Sizes are whole millimetres, and that code multiplies them by 10 for the device
 * mode.
 */
#include "foundation/helpers/paper_sizes.h"

// Names are shown as they are, spaces included.
const PRINT_PAGE_SIZE garStandardPageSize[] = {
    {8, L"A3 297 x 420 mm", 297, 420},
    {9, L"A4 210 x 297 mm", 210, 297},
    {10, L"A4 Small 210 x 297 mm", 210, 297},
    {11, L"A5 148 x 210 mm", 148, 210},
    {12, L"B4 (JIS) 250 x 354", 250, 354},
    {13, L"B5 (JIS) 182 x 257 mm", 182, 257},
    {15, L"Quarto 215 x 275 mm", 215, 275},
    {27, L"Envelope DL 110 x 220mm", 110, 220},
    {28, L"Envelope C5 162 x 229 mm", 162, 229},
    {29, L"Envelope C3  324 x 458 mm", 324, 458},
    {30, L"Envelope C4  229 x 324 mm", 229, 324},
    {31, L"Envelope C6  114 x 162 mm", 114, 162},
    {32, L"Envelope C65 114 x 229 mm", 114, 229},
    {33, L"Envelope B4  250 x 353 mm", 250, 353},
    {34, L"Envelope B5  176 x 250 mm", 176, 250},
    {35, L"Envelope B6  176 x 125 mm", 176, 125},
    {36, L"Envelope 110 x 230 mm", 110, 230},
    {42, L"B4 (ISO) 250 x 353 mm", 250, 353},
    {43, L"Japanese Postcard 100 x 148 mm", 100, 148},
    {47, L"Envelope Invite 220 x 220 mm", 220, 220},
    {55, L"A4 Transverse 210 x 297 mm", 210, 297},
    {57, L"SuperA/SuperA/A4 227 x 356 mm", 227, 356},
    {58, L"SuperB/SuperB/A3 305 x 487 mm", 305, 487},
    {60, L" A4 Plus 210 x 330 mm", 210, 330},
    {61, L"A5 Transverse 148 x 210 mm", 148, 210},
    {62, L"B5 (JIS) Transverse 182 x 257 mm", 182, 257},
    {63, L"A3 Extra 322 x 445 mm", 322, 445},
    {64, L"A5 Extra 174 x 235 mm", 174, 235},
    {65, L"B5 (ISO) Extra 201 x 276 mm", 201, 276},
    {66, L"A2 420 x 594 mm", 420, 594},
    {67, L"A3 Transverse 297 x 420 mm ", 297, 420},
    {68, L"A3 Extra Transverse 322 x 445 mm ", 322, 445},
    {-1, nullptr, 0, 0},
};

int PelkGetStandardPageSize(int paperCode, PELK_PAGE_MM* size) {
  // Turns down -1 as well, so the end row can't be taken for a paper.
  if (paperCode <= 0) return 0;
  // The codes have gaps (13 is followed by 15), so a code can't serve as an index.
  for (const PRINT_PAGE_SIZE* row = garStandardPageSize; row->nPaperCode != -1; ++row) {
    if (row->nPaperCode == paperCode) {
      // Without a size the call only tells whether the code is known, which is how StandardPaperOf
      // uses it.
      if (size) {
        size->cx = row->nWidth;
        size->cy = row->nHeight;
      }
      return 1;
    }
  }
  return 0;
}
