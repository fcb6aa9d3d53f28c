/*
 * Ties an X server to the googletest run through a global environment, registered during static
 * initialization so that SetUp precedes the first test. ProgramXvfb gives null until SetUp has
 * started the server, and again after TearDown.
 */
#include "testing/xvfb/program_xvfb.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "testing/xvfb/scoped_display.h"

namespace pelk::testing {
namespace {

class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (access(XvfbServer::kProgram, X_OK) != 0) return;
    server_ = std::make_unique<XvfbServer>();
    display_.emplace(server_->DisplayName());
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  void TearDown() override {
    // DISPLAY is put back before the server it names stops.
    display_.reset();
    server_.reset();
  }
  XvfbServer* server() const { return server_.get(); }

 private:
  std::unique_ptr<XvfbServer> server_;
  std::optional<ScopedDisplay> display_;
};

// Registered when the program loads: a program that asks for the server links this file.
XvfbEnvironment* const g_environment =
    static_cast<XvfbEnvironment*>(::testing::AddGlobalTestEnvironment(new XvfbEnvironment));

}  // namespace

XvfbServer* ProgramXvfb() { return g_environment->server(); }

}  // namespace pelk::testing
