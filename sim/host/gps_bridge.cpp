/*
 * Serves the module's fs9gps callback objects from a GpsModule. Each of the three objects, panel,
 * aircraft and gauge, is a pointer to a method table followed by a pointer back to its GpsBridge.
 * The tables are built once at static initialization, with working entry points at the host_abi
 * slots the module uses and named traps elsewhere. The host hands out the panel and aircraft
 * objects; the module gets property ids by name from the panel object and the gauge object from
 * the aircraft object, then reads and writes properties by id through the gauge object, which the
 * bridge maps back to names for the GpsModule.
 */
#include "sim/host/gps_bridge.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "sim/host/heap_counter.h"
#include "sim/host/host_abi.h"
#include "sim/host/trap.h"

#ifdef _WIN32
// Windows tables carry no type word, so there is nothing to store.
#define SIM_INTERFACE_TYPE(name) nullptr
#else
#include <typeinfo>

#include "sdk/gps_callbacks.h"
// Natively the interfaces' types come from the module's own declarations.
#define SIM_INTERFACE_TYPE(name) &typeid(name)
#endif

namespace sim {
namespace {

// The host's compiler calls methods with the object as a hidden first
// argument: in ECX on 32-bit Windows (callee pops), as the first argument
// elsewhere.
#if defined(_WIN32) && !defined(_WIN64)
#define SIM_METHOD __attribute__((thiscall))
#else
#define SIM_METHOD
#endif

using Object = GpsBridge::Object;

// One interface's method table. Natively the objects are the platform's own
// C++ objects: an Itanium table holds the offset to the object's top and its
// type before slot 0, which the undefined-behaviour sanitizer reads at every
// method call. The Windows hosts' tables are read from slot 0 only.
#ifdef _WIN32
constexpr int kTypePrefix = 0;
using InterfaceType = std::nullptr_t;
#else
// Natively word 0 is the offset to top and word 1 the type_info, so slot 0 is word 2.
constexpr int kTypePrefix = 2;
using InterfaceType = const std::type_info*;
#endif

template <int Count>
class MethodTable {
 public:
  explicit MethodTable([[maybe_unused]] InterfaceType type) {
#ifndef _WIN32
    // Word 0 stays zero from the value-initialized array: each object is its own complete object.
    words_[1] = reinterpret_cast<std::uintptr_t>(type);
#endif
  }
  template <typename Function>
  void Set(int slot, Function function) {
    words_[kTypePrefix + slot] = reinterpret_cast<std::uintptr_t>(function);
  }
  // Every slot has its method, or the host could not hand the object out.
  const std::uintptr_t* Slots() const {
    // Every bridge asks for its slots when constructed, so an unfilled slot fails there, before
    // any object reaches the module.
    for (int slot = 0; slot < Count; ++slot) {
      if (words_[kTypePrefix + slot] == 0) {
        throw std::logic_error("a GPS callback slot without a method");
      }
    }
    // Objects point past the prefix, at slot 0, as an Itanium vtable pointer does.
    return words_.data() + kTypePrefix;
  }

 private:
  std::array<std::uintptr_t, kTypePrefix + Count> words_{};
};

// A method the module must not call ends the run naming it.
constexpr const char* kTrapNames[] = {
    "IPanelCCallback::AddRef",
    "IPanelCCallback::Release",
    "IPanelCCallback::QueryInterface",
    "IPanelCCallback::GetVersion",
    "IPanelCCallback::CreateAircraftCCallback",
    "IPanelCCallback::ConvertPropertyToString",
    "IPanelCCallback::GetPropertyUnits",
    "IAircraftCCallback::AddRef",
    "IAircraftCCallback::Release",
    "IAircraftCCallback::QueryInterface",
    "IAircraftCCallback::Update",
    "IGaugeCCallback::AddRef",
    "IGaugeCCallback::Release",
    "IGaugeCCallback::QueryInterface",
    "IGaugeCCallback::Update",
    "IGaugeCCallback::CreateGaugeCDrawable",
    "IGaugeCCallback::SetPropertyValue (UTF-16)",
};

template <int Name>
void SIM_METHOD TrapMethod(Object*) {
  // Name indexes kTrapNames; each index is its own instantiation, so every trap has a distinct
  // address and message.
  Trap(kTrapNames[Name]);
}

bool SIM_METHOD ConvertStringToProperty(Object* self, const char* keyword,
                                        std::int32_t* property_id) {
  HostService service;
  return self->bridge->PropertyId(keyword, property_id);
}

void* SIM_METHOD CreateGaugeCCallback(Object* self) { return self->bridge->GaugeObject(); }

bool SIM_METHOD GetText(Object* self, std::int32_t property_id, const char** value) {
  HostService service;
  return self->bridge->ReadText(property_id, value);
}

[[maybe_unused]] bool SIM_METHOD GetWideText(Object* self, std::int32_t property_id,
                                             const char16_t** value) {
  HostService service;
  return self->bridge->ReadWideText(property_id, value);
}

bool SIM_METHOD GetNumber(Object* self, std::int32_t property_id, double* value) {
  HostService service;
  return self->bridge->ReadNumber(property_id, value);
}

bool SIM_METHOD SetText(Object* self, std::int32_t property_id, const char* value) {
  HostService service;
  return self->bridge->WriteText(property_id, value);
}

bool SIM_METHOD SetNumber(Object* self, std::int32_t property_id, double value) {
  HostService service;
  return self->bridge->WriteNumber(property_id, value);
}

MethodTable<host_abi::panel_slot::kCount> MakePanelSlots() {
  namespace slot = host_abi::panel_slot;
  MethodTable<slot::kCount> table(SIM_INTERFACE_TYPE(IPanelCCallback));
  // Trap indices follow the order of kTrapNames: TrapMethod<3> names IPanelCCallback::GetVersion.
  table.Set(slot::kAddRef, TrapMethod<0>);
  table.Set(slot::kRelease, TrapMethod<1>);
  table.Set(slot::kQueryInterface, TrapMethod<2>);
  table.Set(slot::kGetVersion, TrapMethod<3>);
  table.Set(slot::kCreateAircraftCCallback, TrapMethod<4>);
  table.Set(slot::kConvertStringToProperty, ConvertStringToProperty);
  table.Set(slot::kConvertPropertyToString, TrapMethod<5>);
  table.Set(slot::kGetPropertyUnits, TrapMethod<6>);
  return table;
}

MethodTable<host_abi::aircraft_slot::kCount> MakeAircraftSlots() {
  namespace slot = host_abi::aircraft_slot;
  MethodTable<slot::kCount> table(SIM_INTERFACE_TYPE(IAircraftCCallback));
  table.Set(slot::kAddRef, TrapMethod<7>);
  table.Set(slot::kRelease, TrapMethod<8>);
  table.Set(slot::kQueryInterface, TrapMethod<9>);
  table.Set(slot::kCreateGaugeCCallback, CreateGaugeCCallback);
  table.Set(slot::kUpdate, TrapMethod<10>);
  return table;
}

MethodTable<host_abi::gauge_slot::kCount> MakeGaugeSlots() {
  namespace slot = host_abi::gauge_slot;
  MethodTable<slot::kCount> table(SIM_INTERFACE_TYPE(IGaugeCCallback));
  table.Set(slot::kAddRef, TrapMethod<11>);
  table.Set(slot::kRelease, TrapMethod<12>);
  table.Set(slot::kQueryInterface, TrapMethod<13>);
  table.Set(slot::kUpdate, TrapMethod<14>);
#if SIM_GPS_WIDE_TEXT
  // Only the gauge table differs between hosts: the UTF-16 slots shift the later methods up by one
  // or two slots, and the UTF-16 setter traps.
  table.Set(slot::kGetWideText, GetWideText);
  table.Set(slot::kSetWideText, TrapMethod<16>);
#endif
  table.Set(slot::kGetText, GetText);
  table.Set(slot::kGetNumber, GetNumber);
  table.Set(slot::kSetText, SetText);
  table.Set(slot::kSetNumber, SetNumber);
  table.Set(slot::kCreateGaugeCDrawable, TrapMethod<15>);
  return table;
}

// Built once at namespace scope and shared by every bridge; as statics they outlive each object
// pointing into them.
const auto kPanelSlots = MakePanelSlots();
const auto kAircraftSlots = MakeAircraftSlots();
const auto kGaugeSlots = MakeGaugeSlots();

}  // namespace

// Each object's second word is this bridge; copying is deleted because a copy's objects would
// still route to the original.
GpsBridge::GpsBridge(GpsModule& gps, GpsTextAnswers text_answers)
    : panel_{kPanelSlots.Slots(), this},
      aircraft_{kAircraftSlots.Slots(), this},
      gauge_{kGaugeSlots.Slots(), this},
      gps_(gps),
      textAnswers_(text_answers) {}

const std::string& GpsBridge::Name(std::int32_t property_id) const {
  static const std::string unknown;
  // Ids outside 1 to names_.size(), such as 0 or one never handed out, map to the shared empty
  // name.
  if (property_id < 1 || static_cast<std::size_t>(property_id) > names_.size()) return unknown;
  return names_[static_cast<std::size_t>(property_id) - 1];
}

// Property names become ids, numbered from 1 as first asked.
bool GpsBridge::PropertyId(const char* keyword, std::int32_t* property_id) {
  // A null keyword is the empty name and gets an id like any other.
  const std::string_view name = keyword == nullptr ? std::string_view() : keyword;
  if (const auto known = ids_.find(name); known != ids_.end()) {
    *property_id = known->second;
    return true;
  }
  // Unseen names are appended, so the id is the new count: the first name asked gets 1, the second
  // 2, and asking the first again returns 1.
  names_.emplace_back(name);
  *property_id = static_cast<std::int32_t>(names_.size());
  ids_.emplace(name, *property_id);
  return true;
}

bool GpsBridge::ReadText(std::int32_t property_id, const char** value) {
  // With wide-only answers the 8-bit read fails and leaves *value untouched.
  if (textAnswers_ == GpsTextAnswers::kWideOnly) return false;
  // lastText_ keeps the text alive after the return; the next 8-bit read replaces it.
  lastText_ = gps_.GetText(Name(property_id));
  *value = lastText_.c_str();
  return true;
}

bool GpsBridge::ReadWideText(std::int32_t property_id, const char16_t** value) {
  // A separate buffer, so a wide read leaves the last 8-bit pointer valid.
  lastWideText_ = gps_.GetWideText(Name(property_id));
  *value = lastWideText_.c_str();
  return true;
}

bool GpsBridge::ReadNumber(std::int32_t property_id, double* value) {
  *value = gps_.GetNumber(Name(property_id));
  return true;
}

bool GpsBridge::WriteText(std::int32_t property_id, const char* value) {
  // A null text is written as empty.
  gps_.SetText(Name(property_id), value == nullptr ? std::string() : std::string(value));
  return true;
}

bool GpsBridge::WriteNumber(std::int32_t property_id, double value) {
  gps_.SetNumber(Name(property_id), value);
  return true;
}

}  // namespace sim
