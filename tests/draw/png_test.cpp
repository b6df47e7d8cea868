/*
 * WritePng, EncodePngFast and ReadPng are checked by round trip: each picture written to a file,
 * or encoded in memory and saved as raw bytes, must read back equal pixel for pixel. WritePng
 * replaces an existing file but refuses a symlink or directory at the target, and does not write
 * through a link placed at a ".partial" name beside it. Empty pictures, unwritable places and
 * unreadable files raise std::runtime_error.
 */
#include "sim/draw/png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using draw::Image;
using draw::Rgb;

TEST(Png, WritesEveryPixelAndTheSize) {
  Image image(7, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) {
      // Every pixel gets a different colour, from x * 36 (up to 216), y * 100 (up to 200) and 255
      // - x, so a swapped or dropped pixel fails the comparison.
      image.At(x, y) = Rgb{static_cast<std::uint8_t>(x * 36), static_cast<std::uint8_t>(y * 100),
                           static_cast<std::uint8_t>(255 - x)};
    }
  }
  const auto path = std::filesystem::path(testing::TempDir()) / "draw_png_test.png";
  {
    // An existing plain file at the target, which the write must replace.
    std::ofstream old(path);
    old << "an older file that the picture replaces";
  }
  draw::WritePng(image, path);
  EXPECT_EQ(draw::ReadPng(path), image);
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
    EXPECT_EQ(entry.path().string().rfind(path.string() + ".", 0), std::string::npos) << entry;
  std::filesystem::remove(path);
}

// Nothing but a file is replaced, and no link planted beside the picture is
// written through: their targets keep their bytes.
TEST(Png, LinksAndFoldersAreNeverWrittenThrough) {
  const auto folder = std::filesystem::path(testing::TempDir()) / "draw_png_links";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "taken.png");
  const auto victim = folder / "victim.txt";
  const auto write_victim = [&] { std::ofstream(victim) << "not yours"; };
  const auto victim_text = [&] {
    std::ifstream in(victim);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  write_victim();
  // A link at the name beside face.png points at victim.txt. Writing face.png must not send bytes
  // through it.
  std::filesystem::create_symlink(victim, folder / "face.png.partial");
  draw::WritePng(Image(2, 2), folder / "face.png");
  EXPECT_EQ(victim_text(), "not yours");
  EXPECT_EQ(draw::ReadPng(folder / "face.png"), Image(2, 2));

  std::filesystem::create_symlink(victim, folder / "linked.png");
  // When the target itself is a link, the write throws, the link stays a link and its target keeps
  // its bytes.
  EXPECT_THROW(draw::WritePng(Image(2, 2), folder / "linked.png"), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "linked.png"));
  EXPECT_EQ(victim_text(), "not yours");
  // When the target is a directory, the write throws and leaves the directory in place.
  EXPECT_THROW(draw::WritePng(Image(2, 2), folder / "taken.png"), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.png"));
  std::filesystem::remove_all(folder);
}

TEST(Png, ReportsAPlaceItCannotWrite) {
  EXPECT_THROW(draw::WritePng(Image(2, 2), "/nonexistent-dir/face.png"), std::runtime_error);
  // An Image with no pixels cannot be written and throws like an unwritable place.
  EXPECT_THROW(draw::WritePng(Image(), std::filesystem::path(testing::TempDir()) / "empty.png"),
               std::runtime_error);
}

TEST(Png, ReportsAFileThatIsNoPicture) {
  const auto path = std::filesystem::path(testing::TempDir()) / "draw_png_test.txt";
  std::ofstream(path) << "not a picture";
  EXPECT_THROW(draw::ReadPng(path), std::runtime_error);
  // A missing file is reported with the same exception as a file that is not a picture.
  EXPECT_THROW(draw::ReadPng(path.parent_path() / "missing.png"), std::runtime_error);
  std::filesystem::remove(path);
}

TEST(Png, EncodesInMemoryEveryPixelOrRefusesAnEmptyPicture) {
  Image image(5, 2);
  // Only row 1 is set; row 0 keeps the Image's default pixels, so the round trip checks both.
  for (int x = 0; x < 5; ++x) image.At(x, 1) = Rgb{static_cast<std::uint8_t>(x * 50), 7, 200};
  const std::vector<std::uint8_t> png = draw::EncodePngFast(image);
  const auto path = std::filesystem::path(testing::TempDir()) / "draw_png_fast_test.png";
  // The encoded bytes go to disk unchanged in binary mode, so ReadPng decodes exactly what
  // EncodePngFast produced.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  EXPECT_EQ(draw::ReadPng(path), image);
  std::filesystem::remove(path);
  EXPECT_THROW(draw::EncodePngFast(Image()), std::runtime_error);
}

}  // namespace
