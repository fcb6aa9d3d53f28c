// Internal: one job on a CUPS queue, created first and given its PDF later.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace print {

using JobOptions = std::vector<std::pair<std::string, std::string>>;

// The new job's id, or 0 when the server refuses it.
int CreateCupsJob(const std::string& queue, const std::string& title, const JobOptions& options);
// Sends the PDF file as the job's one and last document; false when it cannot
// be read or the server refuses it.
bool SendCupsJobPdf(const std::string& queue, int jobId, const std::string& path, const std::string& title);
void CancelCupsJob(const std::string& queue, int jobId);

}  // namespace print
