/*
 * Default UTF-16 text: the module's code page 1252 text, converted.
 */
#include "sim/gps/gps_module.h"

#include "sim/draw/text_encoding.h"

namespace sim {

std::u16string GpsModule::GetWideText(const std::string& name) {
  return text_encoding::Cp1252ToUtf16(GetText(name));
}

}  // namespace sim
