#pragma once

// Rows of a CSV file, plain or gzip-compressed: fields bare or in double
// quotes, a quote inside quotes doubled, line ends inside quotes kept.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/navdata/text_file.h"

namespace sim::navdata {

class CsvReader {
 public:
  // Throws NavDataError when the file cannot be opened.
  explicit CsvReader(const std::filesystem::path& path) : file_(path) {}

  // The next row's fields; false at the end of the file. A quote left open
  // at the end of the file closes there. Throws NavDataError as TextFile.
  bool NextRow(std::vector<std::string>& fields);

  // The row last returned as it stands in the file, its lines joined by '\n'.
  const std::string& RowText() const { return text_; }
  // 1-based number of the row's first line.
  std::size_t LineNumber() const { return firstLine_; }
  const std::string& Name() const { return file_.Name(); }

 private:
  TextFile file_;
  std::string text_;
  std::size_t firstLine_ = 0;
};

}  // namespace sim::navdata
