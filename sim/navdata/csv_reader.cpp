/*
 * Splits a CSV text file into fields one row at a time, joining physical lines while a quote is
 * open. It keeps the row's raw text and first line number for messages.
 */
#include "sim/navdata/csv_reader.h"

#include <string_view>

namespace sim::navdata {

bool CsvReader::NextRow(std::vector<std::string>& fields) {
  fields.clear();
  std::string_view line;
  if (!file_.NextLine(line)) return false;
  firstLine_ = file_.LineNumber();
  text_.assign(line);
  std::string field;
  bool quoted = false;
  std::size_t at = 0;
  while (true) {
    if (at == text_.size()) {
      // A line end inside quotes belongs to the field: read on from it.
      if (quoted && file_.NextLine(line)) {
        text_ += '\n';
        text_ += line;
        continue;
      }
      fields.push_back(std::move(field));
      return true;
    }
    const char c = text_[at++];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (at < text_.size() && text_[at] == '"') {
        field += '"';
        ++at;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      // A quote opens quoting anywhere, even inside a field, so ab"c,d" yields the single field
      // abc,d.
      quoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
    } else {
      field += c;
    }
  }
}

}  // namespace sim::navdata
