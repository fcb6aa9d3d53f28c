// The print dialogs' printer descriptions and paper list.
#include <cstring>

#include "platform/print/devmode_text.h"
#include "platform/print/paper.h"
#include "platform/print/printer_blocks.h"
#include "platform/print/winspool.h"
#include "platform/ui/controls/print_dialog_internal.h"

namespace ui::print_dialog {
namespace {

// Turns a printer's name into the description and device mode the dialog edits, and carries paper
// choices between a DEVMODEW and rows of a list. PaperChoices builds the rows from a device mode,
// PaperIndex finds the row to select using the same custom-size test, and ApplyPaper writes a
// chosen row back. The dmFields bits say which members of a device mode count, so code that
// changes a value here sets or clears its bit as well.
struct NamedPaper {
  int code;
  const wchar_t* name;
};
const NamedPaper kPapers[] = {
    {DMPAPER_A3, L"A3"},         {DMPAPER_A4, L"A4"},
    {DMPAPER_A5, L"A5"},         {70, L"A6"},
    {DMPAPER_B4, L"B4 (JIS)"},   {DMPAPER_B5, L"B5 (JIS)"},
    {DMPAPER_LETTER, L"Letter"}, {DMPAPER_LEGAL, L"Legal"},
};

// "210 x 297 毫米", with one decimal where the size has one.
std::wstring SizeText(int widthTenthMm, int heightTenthMm) {
  // Writes tenths of a millimetre: 2100 becomes "210" and 2159 becomes "215.9".
  auto mm = [](int tenths) {
    std::wstring text = std::to_wstring(tenths / 10);
    if (tenths % 10 != 0) text += L"." + std::to_wstring(tenths % 10);
    return text;
  };
  return mm(widthTenthMm) + L" x " + mm(heightTenthMm) + L" 毫米";
}

// The device mode's paper size: its own width and length for a custom size.
bool CustomSize(const DEVMODEW& mode, int* width, int* height) {
  // A size counts as custom through the DMPAPER_USER code or through both size bits together. A
  // mode with code DMPAPER_A4 and both bits set is therefore custom, while one bit alone is not
  // enough.
  const bool sized = (mode.dmFields & DM_PAPERWIDTH) != 0 && (mode.dmFields & DM_PAPERLENGTH) != 0;
  if (mode.dmPaperSize != DMPAPER_USER && !sized) return false;
  if (mode.dmPaperWidth <= 0 || mode.dmPaperLength <= 0) return false;
  *width = mode.dmPaperWidth;
  *height = mode.dmPaperLength;
  return true;
}

std::vector<BYTE> DefaultDevMode(const std::wstring& name) {
  // Zeroed bytes leave dmDriverExtra at 0 and every member not set below unmarked in dmFields.
  std::vector<BYTE> bytes(sizeof(DEVMODEW), 0);
  auto* mode = reinterpret_cast<DEVMODEW*>(bytes.data());
  print::CopyUtf16(name.c_str(), mode->dmDeviceName, CCHDEVICENAME);
  mode->dmSpecVersion = DM_SPECVERSION;
  mode->dmSize = sizeof(DEVMODEW);
  mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
  mode->dmOrientation = DMORIENT_PORTRAIT;
  mode->dmPaperSize = DMPAPER_A4;
  mode->dmCopies = 1;
  return bytes;
}

}  // namespace

PrinterChoice ReadPrinterChoice(const std::wstring& name) {
  PrinterChoice choice;
  choice.name = name;
  const std::vector<BYTE> info = print::ReadPrinterInfo2(name.c_str());
  const auto* printer = info.empty() ? nullptr : reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
  // A printer that answers without a device mode is treated like one that did not answer: readable
  // stays false and the driver, port and comment stay empty.
  if (printer == nullptr || printer->pDevMode == nullptr) {
    choice.devMode = DefaultDevMode(name);
    return choice;
  }
  choice.readable = true;
  choice.driver = printer->pDriverName != nullptr ? printer->pDriverName : L"";
  choice.port = printer->pPortName != nullptr ? printer->pPortName : L"";
  choice.comment = printer->pComment != nullptr ? printer->pComment : L"";
  choice.paused = (printer->Status & PRINTER_STATUS_PAUSED) != 0;
  const auto* mode = reinterpret_cast<const BYTE*>(printer->pDevMode);
  // The driver's private bytes follow the public part, so a dmSize of 220 with a dmDriverExtra of
  // 100 copies 320 bytes. The copy also outlives the info buffer.
  choice.devMode.assign(mode, mode + printer->pDevMode->dmSize + printer->pDevMode->dmDriverExtra);
  return choice;
}

std::vector<PaperChoice> PaperChoices(const DEVMODEW& mode) {
  std::vector<PaperChoice> papers;
  for (const NamedPaper& named : kPapers) {
    print::PaperSize size;
    // A code without a known size is skipped, so a row number is an index into papers and not into
    // kPapers.
    if (!print::PaperOfCode(named.code, &size)) continue;
    papers.push_back(
        PaperChoice{named.code, size.widthTenthMm, size.heightTenthMm,
                    std::wstring(named.name) + L" " + SizeText(size.widthTenthMm, size.heightTenthMm)});
  }
  int width = 0, height = 0;
  if (CustomSize(mode, &width, &height)) {
    papers.push_back(PaperChoice{DMPAPER_USER, width, height, L"自定义 " + SizeText(width, height)});
  } else if ((mode.dmFields & DM_PAPERSIZE) != 0 && PaperIndex(papers, mode) == papers.size()) {
    // A standard code this list leaves out still shows as itself.
    print::PaperSize size;
    // The label is the bare size, because the table has no name for this code. If the size is
    // unknown too, no row is added and PaperIndex reports no match.
    if (print::PaperOfCode(mode.dmPaperSize, &size))
      papers.push_back(PaperChoice{mode.dmPaperSize, size.widthTenthMm, size.heightTenthMm,
                                   SizeText(size.widthTenthMm, size.heightTenthMm)});
  }
  return papers;
}

// Answers papers.size() when nothing matches, which callers must test before indexing. A custom
// mode matches only a DMPAPER_USER row with both dimensions equal, even if its size happens to be
// that of a standard paper.
size_t PaperIndex(const std::vector<PaperChoice>& papers, const DEVMODEW& mode) {
  int width = 0, height = 0;
  const bool custom = CustomSize(mode, &width, &height);
  for (size_t i = 0; i < papers.size(); ++i) {
    if (custom && papers[i].code == DMPAPER_USER && papers[i].widthTenthMm == width &&
        papers[i].heightTenthMm == height)
      return i;
    if (!custom && (mode.dmFields & DM_PAPERSIZE) != 0 && papers[i].code == mode.dmPaperSize) return i;
  }
  return papers.size();
}

void ApplyPaper(DEVMODEW* mode, const PaperChoice& paper) {
  if (paper.code == DMPAPER_USER) {
    mode->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    mode->dmPaperSize = DMPAPER_USER;
    mode->dmPaperWidth = static_cast<short>(paper.widthTenthMm);
    mode->dmPaperLength = static_cast<short>(paper.heightTenthMm);
    return;
  }
  // A width and length still marked would win over the code.
  mode->dmFields = (mode->dmFields | DM_PAPERSIZE) & ~static_cast<DWORD>(DM_PAPERWIDTH | DM_PAPERLENGTH);
  mode->dmPaperSize = static_cast<short>(paper.code);
  mode->dmPaperWidth = static_cast<short>(paper.widthTenthMm);
  mode->dmPaperLength = static_cast<short>(paper.heightTenthMm);
}

void KeepSettings(const DEVMODEW& from, DEVMODEW* mode) {
  const DWORD kept = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_COPIES;
  // The kept bits are copied as a set, cleared ones included: if `from` does not mark a paper
  // size, the new mode ends up without that mark too. The other bits stay those of the new
  // printer.
  mode->dmFields = (mode->dmFields & ~kept) | (from.dmFields & kept);
  mode->dmOrientation = from.dmOrientation;
  mode->dmPaperSize = from.dmPaperSize;
  mode->dmPaperWidth = from.dmPaperWidth;
  mode->dmPaperLength = from.dmPaperLength;
  mode->dmCopies = from.dmCopies;
}

}  // namespace ui::print_dialog
