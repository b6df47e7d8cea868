// A GPS module the host registers as "fs9gps": it answers named properties;
// texts are 8-bit, in Windows code page 1252.
#pragma once

#include <string>

namespace sim {

class GpsModule {
 public:
  virtual ~GpsModule() = default;
  virtual double GetNumber(const std::string& name) = 0;
  virtual std::string GetText(const std::string& name) = 0;
  virtual void SetNumber(const std::string& name, double value) = 0;
  virtual void SetText(const std::string& name, const std::string& value) = 0;
  // The text as a 64-bit host's GPS module hands it over in UTF-16; unless a
  // module says otherwise, its 8-bit text (code page 1252) converted.
  virtual std::u16string GetWideText(const std::string& name);
};

}  // namespace sim
