/*
 * Converts between Image and PNG through libpng's simplified png_image interface, always as 8-bit
 * packed RGB. WritePng encodes the whole file in memory, writes it to a fresh temporary file
 * beside the target, and renames that file over the target. A failed write therefore never leaves
 * a partial picture at the path. EncodePngFast returns the bytes, encoded with libpng's fast flag.
 * ReadPng has libpng convert any input to RGB and copies it into an Image pixel by pixel.
 */
#include "sim/draw/png.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace draw {

namespace {

png_image DescriptionOf(const Image& image) {
  // The simplified API needs a zeroed structure with only the version set. The static_assert lets
  // Pixels().data() serve as the row buffer, with a stride of 0 meaning rows as wide as the image.
  png_image description;
  std::memset(&description, 0, sizeof description);
  description.version = PNG_IMAGE_VERSION;
  description.width = static_cast<png_uint_32>(image.Width());
  description.height = static_cast<png_uint_32>(image.Height());
  description.format = PNG_FORMAT_RGB;
  static_assert(sizeof(Rgb) == 3, "pixels are handed to libpng as packed RGB bytes");
  return description;
}

}  // namespace

void WritePng(const Image& image, const std::filesystem::path& path) {
  if (image.Width() == 0 || image.Height() == 0) {
    throw std::runtime_error("cannot write " + path.string() + ": the image is empty");
  }
  const auto fail = [&](const std::string& reason) {
    throw std::runtime_error("cannot write " + path.string() + ": " + reason);
  };
  std::error_code error;
  // symlink_status does not follow links. The error_code form turns a missing path into a
  // not-found status instead of throwing. A directory or link standing at the path is refused.
  const std::filesystem::file_status there = std::filesystem::symlink_status(path, error);
  if (std::filesystem::exists(there) && !std::filesystem::is_regular_file(there)) {
    fail("it is there and not a file");
  }
  png_image description = DescriptionOf(image);
  // An upper bound on the encoded size; png_image_write_to_memory lowers size to the bytes
  // actually produced, and only those are written.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(description);
  std::vector<std::uint8_t> png(size);
  if (png_image_write_to_memory(&description, png.data(), &size, 0, image.Pixels().data(), 0,
                                nullptr) == 0) {
    fail(description.message);
  }
  // A new file of this call's own beside the picture, renamed over it: a
  // link planted there is never written through.
  std::string temporary = path.string() + ".XXXXXX";
  // mkstemp replaces the XXXXXX and creates the file with mode 0600.
  const int fd = mkstemp(temporary.data());
  if (fd < 0) fail(std::strerror(errno));
  // The umask can be read only by setting it, so it is set to 0 and restored at once. The file
  // then gets 0666 less the umask, as an ordinary new file would.
  const mode_t mask = umask(0);
  umask(mask);
  bool written = fchmod(fd, 0666 & ~mask) == 0;
  for (std::size_t at = 0; written && at < size;) {
    const ssize_t put = write(fd, png.data() + at, size - at);
    // An interrupted write is retried. A write of 0 bytes ends the loop as a failure instead of
    // spinning.
    if (put < 0 && errno == EINTR) continue;
    written = put > 0;
    if (written) at += static_cast<std::size_t>(put);
  }
  // Saved because close may overwrite errno.
  const int saved = errno;
  written = close(fd) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    // When the write succeeded, the failure came from rename and errno is rename's; otherwise the
    // errno saved before close is used. The temporary file is removed either way.
    const std::string reason = std::strerror(written ? errno : saved);
    unlink(temporary.c_str());
    fail(reason);
  }
}

std::vector<std::uint8_t> EncodePngFast(const Image& image) {
  if (image.Width() == 0 || image.Height() == 0) {
    throw std::runtime_error("cannot encode a PNG: the image is empty");
  }
  png_image description = DescriptionOf(image);
  description.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(description);
  std::vector<std::uint8_t> png(size);
  if (png_image_write_to_memory(&description, png.data(), &size, 0, image.Pixels().data(), 0,
                                nullptr) == 0) {
    throw std::runtime_error(std::string("cannot encode a PNG: ") + description.message);
  }
  // Shrinks the buffer from the upper bound to the encoded length.
  png.resize(size);
  return png;
}

Image ReadPng(const std::filesystem::path& path) {
  png_image description;
  std::memset(&description, 0, sizeof description);
  description.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&description, path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path.string() + ": " + description.message);
  }
  // Set after the header is read, so png_image_finish_read converts the picture to RGB whatever
  // its stored format.
  description.format = PNG_FORMAT_RGB;
  Image image(static_cast<int>(description.width), static_cast<int>(description.height));
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(description));
  if (png_image_finish_read(&description, nullptr, bytes.data(), 0, nullptr) == 0) {
    const std::string reason = description.message;
    // The message is copied before png_image_free releases libpng's state.
    png_image_free(&description);
    throw std::runtime_error("cannot read " + path.string() + ": " + reason);
  }
  std::size_t at = 0;
  for (int y = 0; y < image.Height(); ++y) {
    // Copies three bytes per pixel, row by row.
    for (int x = 0; x < image.Width(); ++x, at += 3) {
      image.At(x, y) = Rgb{bytes[at], bytes[at + 1], bytes[at + 2]};
    }
  }
  return image;
}

}  // namespace draw
