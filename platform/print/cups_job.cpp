// CUPS jobs.
#include "platform/print/cups_job.h"

#include <cups/cups.h>

#include <cstdio>

namespace print {

int CreateCupsJob(const std::string& queue, const std::string& title, const JobOptions& options) {
  int count = 0;
  cups_option_t* list = nullptr;
  // cupsAddOption may move the list and returns the new count, so both are carried through the
  // loop; a repeated name keeps its last value.
  for (const auto& [name, value] : options) count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
  const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), count, list);
  cupsFreeOptions(count, list);
  return id;
}

// Needs the id from CreateCupsJob. The calls must run in this order: start the document, write its
// data, finish it.
bool SendCupsJobPdf(const std::string& queue, int jobId, const std::string& path, const std::string& title) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, title.c_str(), CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE;
  char buffer[65536];
  // Stops at the first chunk the server does not accept.
  for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, n) == HTTP_STATUS_CONTINUE;
  // fread returns 0 at the end of the file and on a read error alike; ferror tells them apart.
  if (std::ferror(file)) ok = false;
  std::fclose(file);
  // The request is ended either way; its answer says whether the job has it.
  const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
  return ok && status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

void CancelCupsJob(const std::string& queue, int jobId) {
  // The final 0 cancels the job without purging it.
  cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, 0);
}

}  // namespace print
