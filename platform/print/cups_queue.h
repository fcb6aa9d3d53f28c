// Internal: what the printer layer reads of a CUPS destination.
#pragma once

#include <string>
#include <vector>

#include "platform/print/paper.h"

namespace print {

struct CupsQueue {
  std::string name;  // as the server spells it
  std::string makeAndModel;
  std::string deviceUri;
  std::string info;
  std::string location;
  std::string media;  // the default media; empty when the queue has none
  int dpiX = 0;       // the default resolution; 0 when the queue has none
  int dpiY = 0;
  bool shared = false;
  bool stopped = false;
};

// Reads the destination `name` ("queue" or "queue/instance") from the server;
// false when the server does not know it or cannot be reached.
bool ReadCupsQueue(const std::string& name, CupsQueue* queue);
// Every destination's name ("queue" or "queue/instance"), sorted as the
// server sorts them; empty when there are none or the server cannot be reached.
std::vector<std::string> ListCupsQueues();
// The default destination's name; empty when there is none.
std::string DefaultCupsQueue();

}  // namespace print
