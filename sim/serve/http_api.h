// The live bench's HTTP doors: the page and the JSON API behind it, the same
// for the page, scripts and tests. Every request that touches the panel is
// queued to the simulation loop; the rest read its published snapshots.
#pragma once

#include <httplib.h>

#include <string>

#include "sim/serve/sim_loop.h"

namespace serve {

// Static files of the page, built into the program.
struct PageFile {
  const char* path;  // "/", "/page.js", ...
  const char* contentType;
  const char* text;
};
extern const PageFile kPageFiles[];
extern const int kPageFileCount;

// Where the server listens: the address given and the port it got.
struct Listening {
  std::string address;
  int port = 0;
};

// Routes every door of the API and the page on `server`, bound to
// `listening` already, and bounds the threads that serve them. Only the
// server's own page is answered: another Host, a state-changing request
// from another Origin or without a JSON body is refused with 403.
void RouteApi(httplib::Server& server, SimLoop& loop, const Listening& listening);

}  // namespace serve
