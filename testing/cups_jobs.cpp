// Reading the private CUPS's jobs back with poppler's tools and ipptool.
#include "testing/cups_jobs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "testing/file_helpers.h"
#include "testing/run_tool.h"
#include "testing/wait.h"

namespace pelk::testing {
namespace {

// Runs a tool and answers its standard output; `ok` is whether it exited 0.
std::string Run(const std::vector<std::string>& argv, bool* ok) {
  // Starts as a failure, so a tool that never reports a status is not taken for a success.
  int status = -1;
  std::string text = RunTool(argv, &status);
  *ok = status == 0;
  return text;
}

// Treats an unset variable like an empty one, which also avoids building a string from a null
// pointer.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Job files are "<n>-<title>.pdf"; the number of one, 0 for anything else.
int JobNumber(const std::string& file) {
  // "12-receipt.pdf" gives 12, while "12.pdf" and "a12-x.pdf" give 0.
  static const std::regex kName("^([0-9]+)-.*\\.pdf$");
  std::smatch m;
  return std::regex_match(file, m, kName) ? std::atoi(m[1].str().c_str()) : 0;
}

// A PDF is whole once its last trailer is written.
bool WholePdf(const std::string& path) {
  // The file must begin with "%PDF-", and at most three bytes may follow the five of the last
  // "%%EOF". In a file of 1000 bytes, a marker at 994 passes and one at 900 means that more is
  // still being written.
  const std::string bytes = ReadFile(path);
  const size_t eof = bytes.rfind("%%EOF");
  return bytes.rfind("%PDF-", 0) == 0 && eof != std::string::npos && eof + 8 >= bytes.size();
}

}  // namespace

// Must run before anything talks to CUPS. A missing service is a test failure, not a silent
// fallback to the machine's own print server.
bool UsePrivateCups() {
  const std::string server = Env("PELK_CUPS_SERVER");
  if (server.empty()) {
    ADD_FAILURE() << "PELK_CUPS_SERVER is not set: run the tests under tools/test-services";
    return false;
  }
  // The CUPS library and its tools read CUPS_SERVER. The final 1 replaces a value that is already
  // set.
  setenv("CUPS_SERVER", server.c_str(), 1);
  return true;
}

// Queue names are separated by white space. An unset variable gives an empty list.
std::vector<std::string> PrivateCupsQueues() {
  std::vector<std::string> queues;
  std::istringstream in(Env("PELK_CUPS_QUEUES"));
  for (std::string name; in >> name;) queues.push_back(name);
  return queues;
}

// Goes by the largest number and not by listing order. Gives 0 when the folder holds no job file.
int LastCupsJobNumber() {
  int last = 0;
  for (const std::string& file : ListFiles(Env("PELK_CUPS_JOB_DIR"))) last = std::max(last, JobNumber(file));
  return last;
}

// Gives an empty string when the time runs out, and at once when no job folder is configured.
std::string WaitForCupsJobFile(int n, int ms) {
  const std::string dir = Env("PELK_CUPS_JOB_DIR");
  if (dir.empty()) return {};
  std::string found;
  WaitUntil(
      [&] {
        for (const std::string& file : ListFiles(dir)) {
          // A file with the right number that is still being written is passed over and looked at
          // again on the next poll.
          if (JobNumber(file) == n && WholePdf(dir + "/" + file)) {
            found = dir + "/" + file;
            return true;
          }
        }
        return false;
      },
      ms);
  return found;
}

std::vector<PdfPage> ReadPdfPages(const std::string& path) {
  bool ok = false;
  // With a page range pdfinfo prints a numbered size line for each page, which the pattern below
  // needs. The upper bound is just larger than any test document.
  const std::string info = Run({"pdfinfo", "-f", "1", "-l", "100000", path}, &ok);
  std::vector<PdfPage> pages;
  if (!ok) return pages;
  static const std::regex kSize(R"(Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts)");
  for (auto it = std::sregex_iterator(info.begin(), info.end(), kSize); it != std::sregex_iterator(); ++it) {
    // A point is 1/72 inch and an inch is 25.4 mm, so an A4 width of 595.28 pt comes out as about
    // 210 mm.
    const double toMm = 25.4 / 72.0;
    pages.push_back(
        PdfPage{std::atof((*it)[1].str().c_str()) * toMm, std::atof((*it)[2].str().c_str()) * toMm});
  }
  return pages;
}

// The "-" sends the text to standard output, and -layout keeps columns side by side. A failed tool
// and a PDF without text both give "".
std::string ReadPdfText(const std::string& path) {
  bool ok = false;
  const std::string text = Run({"pdftotext", "-layout", path, "-"}, &ok);
  return ok ? text : std::string();
}

namespace {

// Runs one ipptool request (an operation and its own attribute lines) against
// a queue of the private cupsd and answers the verbose answer; empty on failure.
std::string AskCupsd(const std::string& queue, const std::string& operation, const std::string& attributes) {
  const std::string server = Env("PELK_CUPS_SERVER");
  if (server.empty()) return {};
  char path[] = "/tmp/pelk-ipptool-XXXXXX.test";
  // mkstemps fills in the X's in place, so path must be a writable array. The 5 is the length of
  // the ".test" suffix it has to leave alone.
  const int fd = mkstemps(path, 5);
  if (fd < 0) return {};
  // ipptool itself replaces $uri and $user. Lines passed in attributes must end with a newline,
  // because STATUS follows directly.
  const std::string test = "{\n OPERATION " + operation +
                           "\n GROUP operation-attributes-tag\n ATTR charset attributes-charset utf-8\n"
                           " ATTR naturalLanguage attributes-natural-language en\n"
                           " ATTR uri printer-uri $uri\n ATTR name requesting-user-name $user\n" +
                           attributes + " STATUS successful-ok\n}\n";
  // After a short write the tool is not run. ok then stays false and the caller gets an empty
  // answer, while the temporary file is still removed below.
  const bool written = write(fd, test.data(), test.size()) == ssize_t(test.size());
  close(fd);
  bool ok = false;
  const std::string out =
      written ? Run({"ipptool", "-tv", "ipp://" + server + "/printers/" + queue, path}, &ok) : std::string();
  unlink(path);
  // The request is echoed first; the answer follows "RECEIVED".
  const size_t received = out.find("RECEIVED:");
  // Cutting off the echoed request matters because its lines look like the answer's: a job-id that
  // was sent could be taken for one received.
  return ok && received != std::string::npos ? out.substr(received) : std::string();
}

// Splits an ipptool line "    name (type) = value".
bool SplitAttribute(const std::string& line, std::string* name, std::string* value) {
  // "    job-id (integer) = 12" splits into "job-id" and "12". Other lines return false and leave
  // both outputs untouched.
  static const std::regex kLine(R"(^\s*([a-z0-9-]+) \([^)]*\) = (.*)$)");
  std::smatch m;
  if (!std::regex_match(line, m, kLine)) return false;
  *name = m[1].str();
  *value = m[2].str();
  return true;
}

}  // namespace

// Returns the first value under that name, or "" when the request fails or the job lacks the
// attribute.
std::string CupsJobAttribute(const std::string& queue, int jobId, const std::string& attribute) {
  const std::string out =
      AskCupsd(queue, "Get-Job-Attributes", " ATTR integer job-id " + std::to_string(jobId) + "\n");
  std::istringstream in(out);
  std::string name, value;
  for (std::string line; std::getline(in, line);)
    if (SplitAttribute(line, &name, &value) && name == attribute) return value;
  return {};
}

std::vector<CupsJobInfo> CupsQueueJobs(const std::string& queue) {
  // which-jobs all includes finished jobs, which a plain Get-Jobs request would leave out.
  const std::string out = AskCupsd(queue, "Get-Jobs",
                                   " ATTR keyword which-jobs all\n"
                                   " ATTR keyword requested-attributes job-id,job-name,media,job-state\n");
  std::vector<CupsJobInfo> jobs;
  CupsJobInfo job;
  // ipptool puts a separator between jobs but none after the last one. The extra one added here
  // makes the loop store that job too.
  std::istringstream in(out + "\n-- separator --\n");
  std::string name, value;
  for (std::string line; std::getline(in, line);) {
    if (line.find("-- separator --") != std::string::npos) {
      // Attributes ahead of the first job form a block without a job-id, which this check drops.
      // The reset that follows keeps one job's values from carrying over into the next.
      if (job.id > 0) jobs.push_back(job);
      job = CupsJobInfo();
    } else if (SplitAttribute(line, &name, &value)) {
      if (name == "job-id") job.id = std::atoi(value.c_str());
      if (name == "job-name") job.name = value;
      if (name == "media") job.media = value;
      if (name == "job-state") job.state = value;
    }
  }
  // Sorted by id, so callers do not depend on the order in which the server lists its jobs.
  std::sort(jobs.begin(), jobs.end(), [](const CupsJobInfo& a, const CupsJobInfo& b) { return a.id < b.id; });
  return jobs;
}

}  // namespace pelk::testing
