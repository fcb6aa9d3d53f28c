// A private virtual X server for one test program: started on a free display,
// its screen readable as an image, real input injected into it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "testing/screen_image.h"
#include "testing/xvfb/xtest_input.h"

struct _XDisplay;

namespace pelk::testing {

// Starts /usr/bin/Xvfb (argument vector, no shell) with one screen of
// width x height at 24 bits, a black root window and no cursor, so a
// screenshot holds only what clients drew. Throws std::runtime_error when the
// server does not start or does not accept a connection within a few seconds.
// The destructor stops the server and removes its temporary folder.
class XvfbServer {
 public:
  static constexpr const char* kProgram = "/usr/bin/Xvfb";

  explicit XvfbServer(int width = 1024, int height = 768);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":<n>", for XOpenDisplay or ScopedDisplay.
  const std::string& DisplayName() const { return display_name_; }
  pid_t Pid() const { return pid_; }
  // The 0700 temporary folder holding the screen file and the server's log.
  const std::string& Folder() const { return folder_; }
  // The fixture's own connection (used for syncing and input).
  _XDisplay* Connection() const { return display_; }
  XTestInput& Input() { return *input_; }

  // The screen as it is now: a round trip first so the server has handled
  // everything sent before, then the server's screen file is read. Clients
  // under test must have flushed their own requests. Throws on a bad file.
  ScreenImage Screenshot() const;

  // Ends the server at once (SIGKILL), as a crash would, under its clients.
  // The fixture's own connection is closed first: Xlib ends a process whose
  // connection breaks. Only the destructor may be called afterwards.
  void Kill();

 private:
  void Start(int width, int height);
  void Stop();

  std::string folder_;
  std::string display_name_;
  pid_t pid_ = -1;
  _XDisplay* display_ = nullptr;
  std::unique_ptr<XTestInput> input_;
};

}  // namespace pelk::testing
