// The World Magnetic Model: the earth's main field as spherical harmonics of
// degree 12 whose coefficients change linearly with the years. The magnetic
// variation (declination) at a place is the angle from true north to the
// field's horizontal direction, east positive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sim::magnetic {

// data/WMM2025.COF as it was when the program was built.
extern const char* const kBundledCoefficients;

class WorldMagneticModel {
 public:
  // Reads NOAA's WMM.COF text: the line with the epoch and the model's name,
  // one line "n m g h g' h'" per degree n and order m (nT, nT a year), then
  // the closing line of nines. Throws std::invalid_argument naming the line
  // at fault.
  explicit WorldMagneticModel(std::string_view cof);
  ~WorldMagneticModel();
  WorldMagneticModel(const WorldMagneticModel&) = delete;
  WorldMagneticModel& operator=(const WorldMagneticModel&) = delete;

  // The model built in from kBundledCoefficients.
  static const WorldMagneticModel& Bundled();

  const std::string& Name() const { return name_; }  // "WMM-2025"
  double Epoch() const { return epoch_; }            // 2025.0
  // A model is made for the five years from its epoch; beyond them its
  // linear change is extrapolated.
  bool Covers(double decimalYear) const {
    return decimalYear >= epoch_ && decimalYear < epoch_ + 5.0;
  }
  // "WMM-2025 (2025-01-01 to 2029-12-31)": the name and the days covered.
  std::string Years() const;

  // Degrees east of true north, -180 to 180, on the WGS84 ellipsoid at a
  // geodetic latitude and longitude in degrees, at a decimal year.
  double Variation(double latitude, double longitude, double decimalYear) const;

 private:
  struct Harmonics;
  std::string name_;
  double epoch_ = 0.0;
  std::unique_ptr<Harmonics> harmonics_;
};

}  // namespace sim::magnetic
