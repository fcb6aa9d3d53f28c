// The private CUPS of tools/test-services, for tests that print: points
// libcups at it and reads the jobs that its test printer kept back.
#pragma once

#include <string>
#include <vector>

namespace pelk::testing {

// Sets CUPS_SERVER to PELK_CUPS_SERVER so that nothing reaches the machine's
// CUPS. Without it the calling test fails (a printing test must not pass
// without a print server) and the answer is false.
bool UsePrivateCups();
// The private queues (the first is the server's default); empty when unset.
std::vector<std::string> PrivateCupsQueues();

// The number of the test printer's last job so far (0 when none): the next
// job is that plus one. Both queues feed the one printer.
int LastCupsJobNumber();
// The file of the printer's n-th job once it holds a whole PDF; empty after
// `ms` milliseconds without one.
std::string WaitForCupsJobFile(int n, int ms = 10000);

struct PdfPage {
  double widthMm = 0;
  double heightMm = 0;
};
// The pages of a PDF and their sizes (pdfinfo); empty when it cannot be read.
std::vector<PdfPage> ReadPdfPages(const std::string& path);
// The PDF's text (pdftotext, layout kept); empty when it cannot be read.
std::string ReadPdfText(const std::string& path);
// A job attribute of the private cupsd ("media", "job-state", ...) as ipptool
// prints it ("custom_80x200mm"); empty when the job or the value is missing.
std::string CupsJobAttribute(const std::string& queue, int jobId, const std::string& attribute);

struct CupsJobInfo {
  int id = 0;
  std::string name;   // job-name: the document's title
  std::string media;  // empty when the job has none
  std::string state;  // "completed", "canceled", ...
};
// Every job of a queue at the private cupsd (finished ones included), oldest first.
std::vector<CupsJobInfo> CupsQueueJobs(const std::string& queue);

}  // namespace pelk::testing
