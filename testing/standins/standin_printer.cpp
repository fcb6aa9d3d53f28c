// A stand-in printer program: appends one record to "printer-record.txt"
// beside itself (each argument on an "arg:" line, then the text of the first
// argument's file, then a "--end--" line) and exits 0. Records of printers
// running at once never interleave.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  std::string self = argv[0];
  const size_t cut = self.rfind('/');
  const std::string folder = cut == std::string::npos ? "." : self.substr(0, cut);

  std::string record;
  for (int i = 1; i < argc; ++i) record += std::string("arg:") + argv[i] + "\n";
  record += "file:\n";
  if (argc > 1) {
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    record += text.str();
  }
  record += "\n--end--\n";

  const int fd =
      open((folder + "/printer-record.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return 1;
  flock(fd, LOCK_EX);
  size_t done = 0;
  while (done < record.size()) {
    const ssize_t n = write(fd, record.data() + done, record.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  flock(fd, LOCK_UN);
  close(fd);
  return done == record.size() ? 0 : 1;
}
