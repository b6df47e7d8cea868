/*
 * Reads the World Magnetic Model's coefficient text into GeographicLib's spherical-harmonic sum
 * and evaluates the declination from it. The constructor checks the header and the strict order of
 * the (n, m) lines. It then lays the coefficients out at GeographicLib's indices and builds a
 * SphericalHarmonic1 over them with their yearly rates. The vectors must stay unchanged once that
 * sum exists. Variation places a geodetic point in geocentric axes, sums the field at the years
 * since the epoch, and turns it into a bearing.
 */
#include "sim/magnetic/world_magnetic_model.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace sim::magnetic {
namespace {

// The model's reference radius, metres.
constexpr double kReferenceRadius = 6371200.0;

}  // namespace

// The coefficients in GeographicLib's order (m major, then n from m), the
// sine terms without m = 0; the sums keep pointers into these vectors.
struct WorldMagneticModel::Harmonics {
  std::vector<double> g, h, gRate, hRate;
  std::unique_ptr<GeographicLib::SphericalHarmonic1> sum;
};

WorldMagneticModel::WorldMagneticModel(std::string_view cof)
    : harmonics_(std::make_unique<Harmonics>()) {
  std::istringstream text{std::string(cof)};
  std::string line;
  int number = 0;
  const auto fault = [&](const std::string& what) {
    return std::invalid_argument("magnetic model coefficients, line " + std::to_string(number) +
                                 ": " + what);
  };
  if (!std::getline(text, line)) throw fault("empty");
  ++number;
  {
    std::istringstream header(line);
    // The epoch must lie strictly between 1900 and 2200, and a name must follow it on the same
    // line.
    if (!(header >> epoch_ >> name_) || !(epoch_ > 1900.0 && epoch_ < 2200.0))
      throw fault("not an epoch and a model name");
  }
  struct Term {
    int n, m;
    double g, h, gRate, hRate;
  };
  std::vector<Term> terms;
  int degree = 0;
  bool closed = false;
  while (std::getline(text, line)) {
    ++number;
    if (line.starts_with("9999")) {
      closed = true;
      break;
    }
    std::istringstream fields(line);
    Term term{};
    std::string rest;
    // Reading one more token makes a line with trailing text fail, as well as one with fewer than
    // six numbers.
    if (!(fields >> term.n >> term.m >> term.g >> term.h >> term.gRate >> term.hRate) ||
        (fields >> rest)) {
      throw fault("not six numbers n m g h g' h'");
    }
    // Degree by degree, each order from 0 to n once.
    const Term expected = terms.empty() ? Term{1, 0}
                          : terms.back().m < terms.back().n
                              ? Term{terms.back().n, terms.back().m + 1}
                              : Term{terms.back().n + 1, 0};
    // The first line must be (1, 0). After (2, 1) comes (2, 2), and after (2, 2) comes (3, 0).
    if (term.n != expected.n || term.m != expected.m) {
      throw fault("degree " + std::to_string(term.n) + " order " + std::to_string(term.m) +
                  " where degree " + std::to_string(expected.n) + " order " +
                  std::to_string(expected.m) + " belongs");
    }
    terms.push_back(term);
    degree = term.n;
  }
  // A file that ends without the line of nines fails, even when its last degree is complete.
  if (!closed) throw fault("the closing line of nines is missing");
  // For example, a file whose last line is (12, 11) is refused.
  if (terms.empty() || terms.back().m != terms.back().n)
    throw fault("the last degree is incomplete");

  Harmonics& c = *harmonics_;
  // For degree 12 there are 13 * 14 / 2 = 91 cosine terms and 12 * 13 / 2 = 78 sine terms. The
  // difference is the 13 terms of order 0.
  const std::size_t cosines = static_cast<std::size_t>((degree + 1) * (degree + 2) / 2);
  const std::size_t sines = static_cast<std::size_t>(degree * (degree + 1) / 2);
  c.g.assign(cosines, 0.0);
  c.gRate.assign(cosines, 0.0);
  c.h.assign(sines, 0.0);
  c.hRate.assign(sines, 0.0);
  for (const Term& t : terms) {
    // GeographicLib's index of (n, m) in the cosines; the sines leave out the
    // N + 1 terms of order 0.
    const auto k = static_cast<std::size_t>(t.m * degree - t.m * (t.m - 1) / 2 + t.n);
    // With degree 12, (n 2, m 1) gets k = 12 + 2 = 14 and sine index 14 - 13 = 1. The (0, 0)
    // cosine at index 0 stays zero, since the file starts at n = 1.
    c.g[k] = t.g;
    c.gRate[k] = t.gRate;
    if (t.m > 0) {
      c.h[k - static_cast<std::size_t>(degree + 1)] = t.h;
      c.hRate[k - static_cast<std::size_t>(degree + 1)] = t.hRate;
    }
  }
  // The second coefficient set is the yearly rate. At t years from the epoch the sum uses g + t *
  // gRate, extrapolated linearly outside the five covered years.
  c.sum = std::make_unique<GeographicLib::SphericalHarmonic1>(
      c.g, c.h, degree, c.gRate, c.hRate, degree, kReferenceRadius,
      GeographicLib::SphericalHarmonic1::SCHMIDT);
}

WorldMagneticModel::~WorldMagneticModel() = default;

const WorldMagneticModel& WorldMagneticModel::Bundled() {
  // Built once on the first call, even when several threads make it together. A bad bundled text
  // throws from that first call.
  static const WorldMagneticModel model(kBundledCoefficients);
  return model;
}

std::string WorldMagneticModel::Years() const {
  // The epoch is truncated and a five-year span assumed, so 2025.0 gives 2025-01-01 to 2029-12-31.
  const int first = static_cast<int>(epoch_);
  return name_ + " (" + std::to_string(first) + "-01-01 to " + std::to_string(first + 4) +
         "-12-31)";
}

double WorldMagneticModel::Variation(double latitude, double longitude, double decimalYear) const {
  double x = 0.0, y = 0.0, z = 0.0;
  std::vector<double> rotation(9);
  // At height 0 this gives the geocentric position in metres and the 3 by 3 rotation from local
  // east, north and up to geocentric axes, stored row by row.
  GeographicLib::Geocentric::WGS84().Forward(latitude, longitude, 0.0, x, y, z, rotation);
  // The field is minus the potential's gradient (in geocentric axes); only
  // its direction matters here.
  double bx = 0.0, by = 0.0, bz = 0.0;
  (*harmonics_->sum)(decimalYear - epoch_, x, y, z, bx, by, bz);
  // Into east and north at the place: the rotation's transpose.
  const double east = -(rotation[0] * bx + rotation[3] * by + rotation[6] * bz);
  const double north = -(rotation[1] * bx + rotation[4] * by + rotation[7] * bz);
  // The up component is dropped. atan2 of east over north measures from north toward east, so a
  // field pointing due east gives +90 and one pointing due west gives -90.
  return std::atan2(east, north) * 180.0 / std::numbers::pi;
}

}  // namespace sim::magnetic
