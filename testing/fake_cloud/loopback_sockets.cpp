/*
 * Maps a pair of ports to a descriptor in two steps: the kernel's TCP table gives the inode of the
 * socket, and the links in /proc/self/fd show which descriptor refers to that inode.
 */
#include "testing/fake_cloud/loopback_sockets.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace pelk::testing {
namespace {

// The port of an address such as "0100007F:1F90".
int PortOf(const std::string& address) {
  size_t colon = address.find(':');
  if (colon == std::string::npos) return -1;
  // The table prints ports in hexadecimal: 1F90 gives 8080.
  return static_cast<int>(std::strtol(address.c_str() + colon + 1, nullptr, 16));
}

// The inode of the matching socket, or empty. Sockets in TIME_WAIT show inode 0.
std::string SocketInode(int localPort, int remotePort) {
  std::ifstream table("/proc/self/net/tcp");
  std::string line;
  std::getline(table, line);  // column titles
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
          inode))
      continue;
    // When both ends of a loopback connection are listed, their rows have the ports swapped, so
    // the order of the two arguments decides which end is found.
    if (PortOf(local) == localPort && PortOf(remote) == remotePort && inode != "0") return inode;
  }
  return {};
}

}  // namespace

int FindConnectionSocket(int localPort, int remotePort) {
  std::string inode = SocketInode(localPort, remotePort);
  if (inode.empty()) return -1;
  const std::string target = "socket:[" + inode + "]";
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  int found = -1;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::string link = std::string("/proc/self/fd/") + entry->d_name;
    char buf[64];
    ssize_t n = readlink(link.c_str(), buf, sizeof buf);
    // readlink() adds no terminating NUL, so the text is built from the returned length.
    if (n > 0 && std::string(buf, static_cast<size_t>(n)) == target) {
      found = std::atoi(entry->d_name);
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace pelk::testing
