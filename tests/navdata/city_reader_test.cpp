/*
 * Tests the CSV reader and ReadCities. CsvReader splits rows by quotes, doubled quotes, quoted
 * line ends and CRLF, and reports for each row its starting line and raw text. ReadCities finds
 * its columns by header name and gives an airport the first non-empty municipality of a row that
 * matches its gps_code, or its ident when the gps_code is empty. An airport that already has a
 * city keeps it. Rows that are too short are counted as skipped lines. A file without the needed
 * header is refused with a NavDataError that names the fault.
 */
#include "sim/navdata/city_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/navdata/csv_reader.h"
#include "sim/navdata/navdata_error.h"
#include "test_files.h"

namespace {

using namespace sim::navdata;

TEST(CsvReader, ReadsBareAndQuotedFieldsAcrossLines) {
  const auto file = navdata_test::WritePlain("rows.csv",
                                             "a,\"b, c\",\"say \"\"hi\"\"\",,\r\n"
                                             "\"two\nlines\",x\n"
                                             "\"\"\n"
                                             "\"open to the end\n");
  CsvReader csv(file);
  std::vector<std::string> fields;
  struct Row {
    std::vector<std::string> fields;
    std::size_t line;
    std::string text;
  };
  const Row rows[] = {
      {{"a", "b, c", "say \"hi\"", "", ""}, 1, "a,\"b, c\",\"say \"\"hi\"\"\",,"},
      {{"two\nlines", "x"}, 2, "\"two\nlines\",x"},
      {{""}, 4, "\"\""},
      {{"open to the end"}, 5, "\"open to the end"},
  };
  for (const Row& row : rows) {
    // ASSERT stops at the first missing row, so the checks that follow never read stale fields.
    ASSERT_TRUE(csv.NextRow(fields)) << row.text;
    EXPECT_EQ(fields, row.fields);
    EXPECT_EQ(csv.LineNumber(), row.line);
    EXPECT_EQ(csv.RowText(), row.text);
  }
  // After the last row, NextRow returns false.
  EXPECT_FALSE(csv.NextRow(fields));
}

Airport Named(std::string ident, std::string city = "") {
  Airport airport;
  airport.ident = std::move(ident);
  airport.city = std::move(city);
  return airport;
}

TEST(Cities, ComeByGpsCodeElseIdentInTheWorldsEncoding) {
  // Columns in another order than OurAirports', and one more.
  const auto file = navdata_test::WriteGzip("airports.csv.gz",
                                            "\"municipality\",\"x\",\"gps_code\",\"ident\"\n"
                                            "\"Seattle\",1,\"KSEA\",\"US-0001\"\n"
                                            "\"Zürich\",2,\"\",\"LSZH\"\n"
                                            "\"Elsewhere\",3,\"\",\"KSEA\"\n"
                                            "\"Kept\",4,\"\",\"W37\"\n"
                                            "\"short\"\n"
                                            "\"\",5,\"\",\"S43\"\n"
                                            "\"Later\",6,\"\",\"S43\"\n");
  std::vector<Airport> airports = {Named("KSEA"), Named("LSZH"), Named("W37", "From apt.dat"),
                                   Named("S43"), Named("US-0001")};
  LoadReport report;
  ReadCities(file, airports, report);
  // The first row of an ident wins; an empty municipality leaves room for a later one.
  EXPECT_EQ(airports[0].city, "Seattle");
  // The ü, two bytes in the file, must arrive as the single byte 0xFC.
  EXPECT_EQ(airports[1].city, "Z\xFCrich");
  // W37 already had a city, so its row's "Kept" does not replace it.
  EXPECT_EQ(airports[2].city, "From apt.dat");
  // S43's first row has an empty municipality, so the later row "Later" supplies the city.
  EXPECT_EQ(airports[3].city, "Later");
  // A row with a gps_code names no airport by its ident.
  EXPECT_EQ(airports[4].city, "");
  EXPECT_EQ(report.SkippedLines(), 1u);
  EXPECT_NE(report.Summary().find("airports.csv.gz:6: a row too short"), std::string::npos)
      << report.Summary();
}

TEST(Cities, AFileWithoutTheColumnsIsRefusedByName) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "empty, no header row"},
      {"ident,gps_code,city\nKSEA,KSEA,Seattle\n", "no column \"municipality\""},
      {"I\n1000 Version\n", "not an OurAirports airports.csv"},
  };
  for (const auto& c : cases) {
    const auto file = navdata_test::WritePlain("bad.csv", c.text);
    std::vector<Airport> airports = {Named("KSEA")};
    LoadReport report;
    try {
      ReadCities(file, airports, report);
      ADD_FAILURE() << c.text;
    } catch (const NavDataError& error) {
      // Each refusal must be a NavDataError whose message contains the expected words.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
