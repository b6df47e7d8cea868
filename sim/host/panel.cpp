/*
 * Runs one loaded module as a panel. The constructor loads or takes the library, finds its
 * exported Linkage and ImportTable, and points the import table's PANELS entry at a service table
 * laid out like the real host's. It then makes itself the one current panel and calls the module's
 * init. Module calls through that table land in free functions that find the panel through the
 * static current pointer and, for element services, the owning gauge through GaugeOf. Each frame
 * advances sim time and the aircraft, then runs all gauges' repeat steps, then all update steps,
 * then draws for open windows.
 */
#include "sim/host/panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "sim/host/heap_counter.h"
#include "sim/host/host_abi.h"
#include "sim/host/trap.h"
#include "sim/keys/key_events.h"

namespace sim {
namespace {

// The one panel the PANELS services answer for: set by the constructor just before the module's
// init and cleared by the destructor after its deinit.
Panel* current = nullptr;

// The PANELS table: each service finds the current panel and the gauge that
// owns the element it is given.
void FSAPI ElementListQuery(ELEMENT_HEADER*) {}
void FSAPI ElementListInstall(ELEMENT_HEADER* element, PVOID) {
  HostService service;
  // An element no gauge can be found for is ignored rather than trapped.
  if (Gauge* gauge = Panel::Current().GaugeOf(element)) gauge->InstallElements(element);
}
// Like query, generate, plot and kill, initialize accepts its element and does nothing.
void FSAPI ElementListInitialize(ELEMENT_HEADER*) {}
void FSAPI ElementListUpdate(ELEMENT_HEADER* element) {
  HostService service;
  if (Gauge* gauge = Panel::Current().GaugeOf(element)) gauge->UpdateElements(element);
}
void FSAPI ElementListGenerate(ELEMENT_HEADER*, UINT32) {}
void FSAPI ElementListPlot(ELEMENT_HEADER*) {}
void FSAPI ElementListKill(ELEMENT_HEADER*) {}
void FSAPI ElementListErase(ELEMENT_HEADER*) { Trap("PANELS word 30 (element_list_erase)"); }
void FSAPI LookupVarService(MODULE_VAR* variable) {
  HostService service;
  Panel::Current().LookupVar(variable);
}
void FSAPI ElementUseColor(ELEMENT_HEADER* element, BOOL override, COLORREF color) {
  HostService service;
  // The color applies only with override set; otherwise the call does nothing.
  if (Gauge* gauge = Panel::Current().GaugeOf(element); gauge != nullptr && override) {
    gauge->UseColor(element, color);
  }
}
PVOID FSAPI RegisteredCallback(const char* name) {
  HostService service;
  // Both callback services share Panel::RegisteredCallback; the flag picks the aircraft object
  // over the panel object.
  return Panel::Current().RegisteredCallback(name, false);
}
PVOID FSAPI AircraftCallback(const char* name) {
  HostService service;
  return Panel::Current().RegisteredCallback(name, true);
}
void FSAPI SendKeyEventService(UINT32 id, UINT32 value) {
  HostService service;
  Panel::Current().SendKeyEvent(id, value);
}

// Every slot of the table the module must not use: a call through it ends
// the run naming the slot's word. The argument count is unknown, so the trap
// never returns into a stack it might have unbalanced.
template <int Word>
void FSAPI TrapWord() {
  // Each word gets its own instantiation, so its address is distinct and the message names that
  // word.
  Trap("PANELS word " + std::to_string(Word));
}

using Code = void (*)();

template <typename Function>
Code AsCode(Function function) {
  // The table stores raw bytes, so every service is cast to one pointer type just to be copied in.
  return reinterpret_cast<Code>(function);
}

// The service table as the real host lays it out, slot by slot at the offsets
// of its binary-interface facts.
class PanelServiceTable {
 public:
  PanelServiceTable() {
    const std::uint32_t module_id = IMPORT_TABLE_PANELS_ID;
    // Offset 0 holds the PANELS id as 32 bits; the record's init and deinit pointers trap as words
    // 1 and 2.
    std::memcpy(bytes_.data(), &module_id, sizeof module_id);
    Put(host_abi::kPanelsModuleInitOffset, AsCode(TrapWord<1>));
    Put(host_abi::kPanelsModuleDeinitOffset, AsCode(TrapWord<2>));
    // Every service word from 6 to kPanelsLastWord gets its trap first, 80 words (6 to 85) on
    // 32-bit Windows; the services below then overwrite only their own words, so this order
    // matters.
    FillTraps(std::make_integer_sequence<int, host_abi::kPanelsLastWord + 1 -
                                                  host_abi::kPanelsFirstServiceWord>());
    Service(host_abi::kElementListQuery, ElementListQuery);
    Service(host_abi::kElementListInstall, ElementListInstall);
    Service(host_abi::kElementListInitialize, ElementListInitialize);
    Service(host_abi::kElementListUpdate, ElementListUpdate);
    Service(host_abi::kElementListGenerate, ElementListGenerate);
    Service(host_abi::kElementListPlot, ElementListPlot);
    Service(host_abi::kElementListErase, ElementListErase);
    Service(host_abi::kElementListKill, ElementListKill);
    Service(host_abi::kLookupVar, LookupVarService);
    Service(host_abi::kElementUseColor, ElementUseColor);
    Service(host_abi::kPanelGetRegisteredCCallback, RegisteredCallback);
    Service(host_abi::kPanelGetAircraftCCallback, AircraftCallback);
    Service(host_abi::kSendKeyEvent, SendKeyEventService);
  }

  void* Address() { return bytes_.data(); }

 private:
  void Put(std::size_t offset, Code code) {
    // A code pointer must fill exactly one slot of the host's width, or the offsets would overlap.
    static_assert(sizeof(Code) == host_abi::kPointerSize);
    std::memcpy(bytes_.data() + offset, &code, sizeof code);
  }
  template <typename Function>
  void Service(int word, Function function) {
    Put(host_abi::PanelsServiceOffset(word), AsCode(function));
  }
  template <int... Slots>
  void FillTraps(std::integer_sequence<int, Slots...>) {
    (Service(host_abi::kPanelsFirstServiceWord + Slots,
             TrapWord<host_abi::kPanelsFirstServiceWord + Slots>),
     ...);
  }

  // Zeroed, so record fields other than the id and the two routines stay 0.
  alignas(8) std::array<unsigned char, host_abi::kPanelsSize> bytes_{};
};

// One table serves every panel; each constructor points the module's import at it.
PanelServiceTable panelServices;

#ifndef _WIN32
// Natively the table is the substitute simulator's own: laid out as sdk/
// declares it for a naturally aligned build.
static_assert(host_abi::kPanelsSize == sizeof(PANELS));
// Natively the host_abi numbers must match the sdk/ structs, so a drift between them fails the
// build.
static_assert(host_abi::kModuleVarValueOffset == offsetof(MODULE_VAR, var_value));
static_assert(host_abi::kPanelsModuleInitOffset == offsetof(PANELS, ModuleInit));
static_assert(host_abi::PanelsServiceOffset(host_abi::kElementListQuery) ==
              offsetof(PANELS, element_list_query));
static_assert(host_abi::PanelsServiceOffset(host_abi::kSendKeyEvent) ==
              offsetof(PANELS, send_key_event));
#endif

}  // namespace

Panel& Panel::Current() {
  // A service called while no panel exists throws logic_error here.
  if (current == nullptr) throw std::logic_error("no panel is current");
  return *current;
}

Panel::Panel(const PanelOptions& options) : Panel(options, nullptr) {}

Panel::Panel(const PanelOptions& options, std::unique_ptr<ModuleLibrary> library)
    : library_(std::move(library)),
      simTime_(options.startTime),
      frameSeconds_(options.frameSeconds) {
  // Checked first, so a second panel fails before it loads anything.
  if (current != nullptr) throw std::logic_error("one panel at a time");
  if (options.gps != nullptr) {
    // Without a GpsModule there is no bridge, and the fs9gps request answers null.
    gpsBridge_ = std::make_unique<GpsBridge>(*options.gps, options.gpsTextAnswers);
  }
  // The main and GPS windows start open; CreateGauge adds any other window as open when first
  // used.
  windows_[kMainWindow] = true;
  windows_[kGpsWindow] = true;
  // A library passed in is used as is; otherwise the module file is copied and loaded from the
  // options.
  if (!library_) {
    library_ =
        std::make_unique<ModuleLibrary>(options.moduleFile, options.settings, options.settingsFile);
  }
  linkage_ = static_cast<GAUGESLINKAGE*>(library_->Symbol("Linkage"));
  importTable_ = static_cast<IMPORTTABLE*>(library_->Symbol("ImportTable"));
  // GetICAO and SetICAO are optional exports, checked only when called.
  GetIcao = reinterpret_cast<const char*(FSAPI*)()>(library_->Symbol("GetICAO"));
  SetIcao = reinterpret_cast<void(FSAPI*)(const char*)>(library_->Symbol("SetICAO"));
  if (linkage_ == nullptr || importTable_ == nullptr) {
    throw std::runtime_error("module file exports no Linkage or ImportTable");
  }
  // The import entry is pointed at the service table only when it names PANELS; otherwise the
  // module keeps whatever it had.
  if (importTable_->PANELSentry.fnID == IMPORT_TABLE_PANELS_ID) {
    importTable_->PANELSentry.fnptr = panelServices.Address();
  }
  // Set before ModuleInit so services called during init find this panel.
  current = this;
  if (linkage_->ModuleInit != nullptr) {
    ModuleCall call;
    linkage_->ModuleInit();
  }
}

Panel::~Panel() {
  // Deinit runs while this panel is still current, so its service calls still resolve.
  if (linkage_ != nullptr && linkage_->ModuleDeinit != nullptr) {
    ModuleCall call;
    linkage_->ModuleDeinit();
  }
  gauges_.clear();
  current = nullptr;
}

std::string Panel::CallGetIcao() {
  if (GetIcao == nullptr) throw std::runtime_error("module exports no GetICAO");
  const char* text = nullptr;
  {
    ModuleCall call;
    text = GetIcao();
  }
  if (text == nullptr) throw std::runtime_error("GetICAO returned a null pointer");
  return text;
}

void Panel::CallSetIcao(const char* ident) {
  if (SetIcao == nullptr) throw std::runtime_error("module exports no SetICAO");
  ModuleCall call;
  SetIcao(ident);
}

Gauge& Panel::CreateGauge(const std::string& name, const std::string& parameters,
                          std::int32_t window) {
  GAUGEHDR* header = nullptr;
  // The list ends at its first null entry; there is no break on a match, so with two gauges of the
  // same name the later entry wins.
  for (GAUGEHDR* entry : linkage_->gauge_header_ptr) {
    if (entry == nullptr) break;
    if (name == entry->gauge_name) header = entry;
  }
  if (header == nullptr) throw std::runtime_error("module has no gauge named " + name);
  if (!windows_.contains(window)) windows_[window] = true;
  gauges_.push_back(std::make_unique<Gauge>(*this, header, parameters, window));
  Gauge& gauge = *gauges_.back();
  // Create runs before ConnectToWindow, and connecting happens only for an open window; a closed
  // window's gauges connect when SetWindowOpen opens it.
  gauge.Create();
  if (WindowOpen(window)) gauge.ConnectToWindow();
  return gauge;
}

Gauge* Panel::FindGauge(const std::string& name) {
  for (auto& gauge : gauges_) {
    if (gauge->Name() == name) return gauge.get();
  }
  return nullptr;
}

Gauge* Panel::GaugeOf(ELEMENT_HEADER* element) {
  if (const auto owner = owners_.find(element); owner != owners_.end()) return owner->second;
  // Not installed yet: the gauge whose header lists it, newest first.
  for (auto it = gauges_.rbegin(); it != gauges_.rend(); ++it) {
    // Only an element list's first element matches, and the newest gauge wins when several share a
    // header.
    if ((*it)->Header()->elements_list != nullptr && (*it)->Header()->elements_list[0] == element) {
      return it->get();
    }
  }
  return nullptr;
}

void Panel::ReleaseOwner(const ELEMENT_HEADER* element, const Gauge* gauge) {
  // The entry goes only if the given gauge still owns it, so releasing never drops another gauge's
  // claim.
  if (const auto owner = owners_.find(element); owner != owners_.end() && owner->second == gauge) {
    owners_.erase(owner);
  }
}

void Panel::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void Panel::RunSeconds(double seconds) {
  // Seconds round to the nearest whole frame count: at 0.05 s a frame, 1.0 s runs 20 frames and
  // 0.02 s runs lround(0.4) = 0.
  RunFrames(static_cast<int>(std::lround(seconds / frameSeconds_)));
}

void Panel::Frame() {
  // Time and aircraft advance before any gauge runs, so every gauge in a frame sees the same new
  // state.
  simTime_ += frameSeconds_;
  aircraft_.Advance(frameSeconds_);
  for (auto& gauge : gauges_) gauge->RepeatFrame();
  for (auto& gauge : gauges_) gauge->UpdateFrame();
  for (auto& gauge : gauges_) {
    // Gauges in closed windows still repeat and update but do not draw.
    if (WindowOpen(gauge->Window())) gauge->DrawFrame();
  }
}

bool Panel::WindowOpen(std::int32_t window) const {
  const auto it = windows_.find(window);
  return it != windows_.end() && it->second;
}

void Panel::SetWindowOpen(std::int32_t window, bool open) {
  const bool was_open = WindowOpen(window);
  windows_[window] = open;
  // Only a closed-to-open change reconnects the window's gauges; closing leaves them as they are.
  if (open && !was_open) {
    for (auto& gauge : gauges_) {
      if (gauge->Window() == window) gauge->ConnectToWindow();
    }
  }
}

std::vector<std::int32_t> Panel::LookedUpVariables() const {
  std::vector<std::int32_t> ids;
  ids.reserve(lookedUpCount_);
  // lookedUp_ is a ring buffer: for a capacity of 8, say, after 10 lookups next is 2 and count is
  // 8, so the oldest kept id sits at (2 + 8 - 8) % 8 = 2.
  const std::size_t first =
      (lookedUpNext_ + kLookedUpCapacity - lookedUpCount_) % kLookedUpCapacity;
  for (std::size_t i = 0; i < lookedUpCount_; ++i) {
    ids.push_back(lookedUp_[(first + i) % kLookedUpCapacity]);
  }
  return ids;
}

void Panel::LookupVar(MODULE_VAR* variable) {
  lookedUp_[lookedUpNext_] = variable->id;
  lookedUpNext_ = (lookedUpNext_ + 1) % kLookedUpCapacity;
  lookedUpCount_ = std::min(lookedUpCount_ + 1, kLookedUpCapacity);
  // An id without a value reads as 0.0.
  const double value = SimVariableValue(aircraft_, variable->id, simTime_).value_or(0.0);
  // Written at the host's offset rather than through the struct field, so the 32- and 64-bit
  // Windows layouts are honored.
  std::memcpy(reinterpret_cast<unsigned char*>(variable) + host_abi::kModuleVarValueOffset, &value,
              sizeof value);
}

void Panel::SendKeyEvent(std::uint32_t id, std::uint32_t value) {
  // Every event is logged, handled or not.
  keyEvents_.push_back({id, value});
  switch (id) {
    case kKeyPanelIdToggle:
      // The main window cannot be toggled; any other panel id flips between open and closed.
      if (static_cast<std::int32_t>(value) != kMainWindow) {
        SetWindowOpen(static_cast<std::int32_t>(value),
                      !WindowOpen(static_cast<std::int32_t>(value)));
      }
      break;
    case kKeyAutopilotOn:
      aircraft_.autopilotMaster = true;
      break;
    case kKeyHeadingHoldToggle:
      aircraft_.headingHold = !aircraft_.headingHold;
      break;
    case kKeyHeadingHoldOn:
      aircraft_.headingHold = true;
      break;
    case kKeyHeadingHoldOff:
      aircraft_.headingHold = false;
      break;
    case kKeyHeadingBugSet:
      aircraft_.selectedHeading = static_cast<double>(value);
      break;
    default:
      break;
  }
}

void* Panel::RegisteredCallback(const char* name, bool aircraft) {
  // Only the name fs9gps, with a bridge present, yields an object; any other name, or null, gets
  // null.
  if (gpsBridge_ == nullptr || name == nullptr || std::strcmp(name, "fs9gps") != 0) return nullptr;
  return aircraft ? gpsBridge_->AircraftCallback() : gpsBridge_->PanelCallback();
}

}  // namespace sim
