// Where the real hosts put their services and methods, written from their
// binary-interface facts and not taken from sdk/: the substitute host lays out
// its service table and its GPS objects by these numbers, so that a module
// whose own declarations drift from the facts calls a trap, not the service
// it meant. Natively the layout is the substitute simulator's own.
#pragma once

#include <cstddef>

namespace sim::host_abi {

// The PANELS service table: the host panel system's own module record, then
// one code pointer per slot. Slots are named by their 32-bit word (6 to 85);
// the 64-bit hosts append eight more (86 to 93).
// The module record's two routines are the only pointers among its fields.
#if defined(_WIN64)
constexpr std::size_t kPointerSize = 8;
constexpr std::size_t kPanelsRecordSize = 32;
constexpr std::size_t kPanelsModuleInitOffset = 4;
constexpr int kPanelsLastWord = 93;
#elif defined(_WIN32)
constexpr std::size_t kPointerSize = 4;
constexpr std::size_t kPanelsRecordSize = 24;
constexpr std::size_t kPanelsModuleInitOffset = 4;
constexpr int kPanelsLastWord = 85;
#else
constexpr std::size_t kPointerSize = 8;
constexpr std::size_t kPanelsRecordSize = 40;  // naturally aligned
constexpr std::size_t kPanelsModuleInitOffset = 8;
constexpr int kPanelsLastWord = 93;
#endif
constexpr std::size_t kPanelsModuleDeinitOffset = kPanelsModuleInitOffset + kPointerSize;
constexpr int kPanelsFirstServiceWord = 6;

// The byte offset of the service at 32-bit word `word` (6 or more): 4 * word
// on 32-bit, 8 * word - 16 on the 64-bit hosts.
constexpr std::size_t PanelsServiceOffset(int word) {
  return kPanelsRecordSize +
         static_cast<std::size_t>(word - kPanelsFirstServiceWord) * kPointerSize;
}
constexpr std::size_t kPanelsSize = PanelsServiceOffset(kPanelsLastWord + 1);

#if defined(_WIN32) && !defined(_WIN64)
static_assert(PanelsServiceOffset(24) == 0x60 && PanelsServiceOffset(79) == 0x13C);
static_assert(kPanelsSize == 344);
#elif defined(_WIN64)
static_assert(PanelsServiceOffset(24) == 0xB0 && PanelsServiceOffset(79) == 0x268);
static_assert(kPanelsSize == 736);
#endif

// MODULE_VAR: the id at 0, the value lookup_var writes (a 64-bit float).
#if defined(_WIN64)
constexpr std::size_t kModuleVarValueOffset = 16;
#elif defined(_WIN32)
constexpr std::size_t kModuleVarValueOffset = 12;
#else
constexpr std::size_t kModuleVarValueOffset = 24;  // naturally aligned
#endif

// The services the module calls, by 32-bit word.
enum PanelsWord : int {
  kElementListQuery = 24,
  kElementListInstall = 25,
  kElementListInitialize = 26,
  kElementListUpdate = 27,
  kElementListGenerate = 28,
  kElementListPlot = 29,
  kElementListErase = 30,
  kElementListKill = 31,
  kLookupVar = 40,
  kElementUseColor = 65,
  kPanelGetRegisteredCCallback = 77,
  kPanelGetAircraftCCallback = 78,
  kSendKeyEvent = 79,
};

// The GPS module's callback objects: vtable slots. IPanelCCallback and
// IAircraftCCallback are alike on every host; the 64-bit hosts' gauge object
// adds UTF-16 getters and setters, which moves its slots from 4 up (the native
// build mirrors them).
namespace panel_slot {
enum : int {
  kAddRef = 0,
  kRelease = 1,
  kQueryInterface = 2,
  kGetVersion = 3,
  kCreateAircraftCCallback = 4,
  kConvertStringToProperty = 5,
  kConvertPropertyToString = 6,
  kGetPropertyUnits = 7,
  kCount = 8
};
}  // namespace panel_slot
namespace aircraft_slot {
enum : int {
  kAddRef = 0,
  kRelease = 1,
  kQueryInterface = 2,
  kCreateGaugeCCallback = 3,
  kUpdate = 4,
  kCount = 5
};
}  // namespace aircraft_slot
#if defined(_WIN32) && !defined(_WIN64)
#define SIM_GPS_WIDE_TEXT 0
#else
#define SIM_GPS_WIDE_TEXT 1
#endif
namespace gauge_slot {
enum : int {
  kAddRef = 0,
  kRelease = 1,
  kQueryInterface = 2,
  kUpdate = 3,
#if SIM_GPS_WIDE_TEXT
  kGetWideText = 4,
  kGetText = 5,
  kGetNumber = 6,
  kSetWideText = 7,
  kSetText = 8,
  kSetNumber = 9,
  kCreateGaugeCDrawable = 10,
  kCount = 11
#else
  kGetText = 4,
  kGetNumber = 5,
  kSetText = 6,
  kSetNumber = 7,
  kCreateGaugeCDrawable = 8,
  kCount = 9
#endif
};
}  // namespace gauge_slot

}  // namespace sim::host_abi
