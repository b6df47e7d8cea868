/*
 * Provides the HTTP interface to a running simulation. RouteApi installs a pre-routing guard, the
 * static page files, and JSON routes for events, gauge faces, mouse input, controls and reads.
 * Every request first passes OwnPage, which answers 403 to a foreign Host or Origin, or to a
 * state-changing request whose body is not sent as JSON. Most handlers check their input on the
 * request thread, then give SimLoop::Call a lambda that runs against the LiveSession. Guarded
 * turns RequestError, NotAnswering and other exceptions into 400, 503 and 500. Event streams take
 * places from a shared counter capped at kMostEventStreams.
 */
#include "sim/serve/http_api.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "sim/bench/button_places.h"
#include "sim/draw/text_encoding.h"
#include "sim/navdata/geo.h"

namespace serve {
namespace {

using nlohmann::json;

// The longest a server-sent events connection waits before a keep-alive.
constexpr auto kEventWait = std::chrono::milliseconds(1000);
// With kEventWait at one second, a stream with no change sends a keep-alive comment after every 15
// empty waits, about every 15 seconds.
constexpr int kKeepAliveEvery = 15;  // waits

// Threads that serve requests, and how many of them event streams may hold:
// the rest keep answering however many pages are open.
constexpr int kRequestThreads = 64;
// Each open stream occupies a request thread, so capping streams at 16 of the 64 threads leaves at
// least 48 threads for ordinary requests.
constexpr int kMostEventStreams = 16;

void Answer(httplib::Response& response, const json& body, int status = 200) {
  response.status = status;
  // Every JSON answer is marked no-store, so the page never reuses a stale answer.
  response.set_header("Cache-Control", "no-store");
  // Every text is UTF-8 by then; a stray byte must not end the process.
  response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace),
                       "application/json");
}

// Converts idents held in the world's single-byte code page to UTF-8 before they are put into
// JSON.
std::string Utf8(std::string_view cp1252) { return text_encoding::Cp1252ToUtf8(cp1252); }

json Body(const httplib::Request& request) {
  // An empty body reads as an empty object, so routes whose keys are all optional accept a request
  // with no body.
  if (request.body.empty()) return json::object();
  try {
    json body = json::parse(request.body);
    // Valid JSON that is not an object, such as an array, is refused with a RequestError, just
    // like text that does not parse.
    if (!body.is_object()) throw RequestError("the body must be a JSON object");
    return body;
  } catch (const json::parse_error& error) {
    throw RequestError(std::string("the body is not JSON: ") + error.what());
  }
}

double Number(const json& body, const char* key, double low, double high) {
  const auto value = body.find(key);
  // A missing key, a non-number, a non-finite value and anything outside the inclusive range all
  // get the same message. For example, "knots": 2500 against 0 to 2000 gives "knots" must be a
  // number from 0 to 2000.
  if (value == body.end() || !value->is_number() || !std::isfinite(value->get<double>()) ||
      value->get<double>() < low || value->get<double>() > high) {
    char text[160];
    std::snprintf(text, sizeof text, "\"%s\" must be a number from %g to %g", key, low, high);
    throw RequestError(text);
  }
  return value->get<double>();
}

int Integer(const json& body, const char* key, int low, int high) {
  const double value = Number(body, key, low, high);
  // Number has already bounded the value, so the cast to int stays in range. For example, 3.0
  // passes and 3.5 is refused.
  if (value != std::floor(value)) {
    throw RequestError(std::string("\"") + key + "\" must be a whole number");
  }
  return static_cast<int>(value);
}

std::string Text(const json& body, const char* key) {
  const auto value = body.find(key);
  if (value == body.end() || !value->is_string()) {
    throw RequestError(std::string("\"") + key + "\" must be a text");
  }
  return value->get<std::string>();
}

// A place on a gauge: {"gauge", "x", "y"} or a button by name {"name"}.
struct GaugePixel {
  std::string gauge;
  int x = 0;
  int y = 0;
};

// A "name" key takes precedence. The gauge and pixel then come from the button table, and any
// gauge, x or y in the body is ignored.
GaugePixel PixelOf(const json& body) {
  if (body.contains("name")) {
    const std::string name = Text(body, "name");
    const bench::ButtonPlace* button = bench::FindButton(name);
    if (button == nullptr) {
      throw RequestError("unknown button \"" + name + "\" (" + bench::kButtonNames + ")");
    }
    return {button->gauge, button->x, button->y};
  }
  // Without a name, gauge, x and y are all required, and x and y must be whole numbers from
  // -100000 to 100000.
  return {Text(body, "gauge"), Integer(body, "x", -100000, 100000),
          Integer(body, "y", -100000, 100000)};
}

sim::MouseButton MouseButtonOf(const json& body) {
  // The left button is the default when the body names none.
  if (!body.contains("button")) return sim::MouseButton::kLeft;
  const std::string button = Text(body, "button");
  if (button == "left") return sim::MouseButton::kLeft;
  if (button == "right") return sim::MouseButton::kRight;
  throw RequestError("unknown mouse button \"" + button + "\" (left or right)");
}

// Runs a handler: a faulty request gets 400 and its reason, a stopped or
// stuck simulation 503, anything else that failed (a module that no longer
// loads) 500 and its reason.
template <typename Handler>
httplib::Server::Handler Guarded(Handler handler) {
  // The handler is copied into the returned function, so it lives as long as the route does.
  // RequestError and NotAnswering are tried before std::exception, so each keeps its own status.
  return [handler](const httplib::Request& request, httplib::Response& response) {
    try {
      handler(request, response);
    } catch (const RequestError& error) {
      Answer(response, {{"error", error.what()}}, 400);
    } catch (const NotAnswering& error) {
      Answer(response, {{"error", error.what()}}, 503);
    } catch (const std::exception& error) {
      Answer(response, {{"error", error.what()}}, 500);
    }
  };
}

// Names the VOR-list kinds that are drawn on the map. A null result tells MapAround to leave that
// navaid out.
const char* VorKindName(sim::navdata::VorKind kind) {
  switch (kind) {
    case sim::navdata::VorKind::Vor:
      return "VOR";
    case sim::navdata::VorKind::VorDme:
      return "VOR-DME";
    case sim::navdata::VorKind::Dme:
      return "DME";
    case sim::navdata::VorKind::Tacan:
      return "TACAN";
    case sim::navdata::VorKind::Vortac:
      return "VORTAC";
    default:
      return nullptr;  // ILS and test transmitters are not charted
  }
}

// The world within `radiusNm` of a place: airports with their runways, the
// VORs, DMEs and NDBs, nearest first, a bounded number of each.
json MapAround(const sim::navdata::World& world, sim::navdata::GeoPoint centre, double radiusNm) {
  // Each of the three queries is capped at 1500 hits, so one answer holds at most 1500 airports
  // and 3000 navaids.
  constexpr std::size_t kMostOfEach = 1500;
  const double metres = radiusNm * sim::navdata::kMetresPerNauticalMile;
  json airports = json::array();
  for (const sim::navdata::NearestHit& hit : world.NearestAirports(centre, metres, kMostOfEach)) {
    const sim::navdata::Airport& airport = world.Airports()[hit.item];
    json runways = json::array();
    for (const sim::navdata::Runway& runway : airport.runways) {
      // Each runway is an array of four numbers: the latitude and longitude of the first end, then
      // those of the second end.
      runways.push_back({runway.ends[0].position.latitude, runway.ends[0].position.longitude,
                         runway.ends[1].position.latitude, runway.ends[1].position.longitude});
    }
    airports.push_back({{"ident", Utf8(airport.ident)},
                        {"lat", airport.position.latitude},
                        {"lon", airport.position.longitude},
                        {"runways", std::move(runways)}});
  }
  json navaids = json::array();
  // All kinds are requested and then filtered by VorKindName, so ILS and test-transmitter hits
  // still use up part of the 1500 cap.
  for (const sim::navdata::NearestHit& hit :
       world.NearestVors(centre, metres, kMostOfEach, sim::navdata::kAllVorKinds)) {
    const sim::navdata::Vor& vor = world.Vors()[hit.item];
    if (const char* kind = VorKindName(vor.kind)) {
      navaids.push_back({{"kind", kind},
                         {"ident", Utf8(vor.ident)},
                         {"lat", vor.position.latitude},
                         {"lon", vor.position.longitude}});
    }
  }
  // NDBs are appended after the VOR-list navaids, so navaids are nearest first within each group,
  // not across both groups.
  for (const sim::navdata::NearestHit& hit : world.NearestNdbs(centre, metres, kMostOfEach)) {
    const sim::navdata::Ndb& ndb = world.Ndbs()[hit.item];
    navaids.push_back({{"kind", "NDB"},
                       {"ident", Utf8(ndb.ident)},
                       {"lat", ndb.position.latitude},
                       {"lon", ndb.position.longitude}});
  }
  return {{"airports", std::move(airports)}, {"navaids", std::move(navaids)}};
}

double QueryNumber(const httplib::Request& request, const char* key, double low, double high) {
  // A query value is put into a one-key object and checked by Number. A missing, unparsable or
  // partly numeric parameter leaves the key out, so it fails with the same range message a body
  // value would get. For example, lat=47.5 passes and lat=47x fails.
  json query = json::object();
  if (request.has_param(key)) {
    const std::string text = request.get_param_value(key);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size()) query[key] = value;
  }
  return Number(query, key, low, high);
}

// Who may use the server: requests whose Host names it as its own page does,
// and state-changing requests from no other origin than that page, with a
// JSON body. A page of another origin cannot send such a request without the
// preflight this server never grants, nor read an answer under another name.
class OwnPage {
 public:
  // Accepts the three loopback names and the listening address, each followed by the port. An IPv6
  // address is bracketed, so listening on ::1 at port 8080 accepts "[::1]:8080".
  explicit OwnPage(const Listening& listening) {
    const std::string port = ":" + std::to_string(listening.port);
    const bool ipv6 = listening.address.find(':') != std::string::npos;
    for (const std::string& host :
         {std::string("127.0.0.1"), std::string("localhost"), std::string("[::1]"),
          ipv6 ? "[" + listening.address + "]" : listening.address}) {
      hosts_.insert(host + port);
    }
  }

  // Why a request is refused; empty when it is not.
  std::string Refusal(const httplib::Request& request) const {
    // The Host header must match exactly, port included. A missing Host header reads as empty
    // text, which never matches.
    if (!hosts_.contains(request.get_header_value("Host")))
      return "this server answers its own page only (Host)";
    // GET and HEAD pass on the Host check alone. The remaining tests apply to every other method.
    if (request.method == "GET" || request.method == "HEAD") return "";
    // A request with no Origin header passes this test. A request with an Origin must name an
    // accepted host over http.
    if (request.has_header("Origin") &&
        !hosts_.contains(WithoutScheme(request.get_header_value("Origin"))))
      return "this server answers its own page only (Origin)";
    std::string type = request.get_header_value("Content-Type");
    // Parameters after ';' and trailing spaces are dropped, so "application/json; charset=utf-8"
    // is accepted.
    type = type.substr(0, type.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    if (type != "application/json") return "the body must be sent as application/json";
    return "";
  }

 private:
  static std::string WithoutScheme(const std::string& origin) {
    // Only an http origin is stripped. Any other scheme gives empty text, which never matches an
    // accepted host.
    return origin.starts_with("http://") ? origin.substr(7) : "";
  }
  std::set<std::string> hosts_;
};

// One of the event streams a server allows at once; its place is free again
// when the stream ends, however it ends.
class StreamPlace {
 public:
  explicit StreamPlace(std::atomic<int>& open) : open_(open) {}
  // The place is given back when the StreamPlace is destroyed. This happens once the last shared
  // pointer to it, the one held by the content provider, goes away.
  ~StreamPlace() { --open_; }
  StreamPlace(const StreamPlace&) = delete;
  StreamPlace& operator=(const StreamPlace&) = delete;

 private:
  std::atomic<int>& open_;
};

void RouteEvents(httplib::Server& server, SimLoop& loop) {
  // The counter is shared by the route lambda and every StreamPlace, and it lives as long as the
  // last of them.
  auto open = std::make_shared<std::atomic<int>>(0);
  server.Get("/api/events", [&loop, open](const httplib::Request&, httplib::Response& response) {
    // The counter is incremented first and then tested. A refused request gives its increment back
    // before answering 503, so the count of admitted streams never exceeds the cap.
    if (++*open > kMostEventStreams) {
      --*open;
      Answer(response,
             {{"error", "too many live pages are open: " + std::to_string(kMostEventStreams) +
                            " at most; close one"}},
             503);
      return;
    }
    // The place is made only after the stream is admitted, so its destructor undoes exactly the
    // one increment made above.
    auto place = std::make_shared<StreamPlace>(*open);
    response.set_header("Cache-Control", "no-store");
    response.set_chunked_content_provider(
        "text/event-stream",
        [&loop, place, serial = std::uint64_t{0}, faceSerial = std::uint64_t{0}, idle = 0](
            std::size_t, httplib::DataSink& sink) mutable {
          // Returning false ends the stream. Stopped is checked both before and after the wait,
          // because the loop can stop while the stream is waiting.
          if (loop.Stopped()) return false;
          const auto snapshot = loop.WaitNewer(serial, kEventWait);
          if (loop.Stopped() || !sink.is_writable()) return false;
          std::string events;
          // A new serial always sends a state event. When the face serial has also moved, a face
          // event is sent first, carrying the serial the PNG routes report.
          if (snapshot->serial != serial) {
            serial = snapshot->serial;
            idle = 0;
            if (snapshot->faceSerial != faceSerial) {
              faceSerial = snapshot->faceSerial;
              events += "event: face\ndata: " + std::to_string(faceSerial) + "\n\n";
            }
            events += "event: state\ndata: " + snapshot->state + "\n\n";
          } else if (++idle % kKeepAliveEvery == 0) {
            events = ": still here\n\n";
          }
          // Empty events return true without writing, which keeps the stream open. Otherwise a
          // failed write ends the stream.
          return events.empty() || sink.write(events.data(), events.size());
        });
  });
}

void RouteFaces(httplib::Server& server, SimLoop& loop) {
  // One route serves the GPS face and one the icon face, and both share this handler body.
  for (const bool gps : {true, false}) {
    server.Get(gps ? "/api/face/gps.png" : "/api/face/icon.png",
               [&loop, gps](const httplib::Request&, httplib::Response& response) {
                 // The image is read from the latest snapshot without going through Call.
                 // X-Face-Serial lets the page match the image to the serial of a face event.
                 const auto snapshot = loop.Latest();
                 const auto& png = gps ? snapshot->gpsPng : snapshot->iconPng;
                 response.set_header("Cache-Control", "no-store");
                 response.set_header("X-Face-Serial", std::to_string(snapshot->faceSerial));
                 response.set_content(reinterpret_cast<const char*>(png->data()), png->size(),
                                      "image/png");
               });
  }
}

// The work each door queues owns copies of what it uses: a request that
// gave up waiting is gone when its work runs.
void RouteMouse(httplib::Server& server, SimLoop& loop) {
  server.Post("/api/click",
              Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
                const json body = Body(request);
                const GaugePixel pixel = PixelOf(body);
                const sim::MouseButton button = MouseButtonOf(body);
                // The queued work holds copies of the pixel and the button, so it does not depend
                // on the request still existing.
                const bool handled = loop.Call(
                    [pixel, button](LiveSession& session) {
                      return session.Click(pixel.gauge, pixel.x, pixel.y, button);
                    },
                    true);
                Answer(response, {{"handled", handled}});
              }));
  server.Post(
      "/api/press", Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
        const json body = Body(request);
        const GaugePixel pixel = PixelOf(body);
        // Press accepts only the left button. A right press is refused with 400 before any work is
        // queued.
        if (MouseButtonOf(body) != sim::MouseButton::kLeft) {
          throw RequestError("only the left button is held");
        }
        loop.Call([pixel](LiveSession& session) { session.Press(pixel.gauge, pixel.x, pixel.y); },
                  true);
        Answer(response, {{"pressed", true}});
      }));
  server.Post("/api/release",
              Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
                // The body is parsed only so that malformed JSON is refused. Release takes no
                // values.
                Body(request);
                loop.Call([](LiveSession& session) { session.Release(); });
                Answer(response, {{"released", true}});
              }));
  server.Get("/api/hover",
             Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
               // gauge must be present as a query parameter. x and y are range-checked by
               // QueryNumber, and the cast then cuts any fraction.
               if (!request.has_param("gauge")) throw RequestError("\"gauge\" must be a text");
               const std::string gauge = request.get_param_value("gauge");
               const int x = static_cast<int>(QueryNumber(request, "x", -100000, 100000));
               const int y = static_cast<int>(QueryNumber(request, "y", -100000, 100000));
               Answer(response, loop.Call([gauge, x, y](LiveSession& session) {
                 return session.Hover(gauge, x, y);
               }));
             }));
}

// A number of the body when it is there.
std::optional<double> Optional(const json& body, const char* key, double low, double high) {
  // An absent key gives nullopt. A present key must pass the full range check, and a JSON null
  // counts as present and is refused.
  if (!body.contains(key)) return std::nullopt;
  return Number(body, key, low, high);
}

void RouteControls(httplib::Server& server, SimLoop& loop) {
  server.Post("/api/aircraft",
              Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
                const json body = Body(request);
                const Placement placement{
                    Optional(body, "lat", -90, 90), Optional(body, "lon", -180, 180),
                    Optional(body, "heading", 0, 360), Optional(body, "knots", 0, 2000)};
                loop.Call([placement](LiveSession& session) { session.PlaceAircraft(placement); });
                Answer(response, {{"placed", true}});
              }));
  server.Post("/api/wind",
              Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
                const json body = Body(request);
                const double from = Number(body, "from", 0, 360);
                const double knots = Number(body, "knots", 0, 500);
                loop.Call([from, knots](LiveSession& session) { session.SetWind(from, knots); });
                Answer(response, {{"from", from}, {"knots", knots}});
              }));
  server.Post("/api/units",
              Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
                const int units = Integer(Body(request), "units", 0, 2);
                loop.Call([units](LiveSession& session) { session.SetUnits(units); });
                Answer(response, {{"units", units}});
              }));
  server.Post("/api/rate",
              Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
                const json body = Body(request);
                const int rate = Integer(body, "rate", 0, 16);
                // Integer first bounds the rate to 0 through 16, and IsRate then narrows it to the
                // accepted values.
                if (!SimLoop::IsRate(rate)) {
                  throw RequestError("\"rate\" must be 0 (pause), 1, 4 or 16");
                }
                loop.Call([&loop, rate](LiveSession&) { loop.SetRate(rate); });
                Answer(response, {{"rate", rate}});
              }));
  // This read is neither Guarded nor queued; it asks the loop for its rate directly.
  server.Get("/api/rate", [&loop](const httplib::Request&, httplib::Response& response) {
    Answer(response, {{"rate", loop.Rate()}});
  });
  server.Post("/api/frames",
              Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
                const int frames = Integer(Body(request), "frames", 1, 100000);
                loop.Call([frames](LiveSession& session) { session.RunFrames(frames); });
                Answer(response, {{"frames", frames}});
              }));
  server.Post("/api/seticao",
              Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
                const std::string icao = Text(Body(request), "icao");
                // The new ident and the frame number are read in the same queued call, so both
                // describe the same moment of the session.
                const auto [now, frame] = loop.Call([icao](LiveSession& session) {
                  return std::pair(session.SetIcao(icao), session.Frame());
                });
                Answer(response, {{"getIcao", now}, {"frame", frame}});
              }));
  server.Post("/api/world",
              Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
                const std::string folder = Text(Body(request), "folder");
                // The folder is resolved on the request thread, so a failure there is answered
                // before any work is queued. The reload itself runs through Call.
                const auto world = bench::WorldFiles::InFolder(folder);
                loop.Call([&loop, world](LiveSession&) { loop.Reload(world); });
                Answer(response, {{"world", folder}});
              }));
}

void RouteReads(httplib::Server& server, SimLoop& loop) {
  server.Get("/api/state", Guarded([&loop](const httplib::Request&, httplib::Response& response) {
               // The state is built inside the queued call. The rate is added afterwards on the
               // request thread.
               json state = loop.Call([](LiveSession& session) { return session.State(true); });
               state["rate"] = loop.Rate();
               Answer(response, state);
             }));
  server.Get("/api/map",
             Guarded([&loop](const httplib::Request& request, httplib::Response& response) {
               const sim::navdata::GeoPoint centre{QueryNumber(request, "lat", -90, 90),
                                                   QueryNumber(request, "lon", -180, 180)};
               // The radius must be from 0.1 to 300 NM, and lat and lon are both required; there
               // is no default centre.
               const double radius = QueryNumber(request, "radius", 0.1, 300);
               Answer(response, loop.Call([centre, radius](LiveSession& session) {
                 return MapAround(session.World(), centre, radius);
               }));
             }));
}

}  // namespace

void RouteApi(httplib::Server& server, SimLoop& loop, const Listening& listening) {
  // Replaces the server's task queue with a pool of 64 threads, the number the event-stream cap is
  // measured against.
  server.new_task_queue = [] { return new httplib::ThreadPool(kRequestThreads); };
  // The pre-routing handler runs before every route, static pages included. An empty refusal lets
  // routing go on; anything else ends the request with 403.
  server.set_pre_routing_handler(
      [own = OwnPage(listening)](const httplib::Request& request, httplib::Response& response) {
        const std::string refusal = own.Refusal(request);
        if (refusal.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Answer(response, {{"error", refusal}}, 403);
        return httplib::Server::HandlerResponse::Handled;
      });
  for (int i = 0; i < kPageFileCount; ++i) {
    const PageFile& file = kPageFiles[i];
    // The route keeps a reference to its entry in kPageFiles rather than a copy of the text.
    server.Get(file.path, [&file](const httplib::Request&, httplib::Response& response) {
      // Pages use no-cache, so the browser revalidates them, while the JSON answers use no-store.
      response.set_header("Cache-Control", "no-cache");
      response.set_content(file.text, file.contentType);
    });
  }
  RouteEvents(server, loop);
  RouteFaces(server, loop);
  RouteMouse(server, loop);
  RouteControls(server, loop);
  RouteReads(server, loop);
  server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
    // Answers that already have a body, such as the JSON errors above, are left as they are. Only
    // bodiless errors get a JSON body, and for 404 it names the method and path.
    if (!response.body.empty()) return;
    Answer(
        response,
        {{"error", response.status == 404 ? "no such door: " + request.method + " " + request.path
                                          : "the request cannot be served"}},
        response.status);
  });
}

}  // namespace serve
