// The live bench's doors, in-process: faulty requests are answered 4xx with
// a reason and change nothing; the panel answers clicks, hovers and holds.
#include "sim/serve/http_api.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "sim/magnetic/model_date.h"
#include "sim/magnetic/world_magnetic_model.h"
#include "sim/serve/sim_loop.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A folder of the test's own, gone at its end.
struct Scratch {
  Scratch() {
    folder =
        fs::temp_directory_path() / ("skelbor-serve-test-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~Scratch() { fs::remove_all(folder); }
  fs::path folder;
};

// A connection to the server that sends what it is given and is held open.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  bool Send(const std::string& bytes) {
    return connected_ && send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                             static_cast<ssize_t>(bytes.size());
  }
  // The first bytes that came back within a second.
  std::string Received() {
    timeval wait{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char bytes[256];
    const ssize_t got = recv(fd_, bytes, sizeof bytes, 0);
    return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : "";
  }

 private:
  int fd_;
  bool connected_ = false;
};

class ServeApiTest : public testing::Test {
 protected:
  void SetUp() override { Start(Options()); }

  virtual serve::SessionOptions Options() {
    serve::SessionOptions options;
    options.moduleFile = SKELBOR_MODULE_FILE;
    options.world = bench::WorldFiles::InFolder(SKELBOR_DATA_DIR);
    return options;
  }
  virtual std::chrono::milliseconds AnswerWithin() { return std::chrono::seconds(10); }

  // Start is also called by subclasses that skip SetUp, once per case. It builds the loop on its
  // own thread, waits for it, binds the server to loopback, routes the API and pauses the loop
  // before any test request.
  void Start(const serve::SessionOptions& options) {
    // The loop's thread loads the module and runs it: it owns the panel.
    std::promise<void> loaded;
    // The lambda takes options and loaded by reference. It only touches them before set_value, and
    // Start waits for that at the get() below, so both are still alive at every use.
    looper_ = std::thread([&] {
      try {
        loop_ = std::make_unique<serve::SimLoop>(options, AnswerWithin());
      } catch (...) {
        // A failing SimLoop constructor is handed to the test thread through the promise: get()
        // rethrows it and the test fails with the loop's own error instead of waiting forever. The
        // thread then ends without Run.
        loaded.set_exception(std::current_exception());
        return;
      }
      loaded.set_value();
      loop_->Run();
    });
    // Blocks until loop_ exists, so RouteApi below is never handed a null loop.
    loaded.get_future().get();
    server_ = std::make_unique<httplib::Server>();
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // The address and port given here are what the routes take as their own host;
    // OnlyItsOwnPageIsAnswered depends on them.
    serve::RouteApi(*server_, *loop_, {"127.0.0.1", port_});
    // listen_after_bind blocks, so it runs on its own thread. The yield loop keeps the first
    // client request from being sent before the server is accepting.
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    // Rate 0 pauses the loop, so frames only advance through /api/frames. Every exact frame count
    // in the tests (7, 5, 0) relies on this.
    ASSERT_EQ(Post("/api/rate", R"({"rate": 0})").first, 200);
  }

  // The early return covers a Start that never made a loop. It also makes a second call do
  // nothing: ServeUserSettingsTest calls TearDown itself after each case, and the framework calls
  // it again once loop_ is reset.
  void TearDown() override {
    if (!loop_) return;
    // Stop the loop and the server first so both threads can be joined. The loop is destroyed last
    // because the routed handlers refer to it.
    loop_->Stop();
    server_->stop();
    listener_.join();
    looper_.join();
    client_.reset();
    server_.reset();
    loop_.reset();
  }

  // A missing result (no connection or no answer) gives status 0. The body is parsed without
  // exceptions, so a body that is not JSON yields a discarded value instead of aborting the test.
  std::pair<int, json> Answer(const httplib::Result& result) {
    if (!result) return {0, json()};
    return {result->status, json::parse(result->body, nullptr, false)};
  }
  // The header and content-type parameters let the origin test send what another page could;
  // everything else posts plain application/json.
  std::pair<int, json> Post(const std::string& path, const std::string& body,
                            const httplib::Headers& headers = {},
                            const char* type = "application/json") {
    return Answer(client_->Post(path.c_str(), headers, body, type));
  }
  // The Host value a page served by this server sends, and the base of its Origin.
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::pair<int, json> Get(const std::string& path) { return Answer(client_->Get(path.c_str())); }

  // The state as the page reads it, less what runs on by itself.
  json Settled() {
    // Each listed key must be present, so a state answer that lost one fails here rather than in a
    // later comparison.
    json state = Get("/api/state").second;
    for (const char* key : {"keyEvents", "settings", "screen", "trail"})
      EXPECT_TRUE(state.contains(key));
    return state;
  }

  // Both threads are joined in TearDown; destroying a std::thread that is still joinable calls
  // std::terminate.
  std::thread looper_;
  std::unique_ptr<serve::SimLoop> loop_;
  std::unique_ptr<httplib::Server> server_;
  std::thread listener_;
  int port_ = 0;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServeApiTest, FaultyRequestsAreRefusedWithTheirReasonAndChangeNothing) {
  struct Case {
    const char* path;
    const char* body;
    const char* reason;
  };
  // Each reason is matched as a substring of the answer's "error". Rate 3 lies inside 0 to 16 but
  // is not an allowed step, so it gets a different message than 1e300. Frames 0 is refused, so no
  // case advances the clock.
  const Case cases[] = {
      {"/api/click", "{\"name\": ", "not JSON"},
      {"/api/click", "[1, 2]", "JSON object"},
      {"/api/click", R"({"name": "FLAPS"})", "unknown button \"FLAPS\""},
      {"/api/click", R"({"name": "ACT", "button": "middle"})", "unknown mouse button"},
      {"/api/click", R"({"gauge": "gps", "x": 250, "y": 10})", "off the gps gauge"},
      {"/api/click", R"({"gauge": "gps", "x": 10, "y": -1})", "off the gps gauge"},
      {"/api/click", R"({"gauge": "icon", "x": 60, "y": 10})", "off the icon gauge"},
      {"/api/click", R"({"gauge": "radio", "x": 1, "y": 1})", "no gauge \"radio\""},
      {"/api/click", R"({"gauge": "gps", "x": "ten", "y": 1})", "\"x\" must be a number"},
      {"/api/press", R"({"name": "ACT", "button": "right"})", "only the left button"},
      {"/api/rate", R"({"rate": 1e300})", "\"rate\" must be a number from 0 to 16"},
      {"/api/rate", R"({"rate": 3})", "0 (pause), 1, 4 or 16"},
      {"/api/units", R"({"units": 3})", "\"units\""},
      {"/api/aircraft", R"({"lat": 91})", "\"lat\""},
      {"/api/aircraft", R"({"knots": -5})", "\"knots\""},
      {"/api/wind", R"({"from": 90})", "\"knots\""},
      {"/api/frames", R"({"frames": 0})", "\"frames\""},
      {"/api/seticao", R"({"icao": 5})", "\"icao\" must be a text"},
      {"/api/world", R"({"folder": "/nonexistent"})", "no navigation data"},
  };
  // Snapshot before and after all the cases: an equal frame, aircraft, screen and key-event list,
  // plus a rate still 0, show that no refused request had any effect.
  const json before = Settled();
  for (const Case& c : cases) {
    const auto [status, body] = Post(c.path, c.body);
    EXPECT_EQ(status, 400) << c.path << " " << c.body;
    EXPECT_NE(body.value("error", "").find(c.reason), std::string::npos)
        << c.path << " " << c.body << ": " << body.dump();
  }
  const json after = Settled();
  EXPECT_EQ(after["frame"], before["frame"]);
  EXPECT_EQ(after["aircraft"], before["aircraft"]);
  EXPECT_EQ(after["screen"], before["screen"]);
  EXPECT_EQ(after["keyEvents"], before["keyEvents"]);
  EXPECT_EQ(Get("/api/rate").second["rate"], 0);

  // GET endpoints validate their query the same way; an unknown path is 404, not 400.
  EXPECT_EQ(Get("/api/hover?gauge=gps&x=999&y=1").first, 400);
  EXPECT_EQ(Get("/api/map?lat=47&lon=-122").first, 400);  // no radius
  EXPECT_EQ(Get("/api/nothing").first, 404);
}

TEST_F(ServeApiTest, ClicksGoToTheModulesMouseTable) {
  // The row decides: a right click on PAGE calls nothing, on ACT it hands
  // the airport over; a left click on ACT engages steering.
  EXPECT_EQ(Post("/api/click", R"({"name": "PAGE", "button": "right"})").second["handled"], false);
  EXPECT_EQ(Post("/api/click", R"({"name": "ACT", "button": "right"})").second["handled"], true);
  // The same mouse table can be reached by gauge coordinates instead of a button name; without
  // "button" the click is a left one.
  EXPECT_EQ(Post("/api/click", R"({"gauge": "gps", "x": 60, "y": 110})").second["handled"], true);
  // Two frames let the module act on the clicks before the state is read. The last key event comes
  // from the steering that was just engaged.
  Post("/api/frames", R"({"frames": 2})");
  const json state = Settled();
  EXPECT_EQ(state["directTo"]["ident"], "KSEA");
  EXPECT_EQ(state["steering"], true);
  EXPECT_EQ(state["aircraft"]["headingHold"], true);
  ASSERT_FALSE(state["keyEvents"].empty());
  EXPECT_EQ(state["keyEvents"].back()["name"], "HEADING_BUG_SET");
}

TEST_F(ServeApiTest, HoverReadsTheTooltipAndCursorOfTheRowUnderTheMouse) {
  const json page = Get("/api/hover?gauge=gps&x=25&y=117").second;
  EXPECT_EQ(page["tooltip"], "Next Page");
  EXPECT_EQ(page["cursor"], "hand");
  const json up = Get("/api/hover?gauge=gps&x=225&y=92").second;
  EXPECT_EQ(up["tooltip"], "Char Up");
  EXPECT_EQ(up["cursor"], "uparrow");
  const json close = Get("/api/hover?gauge=gps&x=242&y=7").second;
  EXPECT_EQ(close["helpId"], 43911);
  // A point over no row reads cursor "none" rather than an error.
  EXPECT_EQ(Get("/api/hover?gauge=gps&x=125&y=40").second["cursor"], "none");
}

TEST_F(ServeApiTest, AHeldButtonRepeatsUntilReleased) {
  Post("/api/click", R"({"name": "RCL"})");  // the saved list, page 4
  Post("/api/frames", R"({"frames": 2})");
  ASSERT_TRUE(Settled()["screen"].contains("savedHeader"));
  // rfind(prefix, 0) == 0 is a prefix test: the selected slot is the savedSlot element drawn in
  // 00ffff. The lambda returns an empty name when none is.
  const auto selected = [&] {
    const json screen = Settled()["screen"];
    for (const auto& [name, element] : screen.items()) {
      if (name.rfind("savedSlot", 0) == 0 && element["color"] == "00ffff") return name;
    }
    return std::string();
  };
  EXPECT_EQ(selected(), "savedSlot0");
  Post("/api/press", R"({"name": ">"})");
  // Worked count: one step plus repeats at frames 9, 12 and 15 is four moves, taking savedSlot0 to
  // savedSlot4 as checked below.
  Post("/api/frames", R"({"frames": 15})");  // a step, then repeats at frames 9, 12 and 15
  Post("/api/release", "");
  const std::string held = selected();
  // Thirty more frames after the release must leave the selection where it was.
  Post("/api/frames", R"({"frames": 30})");
  EXPECT_EQ(selected(), held) << "no repeats after the release";
  EXPECT_EQ(held, "savedSlot4");
}

TEST_F(ServeApiTest, ControlsActAsTheBenchScriptsDo) {
  EXPECT_EQ(
      Post("/api/aircraft", R"({"lat": 47.5, "lon": -122.5, "heading": 90, "knots": 120})").first,
      200);
  EXPECT_EQ(Post("/api/wind", R"({"from": 270, "knots": 20})").first, 200);
  EXPECT_EQ(Post("/api/units", R"({"units": 1})").first, 200);
  const json called = Post("/api/seticao", R"({"icao": "KBFI"})").second;
  // seticao answers at once with the module's getIcao and the frame it ran in, which equals the
  // current frame, so the call does not advance the clock.
  EXPECT_EQ(called["getIcao"], "A      KBFI");
  EXPECT_EQ(called["frame"], Settled()["frame"]);
  Post("/api/frames", R"({"frames": 18})");
  const json state = Settled();
  // Heading 90 at 120 kt with 20 kt of wind from 270 is a straight tailwind: 120 + 20 = 140 kt
  // ground speed after 18 frames.
  EXPECT_NEAR(state["aircraft"]["groundSpeed"].get<double>(), 140.0, 0.5);
  EXPECT_EQ(state["units"], 1);
  EXPECT_EQ(state["facility"]["ident"], "KBFI");
  EXPECT_EQ(state["trailSerial"], 1);
  // A map query needs lat, lon and radius. Around this point within 5 the first airport listed is
  // KSEA, with its runways.
  const json map = Get("/api/map?lat=47.45&lon=-122.31&radius=5").second;
  ASSERT_FALSE(map["airports"].empty());
  EXPECT_EQ(map["airports"][0]["ident"], "KSEA");
  EXPECT_FALSE(map["airports"][0]["runways"].empty());
}

TEST_F(ServeApiTest, AnotherWorldLoadsTheModuleAnewKeepingTheSettingsFile) {
  Post("/api/click", R"({"name": "STO"})");  // the saved list; the second STO stores KSEA
  Post("/api/frames", R"({"frames": 3})");
  Post("/api/click", R"({"name": "STO"})");
  Post("/api/frames", R"({"frames": 3})");
  const std::string settings = Settled()["settings"];
  ASSERT_NE(settings.find("[Saved]"), std::string::npos) << settings;
  // The folder is sent through json so any character in the build path is escaped.
  const auto [status, body] = Post("/api/world", json{{"folder", SKELBOR_DATA_DIR}}.dump());
  EXPECT_EQ(status, 200) << body.dump();
  const json state = Settled();
  // Frame 0 shows the module was loaded anew. The settings text survives byte for byte, and the
  // last airport is still KSEA.
  EXPECT_EQ(state["frame"], 0);
  EXPECT_EQ(state["settings"], settings);
  EXPECT_EQ(state["getIcao"], "A      KSEA");
}

// Only the server's own page drives it: a page of another origin can send a
// "simple" request (text/plain, no preflight), and a rebound name reaches the
// server under another Host.
TEST_F(ServeApiTest, OnlyItsOwnPageIsAnswered) {
  const auto get = [&](const char* path, const std::string& host) {
    const httplib::Result result = client_->Get(path, {{"Host", host}});
    return result ? result->status : 0;
  };
  const std::string port = std::to_string(port_);
  // The Host header must name this server: its address, localhost or [::1] with the same port.
  // Another name, another port or an empty Host gets 403, for the page and the API alike.
  EXPECT_EQ(get("/", Host()), 200);
  EXPECT_EQ(get("/", "localhost:" + port), 200);
  EXPECT_EQ(get("/api/state", "[::1]:" + port), 200);
  EXPECT_EQ(get("/", "attacker.example:" + port), 403);
  EXPECT_EQ(get("/api/state", "attacker.example:" + port), 403);
  EXPECT_EQ(get("/api/state", "127.0.0.1:1"), 403);
  EXPECT_EQ(get("/api/state", ""), 403);

  struct Case {
    const char* type;
    const char* origin;
    int status;
  };
  // Without an Origin, only a JSON content type is accepted (a charset parameter is allowed). A
  // foreign origin, "null", or this address under https is refused even with JSON.
  const Case cases[] = {
      {"text/plain", nullptr, 403},
      {"application/x-www-form-urlencoded", nullptr, 403},
      {"", nullptr, 403},
      {"application/json", "http://attacker.example", 403},
      {"application/json", "null", 403},
      {"application/json", "https://127.0.0.1", 403},
      {"application/json; charset=utf-8", nullptr, 200},
  };
  for (const Case& c : cases) {
    httplib::Headers headers;
    if (c.origin != nullptr) headers.emplace("Origin", c.origin);
    EXPECT_EQ(Post("/api/rate", R"({"rate": 16})", headers, c.type).first, c.status)
        << c.type << " " << (c.origin ? c.origin : "");
    // After each refusal the rate must still be 0. The one accepted case sets it to 16 and is not
    // checked here.
    if (c.status == 403) {
      EXPECT_EQ(Get("/api/rate").second["rate"], 0) << c.type;
    }
  }
  // An Origin naming this server over http, by its address or by localhost, is accepted.
  EXPECT_EQ(Post("/api/rate", R"({"rate": 4})", {{"Origin", "http://" + Host()}}).first, 200);
  EXPECT_EQ(Post("/api/rate", R"({"rate": 1})", {{"Origin", "http://localhost:" + port}}).first,
            200);
  // The content type is fine, but the byte 0xFF cannot occur in UTF-8, so the body is refused with
  // 400.
  EXPECT_EQ(Post("/api/seticao", "{\"icao\": \"K\xFF\"}").first, 400);  // not UTF-8
}

// 30 pages with their event streams and 30 requests that never finish do
// not stop the server: a stream past its limit is refused at once.
TEST_F(ServeApiTest, StreamsAndHalfRequestsLeaveItAnswering) {
  std::vector<std::unique_ptr<RawConnection>> streams;
  std::vector<std::unique_ptr<RawConnection>> halves;
  // Each round opens an event stream and a request whose headers never end, because the blank line
  // is missing. Both stay open until the vectors go out of scope.
  for (int i = 0; i < 30; ++i) {
    streams.push_back(std::make_unique<RawConnection>(port_));
    ASSERT_TRUE(streams.back()->Send("GET /api/events HTTP/1.1\r\nHost: " + Host() + "\r\n\r\n"));
    halves.push_back(std::make_unique<RawConnection>(port_));
    ASSERT_TRUE(halves.back()->Send("GET /api/state HTTP/1.1\r\nHost: " + Host() + "\r\n"));
  }
  int refused = 0;
  for (auto& stream : streams) {
    const std::string answer = stream->Received();
    refused += answer.starts_with("HTTP/1.1 503") ? 1 : 0;
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200") || answer.starts_with("HTTP/1.1 503")) << answer;
  }
  // 30 streams with 14 refused means 16 were answered 200; a refused one gets 503 at once rather
  // than waiting.
  EXPECT_EQ(refused, 14);
  // A plain request must still be answered within a second while all 60 connections are held open.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Get("/api/state").first, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// A page is sent a new state when something it shows changed: with the
// aircraft standing still once a simulated second (the clock), flying every
// frame.
TEST_F(ServeApiTest, PagesAreSentAStateWhenWhatTheyShowChanged) {
  Post("/api/wind", R"({"from": 0, "knots": 0})");
  Post("/api/aircraft", R"({"knots": 0})");
  // With no wind and no airspeed, 3000 paused-clock frames bring the average ground speed down to
  // nothing before the runs are measured.
  Post("/api/frames", R"({"frames": 3000})");  // the average ground speed down to nothing
  struct Run {
    std::uint64_t frames;
    std::uint64_t publications;
  };
  // Records the frame and the latest publication serial, runs at rate 1 for two wall seconds,
  // pauses, and returns both differences.
  const auto run_a_while = [&] {
    const std::uint64_t frame = Settled()["frame"];
    const std::uint64_t serial = loop_->Latest()->serial;
    Post("/api/rate", R"({"rate": 1})");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Post("/api/rate", R"({"rate": 0})");
    return Run{Settled()["frame"].get<std::uint64_t>() - frame, loop_->Latest()->serial - serial};
  };
  const Run still = run_a_while();
  ASSERT_GT(still.frames, 9u);
  // Worked bound: 40 still frames allow at most 40 / 18 + 2 = 4 publications in integer division.
  // Flying, every frame must publish at least once.
  EXPECT_LE(still.publications, still.frames / 18 + 2) << still.frames << " frames";
  Post("/api/aircraft", R"({"knots": 150})");
  const Run flying = run_a_while();
  EXPECT_GE(flying.publications, flying.frames) << flying.frames << " frames";
}

TEST_F(ServeApiTest, AFailedReloadKeepsTheSessionRunning) {
  Scratch scratch;
  // Both files exist but hold no parsable data, so the reload fails on their content, not on their
  // absence.
  WriteFile(scratch.folder / "apt.dat", "not navigation data\n");
  WriteFile(scratch.folder / "nav.dat", "not navigation data\n");
  Post("/api/frames", R"({"frames": 5})");
  const auto [status, body] = Post("/api/world", json{{"folder", scratch.folder}}.dump());
  EXPECT_EQ(status, 400) << body.dump();
  EXPECT_NE(body.value("error", "").find("navigation data"), std::string::npos) << body.dump();
  EXPECT_EQ(Post("/api/frames", R"({"frames": 2})").first, 200);
  // 5 frames before the failed reload plus 2 after make 7, so the old session went on
  // uninterrupted.
  EXPECT_EQ(Settled()["frame"], 7);
}

// The module the session runs is gone from its folder: a reload cannot load
// it again, and the session it had goes on.
class ServeVanishedModuleTest : public ServeApiTest {
 protected:
  // The module and every .bmp beside it are copied into the test's own folder, so the test can
  // delete the module without touching the build's copy. module_ is constructed before SetUp calls
  // this.
  serve::SessionOptions Options() override {
    const fs::path original(SKELBOR_MODULE_FILE);
    for (const auto& entry : fs::directory_iterator(original.parent_path())) {
      if (entry.path().extension() == ".bmp")
        fs::copy_file(entry.path(), module_.folder / entry.path().filename());
    }
    fs::copy_file(original, module_.folder / original.filename());
    serve::SessionOptions options = ServeApiTest::Options();
    options.moduleFile = module_.folder / original.filename();
    return options;
  }
  Scratch module_;
};

TEST_F(ServeVanishedModuleTest, AReloadWithoutItsModuleKeepsTheSession) {
  Post("/api/frames", R"({"frames": 3})");
  fs::remove(module_.folder / fs::path(SKELBOR_MODULE_FILE).filename());
  const auto [status, body] = Post("/api/world", json{{"folder", SKELBOR_DATA_DIR}}.dump());
  // A module that cannot be loaded answers 500, not 400. The session keeps counting, 3 + 2 = 5
  // frames, and keeps its airport.
  EXPECT_EQ(status, 500) << body.dump();
  EXPECT_NE(body.value("error", "").find("cannot load the module"), std::string::npos)
      << body.dump();
  EXPECT_EQ(Post("/api/frames", R"({"frames": 2})").first, 200);
  const json state = Settled();
  EXPECT_EQ(state["frame"], 5);
  EXPECT_EQ(state["getIcao"], "A      KSEA");
}

// `serve --date`: the aircraft carries the model's variation of that day
// where it flies, also over a world loaded anew.
class ServeDatedTest : public ServeApiTest {
 protected:
  serve::SessionOptions Options() override {
    serve::SessionOptions options = ServeApiTest::Options();
    options.date = sim::magnetic::ParseDate("2029-12-31");
    return options;
  }
};

TEST_F(ServeDatedTest, TheVariationIsTheModelsOnThatDay) {
  // The decimal year of the chosen date, the same value the model is asked with below.
  const double year = sim::magnetic::DecimalYear(*sim::magnetic::ParseDate("2029-12-31"));
  // Runs 18 frames, then compares the aircraft's magVar with the model at the aircraft's own
  // place. The second check needs more than 0.2 degrees between this date and 2025, so a session
  // that ignored the date would fail.
  const auto expect_model_of_the_day = [&] {
    Post("/api/frames", R"({"frames": 18})");
    const json aircraft = Settled()["aircraft"];
    const double model = sim::magnetic::WorldMagneticModel::Bundled().Variation(
        aircraft["lat"], aircraft["lon"], year);
    EXPECT_NEAR(aircraft["magVar"].get<double>(), model, 0.01) << aircraft.dump();
    // Not today's: the field moves some 0.1 degree a year here.
    EXPECT_GT(std::abs(model - sim::magnetic::WorldMagneticModel::Bundled().Variation(
                                   aircraft["lat"], aircraft["lon"], 2025.0)),
              0.2);
  };
  expect_model_of_the_day();
  // After a reload the dated variation must still hold; the date belongs to the session, not to
  // the loaded world.
  ASSERT_EQ(Post("/api/world", json{{"folder", SKELBOR_DATA_DIR}}.dump()).first, 200);
  expect_model_of_the_day();
}

// A request that gives up waiting leaves its queued work nothing of its own
// to read (the sanitized build reports any read of it).
class ServeImpatientTest : public ServeApiTest {
 protected:
  std::chrono::milliseconds AnswerWithin() override { return std::chrono::milliseconds(300); }
};

TEST_F(ServeImpatientTest, ARequestThatTimesOutLeavesItsWorkNothingToRead) {
  // The busy call occupies the loop thread for 1500 ms. Its own wait is cut off at 300 ms, and the
  // resulting NotAnswering is swallowed so the thread ends quietly.
  std::thread busy([this] {
    try {
      loop_->Call([](serve::LiveSession&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      });
    } catch (const serve::NotAnswering&) {
    }
  });
  // The 100 ms head start queues the busy work first, so the seticao request waits behind it and
  // gives up.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::string icao = "A      KBFI" + std::string(40, ' ');  // on the heap
  const auto [status, body] = Post("/api/seticao", json{{"icao", icao}}.dump());
  // 503 means the request stopped waiting. Its queued work still runs once the busy call ends,
  // after the request's own data is gone.
  EXPECT_EQ(status, 503) << body.dump();
  busy.join();
  // Waits past the busy call so the abandoned seticao work has run before checking that the server
  // still answers.
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  EXPECT_EQ(Get("/api/state").first, 200);
}

// Idents and names of any byte reach the page as UTF-8.
TEST_F(ServeApiTest, TextsOfEveryByteAreAnsweredAsUtf8) {
  Scratch scratch;
  // None of the name and ident bytes are UTF-8. The expected texts below show them read as
  // Windows-1252: 0xC9 as É, 0xE9 as é, 0x80 as €.
  WriteFile(scratch.folder / "apt.dat",
            "I\n1000 Version\n\n1 20 1 0 K\xC9X Caf\xE9 \x80 Field\n"
            "100 30.48 1 0 0.00 0 2 1 13L 47.53799292 -122.30746100 73.15 0.00 2 0 0 1 "
            "31R 47.52916792 -122.30000000 110.95 0.00 2 0 0 1\n99\n");
  // The literal is split after \xC9 because a hex escape would otherwise swallow the following B,
  // which is a hex digit.
  WriteFile(scratch.folder / "nav.dat",
            "I\n810 Version\n\n2 47.5 -122.3 0 344 50 0.0 \xC9"
            "B CAF\xC9 NDB\n99\n");
  ASSERT_EQ(Post("/api/world", json{{"folder", scratch.folder}}.dump()).first, 200);
  // The UTF-8 form of the ident finds the airport whose file spelled it with byte 0xC9.
  EXPECT_EQ(Post("/api/seticao", json{{"icao", "K\u00c9X"}}.dump()).second["getIcao"],
            "A      K\u00c9X");
  Post("/api/click", R"({"name": "ACT", "button": "right"})");
  Post("/api/frames", R"({"frames": 2})");
  const json state = Settled();
  EXPECT_EQ(state["facility"]["ident"], "K\u00c9X");
  EXPECT_EQ(state["facility"]["name"], "Caf\u00e9 \u20ac Field");
  EXPECT_EQ(state["directTo"]["ident"], "K\u00c9X");
  EXPECT_EQ(state["screen"]["airportName"]["text"], " Caf\u00e9 \u20ac Field");
  const json map = Get("/api/map?lat=47.5&lon=-122.3&radius=10").second;
  ASSERT_EQ(map["airports"].size(), 1u) << map.dump();
  EXPECT_EQ(map["airports"][0]["ident"], "K\u00c9X");
  ASSERT_EQ(map["navaids"].size(), 1u) << map.dump();
  EXPECT_EQ(map["navaids"][0]["ident"],
            "\u00c9"
            "B");
}

// The session works on the user's own settings file: after STO, ACT and a
// reload, only the lines of keys the module wrote differ, and the mode stays.
class ServeUserSettingsTest : public ServeApiTest {
 protected:
  // Points the session at the test's own settings file. SetUp does nothing so each case writes
  // file_ before calling Start itself.
  serve::SessionOptions Options() override {
    serve::SessionOptions options = ServeApiTest::Options();
    options.settingsFile = file_;
    return options;
  }
  void SetUp() override {}
  fs::path file_;
};

// The file without the lines of the keys the module writes.
std::vector<std::string> LinesBut(const std::string& text) {
  // Keys are two digits or LastICAO. A line's text is matched without its \r\n because ".*" does
  // not cross a line terminator.
  static const std::regex kWritten(R"(^\s*(\d\d|LastICAO)\s*=.*)");
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // The length end + 1 - at keeps the newline with its line, so line endings take part in the
    // comparison; npos takes the rest of an unterminated last line.
    const std::string line = text.substr(at, end == std::string::npos ? end : end + 1 - at);
    // Example: "00=KPAE\r\n" is dropped, while "[ Saved ]\r\n", "no equals sign\r\n" and blank
    // lines are kept.
    if (!std::regex_match(line.substr(0, line.find_first_of("\r\n")), kWritten))
      lines.push_back(line);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST_F(ServeUserSettingsTest, OnlyTheKeysTheModuleWritesChange) {
  Scratch scratch;
  // The handmade file has CRLF endings, comments, a section name with spaces, a line without "="
  // and a default of KBFI, hence the K(SEA|BFI) patterns below.
  const std::string handmade =
      "; my own settings\r\n\r\n[Default]\r\nDefaultICAO = KBFI\r\n; keep me\r\n"
      "[ Saved ]\r\n00=KPAE\r\n\r\n[Mine]\r\nmy key = my value\r\nno equals sign\r\n";
  for (const std::string& original : {ReadFile(SKELBOR_KIT_DIR "/skelbor.ini"), handmade}) {
    SCOPED_TRACE(original.substr(0, 40));
    file_ = scratch.folder / "skelbor.ini";
    WriteFile(file_, original);
    // The mode is set to 0640 so the check below shows the rewritten file keeps it.
    ASSERT_EQ(chmod(file_.c_str(), 0640), 0);
    Start(Options());
    // STO opens the saved list, > selects the next slot, STO stores the
    // airport there; ACT steers and keeps it as the last airport.
    for (const char* button : {"STO", ">", "STO", "ACT"}) {
      Post("/api/click", json{{"name", button}}.dump());
      Post("/api/frames", R"({"frames": 3})");
    }
    ASSERT_EQ(Post("/api/world", json{{"folder", SKELBOR_DATA_DIR}}.dump()).first, 200);
    const std::string after = ReadFile(file_);
    EXPECT_EQ(Settled()["settings"], after);
    // The loop is stopped before the file is inspected, so nothing writes to it while the checks
    // run.
    TearDown();

    EXPECT_EQ(LinesBut(after), LinesBut(original)) << after;
    EXPECT_NE(after, original);
    EXPECT_TRUE(std::regex_search(after, std::regex("LastICAO=K(SEA|BFI)\r?\n"))) << after;
    EXPECT_TRUE(std::regex_search(after, std::regex("\n01=K(SEA|BFI)\r?\n"))) << after;
    struct stat status;
    ASSERT_EQ(stat(file_.c_str(), &status), 0);
    // Mode kept, still a regular file rather than a link, and nothing else left in the folder, so
    // no temporary file remains beside it.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.folder), fs::directory_iterator()), 1);
  }
}

TEST(ServeSettingsFile, AFolderOrAMissingFileIsNoSettingsFile) {
  Scratch scratch;
  serve::SessionOptions options;
  options.moduleFile = SKELBOR_MODULE_FILE;
  options.world = bench::WorldFiles::InFolder(SKELBOR_DATA_DIR);
  for (const fs::path& file : {scratch.folder, scratch.folder / "missing.ini"}) {
    options.settingsFile = file;
    // Both a folder and a missing path make the SimLoop constructor throw RequestError before it
    // runs.
    EXPECT_THROW(serve::SimLoop loop(options), serve::RequestError) << file;
  }
  // A missing settings file is not created, and no ".partial" file appears next to the folder that
  // was passed as a settings file.
  EXPECT_FALSE(fs::exists(scratch.folder / "missing.ini"));
  EXPECT_FALSE(fs::exists(scratch.folder.string() + ".partial"));
}

}  // namespace
