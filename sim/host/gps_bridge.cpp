#include "sim/host/gps_bridge.h"

#include <array>
#include <stdexcept>

#include "sim/host/heap_counter.h"
#include "sim/host/host_abi.h"
#include "sim/host/trap.h"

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
using Code = GpsBridge::Code;

template <typename Function>
Code AsCode(Function function) {
  return reinterpret_cast<Code>(function);
}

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

template <std::size_t Count>
void RequireEverySlot(const std::array<Code, Count>& slots) {
  for (Code slot : slots) {
    if (slot == nullptr) throw std::logic_error("a GPS callback slot without a method");
  }
}

std::array<Code, host_abi::panel_slot::kCount> MakePanelSlots() {
  namespace slot = host_abi::panel_slot;
  std::array<Code, slot::kCount> slots{};
  slots[slot::kAddRef] = AsCode(TrapMethod<0>);
  slots[slot::kRelease] = AsCode(TrapMethod<1>);
  slots[slot::kQueryInterface] = AsCode(TrapMethod<2>);
  slots[slot::kGetVersion] = AsCode(TrapMethod<3>);
  slots[slot::kCreateAircraftCCallback] = AsCode(TrapMethod<4>);
  slots[slot::kConvertStringToProperty] = AsCode(ConvertStringToProperty);
  slots[slot::kConvertPropertyToString] = AsCode(TrapMethod<5>);
  slots[slot::kGetPropertyUnits] = AsCode(TrapMethod<6>);
  RequireEverySlot(slots);
  return slots;
}

std::array<Code, host_abi::aircraft_slot::kCount> MakeAircraftSlots() {
  namespace slot = host_abi::aircraft_slot;
  std::array<Code, slot::kCount> slots{};
  slots[slot::kAddRef] = AsCode(TrapMethod<7>);
  slots[slot::kRelease] = AsCode(TrapMethod<8>);
  slots[slot::kQueryInterface] = AsCode(TrapMethod<9>);
  slots[slot::kCreateGaugeCCallback] = AsCode(CreateGaugeCCallback);
  slots[slot::kUpdate] = AsCode(TrapMethod<10>);
  RequireEverySlot(slots);
  return slots;
}

std::array<Code, host_abi::gauge_slot::kCount> MakeGaugeSlots() {
  namespace slot = host_abi::gauge_slot;
  std::array<Code, slot::kCount> slots{};
  slots[slot::kAddRef] = AsCode(TrapMethod<11>);
  slots[slot::kRelease] = AsCode(TrapMethod<12>);
  slots[slot::kQueryInterface] = AsCode(TrapMethod<13>);
  slots[slot::kUpdate] = AsCode(TrapMethod<14>);
#if SIM_GPS_WIDE_TEXT
  slots[slot::kGetWideText] = AsCode(GetWideText);
  slots[slot::kSetWideText] = AsCode(TrapMethod<16>);
#endif
  slots[slot::kGetText] = AsCode(GetText);
  slots[slot::kGetNumber] = AsCode(GetNumber);
  slots[slot::kSetText] = AsCode(SetText);
  slots[slot::kSetNumber] = AsCode(SetNumber);
  slots[slot::kCreateGaugeCDrawable] = AsCode(TrapMethod<15>);
  RequireEverySlot(slots);
  return slots;
}

const auto kPanelSlots = MakePanelSlots();
const auto kAircraftSlots = MakeAircraftSlots();
const auto kGaugeSlots = MakeGaugeSlots();

}  // namespace

GpsBridge::GpsBridge(GpsModule& gps, GpsTextAnswers text_answers)
    : panel_{kPanelSlots.data(), this},
      aircraft_{kAircraftSlots.data(), this},
      gauge_{kGaugeSlots.data(), this},
      gps_(gps),
      textAnswers_(text_answers) {}

const std::string& GpsBridge::Name(std::int32_t property_id) const {
  static const std::string unknown;
  if (property_id < 1 || static_cast<std::size_t>(property_id) > names_.size()) return unknown;
  return names_[static_cast<std::size_t>(property_id) - 1];
}

// Property names become ids, numbered from 1 as first asked.
bool GpsBridge::PropertyId(const char* keyword, std::int32_t* property_id) {
  const std::string_view name = keyword == nullptr ? std::string_view() : keyword;
  if (const auto known = ids_.find(name); known != ids_.end()) {
    *property_id = known->second;
    return true;
  }
  names_.emplace_back(name);
  *property_id = static_cast<std::int32_t>(names_.size());
  ids_.emplace(name, *property_id);
  return true;
}

bool GpsBridge::ReadText(std::int32_t property_id, const char** value) {
  if (textAnswers_ == GpsTextAnswers::kWideOnly) return false;
  lastText_ = gps_.GetText(Name(property_id));
  *value = lastText_.c_str();
  return true;
}

bool GpsBridge::ReadWideText(std::int32_t property_id, const char16_t** value) {
  lastWideText_ = gps_.GetWideText(Name(property_id));
  *value = lastWideText_.c_str();
  return true;
}

bool GpsBridge::ReadNumber(std::int32_t property_id, double* value) {
  *value = gps_.GetNumber(Name(property_id));
  return true;
}

bool GpsBridge::WriteText(std::int32_t property_id, const char* value) {
  gps_.SetText(Name(property_id), value == nullptr ? std::string() : std::string(value));
  return true;
}

bool GpsBridge::WriteNumber(std::int32_t property_id, double value) {
  gps_.SetNumber(Name(property_id), value);
  return true;
}

}  // namespace sim
