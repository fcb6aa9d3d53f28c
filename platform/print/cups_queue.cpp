// CUPS destinations.
#include "platform/print/cups_queue.h"

#include <cups/cups.h>

namespace print {
namespace {

// cupsGetOption returns null for an option the destination lacks; that becomes an empty string, so
// the comparisons in ReadCupsQueue read a missing flag as false.
std::string Option(const cups_dest_t* dest, const char* name) {
  const char* value = cupsGetOption(name, dest->num_options, dest->options);
  return value ? value : "";
}

// The queue's default resolution: its printer-resolution default, which the
// server has only for queues that describe their device.
void ReadResolution(cups_dest_t* dest, CupsQueue* queue) {
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  // Without device information dpiX and dpiY keep the 0 that ReadCupsQueue set.
  if (!info) return;
  ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
  if (attr && ippGetValueTag(attr) == IPP_TAG_RESOLUTION) {
    ipp_res_t units = IPP_RES_PER_INCH;
    int y = 0;
    const int x = ippGetResolution(attr, 0, &y, &units);
    if (units == IPP_RES_PER_CM) {
      // Dots per centimetre become dots per inch, rounded to the nearest: 118 gives 299.72, plus
      // 0.5, cut to 300.
      queue->dpiX = static_cast<int>(x * 2.54 + 0.5);
      queue->dpiY = static_cast<int>(y * 2.54 + 0.5);
    } else {
      queue->dpiX = x;
      queue->dpiY = y;
    }
  }
  cupsFreeDestInfo(info);
}

}  // namespace

bool ReadCupsQueue(const std::string& name, CupsQueue* queue) {
  if (name.empty()) return false;
  std::string base = name, instance;
  const size_t slash = name.find('/');
  // "office/draft" splits into "office" and "draft"; "office/" leaves the instance empty, and the
  // lookup then passes null, which asks for the queue without an instance.
  if (slash != std::string::npos) {
    base = name.substr(0, slash);
    instance = name.substr(slash + 1);
  }
  cups_dest_t* dest =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, base.c_str(), instance.empty() ? nullptr : instance.c_str());
  if (!dest) return false;
  queue->name = dest->instance ? std::string(dest->name) + "/" + dest->instance : std::string(dest->name);
  queue->makeAndModel = Option(dest, "printer-make-and-model");
  queue->deviceUri = Option(dest, "device-uri");
  queue->info = Option(dest, "printer-info");
  queue->location = Option(dest, "printer-location");
  queue->media = Option(dest, "media");
  queue->shared = Option(dest, "printer-is-shared") == "true";
  queue->stopped = Option(dest, "printer-state") == "5";
  // Cleared first because ReadResolution writes only when it finds a resolution; a reused struct
  // would otherwise keep the figures of its last queue.
  queue->dpiX = queue->dpiY = 0;
  ReadResolution(dest, queue);
  cupsFreeDests(1, dest);
  return true;
}

std::vector<std::string> ListCupsQueues() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    names.push_back(dest.instance ? std::string(dest.name) + "/" + dest.instance : std::string(dest.name));
  }
  // The names are copies, so the array cupsGetDests2 allocated can go before they are returned.
  cupsFreeDests(count, dests);
  return names;
}

std::string DefaultCupsQueue() {
  // A null name asks CUPS for the user's or the server's default destination.
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!dest) return std::string();
  std::string name =
      dest->instance ? std::string(dest->name) + "/" + dest->instance : std::string(dest->name);
  cupsFreeDests(1, dest);
  return name;
}

}  // namespace print
