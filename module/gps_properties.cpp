/*
 * Binds the GPS module's callbacks through the panel services, then reads and writes its
 * properties by name. Each access first converts the name to a property id held in the shared
 * gaugeState, then calls the gauge callback with that id. Until BindGpsModule has produced a gauge
 * callback, reads return their defaults and writes do nothing.
 */
#include "module/gps_properties.h"

#include "cycle/gauge_state.h"
#include "module/bounded_text.h"
#include "module/panel_services.h"
#include "sdk/gps_callbacks.h"
#if SKELBOR_GPS_WIDE_TEXT
#include "module/wide_text.h"
#endif

namespace {

constexpr const char* kGpsModuleName = "fs9gps";

// Names are converted on every access: the GPS module may renumber them.
bool ConvertName(const char* name) {
  // Cleared first, so a skipped conversion leaves id 0 rather than the previous property's id.
  gaugeState.propertyId = 0;
  if (gaugeState.gaugeCallback == nullptr) return false;
  if (gaugeState.panelCallback != nullptr) {
    gaugeState.panelCallback->ConvertStringToProperty(name, &gaugeState.propertyId);
  }
  return true;
}

#if SKELBOR_GPS_WIDE_TEXT
// A 64-bit host's GPS module may keep some texts in UTF-16 alone: the text of
// the property just converted, in the module's code page.
const char* ReadWideText() {
  const GPS_WCHAR* wide = nullptr;
  gaugeState.gpsWideText[0] = '\0';
  if (gaugeState.gaugeCallback->GetPropertyValueWideText(gaugeState.propertyId, &wide)) {
    WideTextToCp1252(gaugeState.gpsWideText, kGpsTextCapacity, wide);
  }
  return gaugeState.gpsWideText;
}
#endif

}  // namespace

void BindGpsModule() {
  gaugeState.panelCallback =
      static_cast<IPanelCCallback*>(Panels()->panel_get_registered_c_callback(kGpsModuleName));
  gaugeState.aircraftCallback =
      static_cast<IAircraftCCallback*>(Panels()->panel_get_aircraft_c_callback(kGpsModuleName));
  // Reset before the check, so a rebind that finds either callback missing drops any earlier gauge
  // callback.
  gaugeState.gaugeCallback = nullptr;
  if (gaugeState.panelCallback != nullptr && gaugeState.aircraftCallback != nullptr) {
    gaugeState.gaugeCallback = gaugeState.aircraftCallback->CreateGaugeCCallback();
  }
}

double GetGpsNumber(const char* name) {
  double value = 0.0;
  if (ConvertName(name))
    gaugeState.gaugeCallback->GetPropertyValueNumber(gaugeState.propertyId, &value);
  return value;
}

const char* GetGpsString(const char* name) {
  const char* value = "";
  if (ConvertName(name)) {
#if SKELBOR_GPS_WIDE_TEXT
    // When no 8-bit text is given, the UTF-16 one is read instead, into a buffer the next such
    // read overwrites.
    if (!gaugeState.gaugeCallback->GetPropertyValueText(gaugeState.propertyId, &value)) {
      return ReadWideText();
    }
#else
    gaugeState.gaugeCallback->GetPropertyValueText(gaugeState.propertyId, &value);
#endif
  }
  // A successful read that hands back null still yields the empty text.
  return value == nullptr ? "" : value;
}

void SetGpsNumber(const char* name, double value) {
  if (ConvertName(name))
    gaugeState.gaugeCallback->SetPropertyValueNumber(gaugeState.propertyId, value);
}

void SetGpsString(const char* name, const char* value) {
  if (ConvertName(name)) {
    gaugeState.gaugeCallback->SetPropertyValueText(gaugeState.propertyId,
                                                   value == nullptr ? "" : value);
  }
}

void PassGpsIcao(const char* to, const char* from) {
  char icao[kIcaoCapacity];
  // The copy is needed because SetGpsString is the next access, after which the returned pointer
  // need not hold the text.
  CopyText(icao, GetGpsString(from));
  SetGpsString(to, icao);
}

bool FacilityValid() { return GetGpsNumber("FacilityValid") == 1.0; }
