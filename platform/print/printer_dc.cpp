// Printer DCs: PDF DCs whose documents become CUPS jobs.
#include "platform/print/printer_dc.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/print/cups_job.h"
#include "platform/print/cups_queue.h"
#include "platform/print/devmode_text.h"
#include "platform/print/paper.h"
#include "platform/win/codepage.h"
#include "platform/win/path_encoding.h"

namespace {

constexpr int kDefaultDpi = 300;

// The document side of a printer DC: its job and its temporary PDF.
class PrinterDocument : public gdi::PdfDocumentHooks {
 public:
  // A document goes from kIdle to kOpen in Start and to kEnded in Abort or DocumentEnded; nothing
  // leads back, so a DC carries one document.
  enum class State { kIdle, kOpen, kEnded };

  PrinterDocument(std::string queue, std::string pdfPath, std::string media, int copies)
      : queue_(std::move(queue)), pdf_(std::move(pdfPath)), media_(std::move(media)), copies_(copies) {}
  ~PrinterDocument() override {
    // A DC deleted with its document open lands here. The id stays 0 when the output goes to a
    // file, so there is no job to cancel then.
    if (state_ == State::kOpen && jobId_ > 0) print::CancelCupsJob(queue_, jobId_);
    RemovePdf();
  }

  bool DocumentOpen() const override { return state_ == State::kOpen; }

  int Start(const DOCINFOW* info) {
    // An information context has no PDF path, so it is refused here just like a second document.
    if (state_ != State::kIdle || pdf_.empty()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return SP_ERROR;
    }
    title_ = info && info->lpszDocName && *info->lpszDocName ? win::ToUtf8(info->lpszDocName) : "Document";
    if (info && info->lpszOutput && *info->lpszOutput) {
      output_ = win::FsEncode(info->lpszOutput);
      // With an output file no job is made: jobId_ stays 0, and 1 is returned as the positive
      // result callers check for.
      state_ = State::kOpen;
      return 1;
    }
    print::JobOptions options;
    if (!media_.empty()) options.emplace_back("media", media_);
    if (copies_ > 1) options.emplace_back("copies", std::to_string(copies_));
    jobId_ = print::CreateCupsJob(queue_, title_, options);
    // The state is still kIdle after a refusal, so StartDoc may be tried again on the same DC.
    if (jobId_ <= 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return SP_ERROR;
    }
    state_ = State::kOpen;
    return jobId_;
  }

  int DocumentEnded(HDC /*dc*/, bool written) override {
    // Set before anything can fail, so that the destructor does not cancel the job a second time.
    state_ = State::kEnded;
    bool ok = written;
    if (ok && !output_.empty()) {
      std::error_code error;
      // The error_code overload reports failure without throwing, so the clean-up below still
      // runs.
      std::filesystem::copy_file(pdf_, output_, std::filesystem::copy_options::overwrite_existing, error);
      ok = !error;
    } else if (ok) {
      ok = print::SendCupsJobPdf(queue_, jobId_, pdf_, title_);
    }
    // The job was created in Start and would be left without its document; it is cancelled whether
    // the PDF was not written or not accepted.
    if (!ok && jobId_ > 0) print::CancelCupsJob(queue_, jobId_);
    RemovePdf();
    if (!ok) {
      SetLastError(ERROR_WRITE_FAULT);
      return SP_ERROR;
    }
    return 1;
  }

  int Abort() {
    if (state_ != State::kOpen) {
      SetLastError(ERROR_INVALID_HANDLE);
      return SP_ERROR;
    }
    state_ = State::kEnded;
    if (jobId_ > 0) print::CancelCupsJob(queue_, jobId_);
    RemovePdf();
    return 1;
  }

 private:
  // May be called again: the cleared path makes the destructor's call do nothing, where it could
  // otherwise unlink a newer file of that name.
  void RemovePdf() {
    if (!pdf_.empty()) unlink(pdf_.c_str());
    pdf_.clear();
  }

  std::string queue_;
  std::string pdf_;  // empty for an information context, or once removed
  std::string media_;
  int copies_;
  State state_ = State::kIdle;
  int jobId_ = 0;
  std::string title_;
  std::string output_;
};

// Null for a DC with no hooks or with hooks of another class; StartDocW and AbortDoc take that as
// not a printer DC.
PrinterDocument* DocumentOf(HDC dc) { return dynamic_cast<PrinterDocument*>(gdi::GetPdfDocumentHooks(dc)); }

// The paper of the device mode (portrait), as the header describes.
print::PaperSize PaperOf(const DEVMODEW* mode, const print::CupsQueue& queue) {
  print::PaperSize paper;
  if (!mode || !(mode->dmFields & DM_PAPERSIZE)) {
    if (!print::PaperOfMedia(queue.media, &paper)) print::PaperOfCode(DMPAPER_A4, &paper);
    return paper;
  }
  const bool sized = (mode->dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH)) == (DM_PAPERWIDTH | DM_PAPERLENGTH);
  if ((mode->dmPaperSize == DMPAPER_USER || sized) && mode->dmPaperWidth > 0 && mode->dmPaperLength > 0) {
    print::PaperSize standard;
    const bool known = mode->dmPaperSize != DMPAPER_USER && print::PaperOfCode(mode->dmPaperSize, &standard);
    // The code is kept only when it agrees with the size: A4 with 2100 x 2970 stays A4, A4 with
    // 800 x 2000 becomes DMPAPER_USER, so the job's media name matches the page.
    const bool same =
        known && standard.widthTenthMm == mode->dmPaperWidth && standard.heightTenthMm == mode->dmPaperLength;
    return print::PaperSize{same ? standard.code : DMPAPER_USER, mode->dmPaperWidth, mode->dmPaperLength};
  }
  // DMPAPER_USER without two positive sizes also ends here and becomes A4.
  if (!print::PaperOfCode(mode->dmPaperSize, &paper)) print::PaperOfCode(DMPAPER_A4, &paper);
  return paper;
}

// A file name for the PDF: made exclusively, 0600, in TMPDIR (else /tmp).
std::string MakeTempPdf() {
  const char* folder = getenv("TMPDIR");
  std::string path = std::string(folder && *folder ? folder : "/tmp") + "/pelk-print-XXXXXX.pdf";
  // mkstemps replaces the six X's in place and needs the suffix length, 4 for ".pdf".
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) return std::string();
  close(fd);
  return path;
}

HDC CreatePrinterDC(LPCWSTR device, const DEVMODEW* mode, bool infoOnly) {
  std::wstring name = device && *device ? std::wstring(device) : std::wstring();
  if (name.empty() && mode) name = print::Utf16Text(mode->dmDeviceName, CCHDEVICENAME);
  print::CupsQueue queue;
  if (name.empty() || !print::ReadCupsQueue(win::ToUtf8(name), &queue)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  const print::PaperSize paper = PaperOf(mode, queue);
  // 254 tenths of a millimetre and 72 points both make an inch: 2100 gives 595.28 points.
  double widthPt = paper.widthTenthMm * 72.0 / 254.0;
  double heightPt = paper.heightTenthMm * 72.0 / 254.0;
  // Only the page is turned; the media name given to the job keeps the portrait size.
  if (mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE)
    std::swap(widthPt, heightPt);
  int dpi = queue.dpiX > 0 ? queue.dpiX : kDefaultDpi;
  // Zero and negative values are not dots per inch, so the queue's figure stands.
  if (mode && (mode->dmFields & DM_PRINTQUALITY) && mode->dmPrintQuality > 0) dpi = mode->dmPrintQuality;
  const int copies = mode && (mode->dmFields & DM_COPIES) ? mode->dmCopies : 1;

  const std::string pdf = infoOnly ? std::string() : MakeTempPdf();
  if (!infoOnly && pdf.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  // An information context measures the same page and writes nowhere.
  HDC dc = gdi::CreatePdfDC(infoOnly ? L"/dev/null" : win::FsDecode(pdf).c_str(), widthPt, heightPt, dpi);
  if (!dc) {
    if (!pdf.empty()) unlink(pdf.c_str());
    return nullptr;
  }
  // The document removes the PDF, also when the DC cannot take it.
  if (!gdi::SetPdfDocumentHooks(
          dc, std::make_unique<PrinterDocument>(queue.name, pdf, print::MediaOfPaper(paper), copies))) {
    // DeleteDC may change the last error, so the reason for the failure is kept across it.
    const DWORD error = GetLastError();
    DeleteDC(dc);
    SetLastError(error);
    return nullptr;
  }
  return dc;
}

}  // namespace

HDC CreateDCW(LPCWSTR /*driver*/, LPCWSTR device, LPCWSTR /*port*/, const DEVMODEW* devMode) {
  return CreatePrinterDC(device, devMode, false);
}

HDC CreateICW(LPCWSTR /*driver*/, LPCWSTR device, LPCWSTR /*port*/, const DEVMODEW* devMode) {
  return CreatePrinterDC(device, devMode, true);
}

int StartDocW(HDC dc, const DOCINFOW* info) {
  PrinterDocument* document = DocumentOf(dc);
  if (!document) {
    SetLastError(ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  return document->Start(info);
}

int AbortDoc(HDC dc) {
  PrinterDocument* document = DocumentOf(dc);
  if (!document) {
    SetLastError(ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  return document->Abort();
}
