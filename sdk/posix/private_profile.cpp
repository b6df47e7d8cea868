// The private-profile (INI file) functions, for systems without them. They
// behave as Windows' do for every file the module and its users write; a write
// edits only the line it concerns, keeps every other byte of the file and
// replaces the file atomically. Like Windows they read UTF-16LE files (what
// editors save as "Unicode") and write them back as such, and write through a
// symbolic link to its target; a UTF-8 byte-order mark is skipped and kept.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "sdk/code_page_1252.h"
#include "sdk/utf8.h"
#include "sdk/win32_api.h"

namespace {

// The file is read whole, however large, into pages mapped for the one call:
// the module's process heap is never used, as Windows' functions leave it be.
class ProfileText {
 public:
  ProfileText() = default;
  ProfileText(const ProfileText&) = delete;
  ProfileText& operator=(const ProfileText&) = delete;
  ~ProfileText() {
    if (bytes != nullptr) munmap(bytes, capacity_);
  }

  // Room for at least `needed` bytes, keeping those read so far.
  bool Reserve(std::size_t needed) {
    if (needed <= capacity_) return true;
    std::size_t capacity = capacity_ < kPage ? kPage : capacity_;
    while (capacity < needed) capacity *= 2;
    void* const pages =
        mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return false;
    if (bytes != nullptr) {
      std::memcpy(pages, bytes, size);
      munmap(bytes, capacity_);
    }
    bytes = static_cast<char*>(pages);
    capacity_ = capacity;
    return true;
  }

  std::size_t room() const { return capacity_ - size; }

  bool Append(std::string_view piece) {
    if (!Reserve(size + piece.size())) return false;
    piece.copy(bytes + size, piece.size());
    size += piece.size();
    return true;
  }

  void Swap(ProfileText& other) {
    std::swap(bytes, other.bytes);
    std::swap(size, other.size);
    std::swap(capacity_, other.capacity_);
  }

  std::string_view all() const { return {bytes, size}; }

  char* bytes = nullptr;
  std::size_t size = 0;
  mode_t mode = 0;  // permissions of the existing file, 0 if there is none
  // Where the first line starts: after a UTF-8 byte-order mark.
  std::size_t start = 0;
  // The file is UTF-16LE; `bytes` holds it as UTF-8 (unpaired surrogates
  // kept as their three-byte form, so that it converts back unchanged).
  bool utf16 = false;

 private:
  static constexpr std::size_t kPage = 4096;
  std::size_t capacity_ = 0;
};

// UTF-8 of one code point; surrogates too (the file's own, unpaired).
bool AppendUtf8(ProfileText& out, char32_t code_point) {
  char units[4];
  return out.Append({units, unicode::EncodeUtf8(code_point, units)});
}

// The code point of the UTF-8 sequence at text[pos], advancing past it. The
// text is this file's own conversion or a caller's, so a byte that starts no
// sequence is taken as the code page's character.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  const std::size_t count = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead < 0x80 || count == 0 || pos + count > text.size()) {
    return code_page_1252::CodePointOf(lead);
  }
  char32_t code_point = lead & (0x3F >> count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return code_page_1252::CodePointOf(lead);
    code_point = (code_point << 6) | (next & 0x3F);
  }
  pos += count;
  return code_point;
}

// UTF-16LE bytes (after the byte-order mark) as UTF-8; an odd last byte is kept
// as a unit of its own.
bool Utf16ToUtf8(std::string_view utf16, ProfileText& out) {
  out.size = 0;
  for (std::size_t i = 0; i < utf16.size(); i += 2) {
    const auto unit_at = [&](std::size_t at) -> char32_t {
      const auto low = static_cast<unsigned char>(utf16[at]);
      const auto high = at + 1 < utf16.size() ? static_cast<unsigned char>(utf16[at + 1]) : 0u;
      return low | (high << 8);
    };
    char32_t code_point = unit_at(i);
    if (code_point >= 0xD800 && code_point < 0xDC00 && i + 3 < utf16.size()) {
      const char32_t low = unit_at(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        code_point = 0x10000 + ((code_point - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (!AppendUtf8(out, code_point)) return false;
  }
  return true;
}

bool Utf8ToUtf16(std::string_view utf8, ProfileText& out) {
  out.size = 0;
  if (!out.Append("\xFF\xFE")) return false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t code_point = NextCodePoint(utf8, pos);
    char units[4];
    std::size_t count = 0;
    if (code_point >= 0x10000) {
      code_point -= 0x10000;
      const char32_t high = 0xD800 + (code_point >> 10);
      const char32_t low = 0xDC00 + (code_point & 0x3FF);
      units[count++] = static_cast<char>(high & 0xFF);
      units[count++] = static_cast<char>(high >> 8);
      units[count++] = static_cast<char>(low & 0xFF);
      units[count++] = static_cast<char>(low >> 8);
    } else {
      units[count++] = static_cast<char>(code_point & 0xFF);
      units[count++] = static_cast<char>(code_point >> 8);
    }
    if (!out.Append({units, count})) return false;
  }
  return true;
}

// A caller's 8-bit text as the file holds it: as it is, or as UTF-8 in a
// UTF-16 file. Null stays null.
LPCSTR AsFileText(const ProfileText& text, LPCSTR ansi, ProfileText& scratch) {
  if (!text.utf16 || ansi == nullptr) return ansi;
  scratch.size = 0;
  for (const char* c = ansi; *c != '\0'; ++c) {
    if (!AppendUtf8(scratch, code_page_1252::CodePointOf(static_cast<unsigned char>(*c))))
      return nullptr;
  }
  if (!scratch.Append(std::string_view("\0", 1))) return nullptr;
  return scratch.bytes;
}

// A text of the file as the caller's 8-bit text, into `out` of `size` bytes
// (room for a NUL after it left to the caller); the count written.
std::size_t CopyAsAnsi(const ProfileText& text, std::string_view value, LPSTR out,
                       std::size_t size) {
  if (!text.utf16) {
    const std::size_t count = value.size() < size ? value.size() : size;
    value.copy(out, count);
    return count;
  }
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < value.size() && count < size;)
    out[count++] = code_page_1252::ByteOf(NextCodePoint(value, pos));
  return count;
}

enum class LoadResult { kLoaded, kMissing, kFailed };

// Sees what the file's first bytes say it is: UTF-16LE is converted, a UTF-8
// byte-order mark is skipped.
bool TakeEncoding(ProfileText& text) {
  const std::string_view all = text.all();
  if (all.starts_with("\xEF\xBB\xBF")) text.start = 3;
  if (!all.starts_with("\xFF\xFE")) return true;
  ProfileText utf8;
  if (!Utf16ToUtf8(all.substr(2), utf8)) return false;
  text.Swap(utf8);
  text.utf16 = true;
  return true;
}

LoadResult Load(const char* file_name, ProfileText& text) {
  text.size = 0;
  text.mode = 0;
  text.start = 0;
  text.utf16 = false;
  const int fd = open(file_name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? LoadResult::kMissing : LoadResult::kFailed;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return LoadResult::kFailed;
  }
  text.mode = status.st_mode & 07777;
  // One byte more than the file's size, so that the end is seen without a
  // second mapping unless the file grows meanwhile.
  LoadResult result = text.Reserve(static_cast<std::size_t>(status.st_size) + 1)
                          ? LoadResult::kLoaded
                          : LoadResult::kFailed;
  while (result == LoadResult::kLoaded) {
    if (text.room() == 0 && !text.Reserve(text.size + 1)) {
      result = LoadResult::kFailed;
      break;
    }
    const ssize_t got = read(fd, text.bytes + text.size, text.room());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = LoadResult::kFailed;
    if (got <= 0) break;
    text.size += static_cast<std::size_t>(got);
  }
  close(fd);
  if (result == LoadResult::kLoaded && !TakeEncoding(text)) result = LoadResult::kFailed;
  if (result == LoadResult::kFailed) text.size = 0;
  return result;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimLeft(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  return t;
}

std::string_view TrimRight(std::string_view t) {
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

std::string_view Trim(std::string_view t) { return TrimRight(TrimLeft(t)); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// One line of the file: its text without the line end, as offsets.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;   // end of the text
  std::size_t next = 0;  // start of the next line, after CR LF, LF or CR
};

class LineCursor {
 public:
  explicit LineCursor(const ProfileText& text) : text_(text), pos_(text.start) {}

  bool Next(Line& line) {
    if (pos_ >= text_.size) return false;
    line.begin = pos_;
    std::size_t i = pos_;
    while (i < text_.size && text_.bytes[i] != '\n' && text_.bytes[i] != '\r') ++i;
    line.end = i;
    if (i < text_.size && text_.bytes[i] == '\r') ++i;
    if (i < text_.size && text_.bytes[i] == '\n') ++i;
    line.next = pos_ = i;
    return true;
  }

 private:
  const ProfileText& text_;
  std::size_t pos_;
};

enum class LineKind { kBlank, kSection, kKey, kIgnored };

struct ParsedLine {
  LineKind kind = LineKind::kBlank;
  std::string_view name;  // points into the file's text
  bool has_value = false;
  std::string_view value;
};

ParsedLine Parse(const ProfileText& text, const Line& line) {
  ParsedLine parsed;
  const std::string_view t = Trim({text.bytes + line.begin, line.end - line.begin});
  if (t.empty()) return parsed;
  if (t.front() == '[') {
    const std::size_t close = t.find(']');
    // A bracket line without its closing bracket belongs to no one.
    parsed.kind = close == std::string_view::npos ? LineKind::kIgnored : LineKind::kSection;
    if (close != std::string_view::npos) parsed.name = Trim(t.substr(1, close - 1));
    return parsed;
  }
  parsed.kind = LineKind::kKey;
  const std::size_t equals = t.find('=');
  if (equals == std::string_view::npos) {
    parsed.name = t;
    return parsed;
  }
  parsed.name = TrimRight(t.substr(0, equals));
  parsed.has_value = true;
  parsed.value = TrimLeft(t.substr(equals + 1));
  return parsed;
}

// Where a section and a key of it stand in the file. Only the first section of
// a name counts; lines before the first section line form the nameless one.
struct Location {
  bool section_found = false;
  std::size_t section_begin = 0;  // its section line
  std::size_t section_end = 0;    // the next section line, or the end
  std::size_t insert_at = 0;      // after its last line that is not blank
  bool insert_needs_line_end = false;
  bool key_found = false;
  Line key_line;
  ParsedLine key;
};

Location Locate(const ProfileText& text, std::string_view section, const char* key_name) {
  Location at;
  const std::string_view key = key_name ? Trim(key_name) : std::string_view{};
  bool inside = section.empty();
  at.section_found = inside;
  at.section_end = text.size;
  at.insert_at = text.start;
  LineCursor cursor(text);
  Line line;
  while (cursor.Next(line)) {
    const ParsedLine parsed = Parse(text, line);
    if (parsed.kind == LineKind::kSection) {
      if (inside) {
        at.section_end = line.begin;
        break;
      }
      if (!SameName(parsed.name, section)) continue;
      inside = at.section_found = true;
      at.section_begin = line.begin;
      at.insert_at = line.next;
      at.insert_needs_line_end = line.next == line.end;
      continue;
    }
    if (!inside || parsed.kind == LineKind::kBlank) continue;
    at.insert_at = line.next;
    at.insert_needs_line_end = line.next == line.end;
    if (parsed.kind == LineKind::kKey && key_name && !at.key_found && SameName(parsed.name, key)) {
      at.key_found = true;
      at.key_line = line;
      at.key = parsed;
    }
  }
  return at;
}

// Copies a value as Windows returns it: one pair of enclosing quotes dropped,
// cut to the buffer size less one.
DWORD CopyValue(const ProfileText& text, std::string_view value, LPSTR out, DWORD size) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  const std::size_t count = CopyAsAnsi(text, value, out, size - 1);
  out[count] = '\0';
  return static_cast<DWORD>(count);
}

DWORD CopyDefault(LPCSTR default_value, LPSTR out, DWORD size) {
  std::string_view value = default_value ? default_value : "";
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return CopyValue(ProfileText(), value, out, size);
}

// How many 8-bit characters a text of the file is for the caller.
std::size_t AnsiLength(const ProfileText& text, std::string_view name) {
  if (!text.utf16) return name.size();
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < name.size(); ++count) NextCodePoint(name, pos);
  return count;
}

// A list of names, each ended by a NUL and the list by one more. A list that
// does not fit is cut inside a name and still ended by two NULs; the count is
// then the buffer size less two.
class NameList {
 public:
  NameList(const ProfileText& text, LPSTR out, DWORD size) : text_(text), out_(out), size_(size) {}

  void Add(std::string_view name) {
    if (full_) return;
    const std::size_t length = AnsiLength(text_, name);
    if (used_ + length + 2 <= size_) {
      used_ += CopyAsAnsi(text_, name, out_ + used_, length);
      out_[used_++] = '\0';
      return;
    }
    // Cut inside this name when room is left before the closing two NULs;
    // Finish() writes those.
    full_ = true;
    if (size_ < 2 || used_ >= size_ - 2) return;
    CopyAsAnsi(text_, name, out_ + used_, size_ - 2 - used_);
  }

  bool empty() const { return used_ == 0 && !full_; }

  DWORD Finish() {
    if (size_ == 1) {
      out_[0] = '\0';
      return 0;
    }
    if (full_) {
      out_[size_ - 2] = '\0';
      out_[size_ - 1] = '\0';
      return static_cast<DWORD>(size_ - 2);
    }
    out_[used_] = '\0';
    if (used_ == 0) out_[1] = '\0';
    return static_cast<DWORD>(used_);
  }

 private:
  const ProfileText& text_;
  LPSTR out_;
  std::size_t size_;
  std::size_t used_ = 0;
  bool full_ = false;
};

DWORD ListSections(const ProfileText& text, LPSTR out, DWORD size) {
  NameList list(text, out, size);
  LineCursor cursor(text);
  Line line;
  while (cursor.Next(line)) {
    const ParsedLine parsed = Parse(text, line);
    if (parsed.kind == LineKind::kSection && !parsed.name.empty()) list.Add(parsed.name);
  }
  return list.Finish();
}

// Keys of the section with a value; comment lines (";") are no keys.
DWORD ListKeys(const ProfileText& text, std::string_view section, LPCSTR default_value, LPSTR out,
               DWORD size) {
  NameList list(text, out, size);
  const Location at = Locate(text, section, nullptr);
  if (at.section_found) {
    LineCursor cursor(text);
    Line line;
    while (cursor.Next(line)) {
      if (line.begin < at.section_begin || line.begin >= at.section_end) continue;
      const ParsedLine parsed = Parse(text, line);
      if (parsed.kind == LineKind::kKey && parsed.has_value && !parsed.name.empty() &&
          parsed.name.front() != ';')
        list.Add(parsed.name);
    }
  }
  if (list.empty()) return CopyDefault(default_value, out, size);
  return list.Finish();
}

// The pieces of a rewritten file, written one after another.
class Pieces {
 public:
  void Add(std::string_view piece) {
    if (count_ == kCapacity) {
      complete_ = false;
      return;
    }
    pieces_[count_++] = piece;
  }
  bool WriteTo(int fd) const {
    if (!complete_) return false;
    for (std::size_t i = 0; i < count_; ++i) {
      std::string_view rest = pieces_[i];
      while (!rest.empty()) {
        const ssize_t put = write(fd, rest.data(), rest.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        rest.remove_prefix(static_cast<std::size_t>(put));
      }
    }
    return true;
  }
  std::size_t Size() const {
    std::size_t size = 0;
    for (std::size_t i = 0; i < count_; ++i) size += pieces_[i].size();
    return size;
  }
  // The pieces as one text, for a file that is converted as a whole.
  bool JoinInto(ProfileText& out) const {
    out.size = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      if (!out.Append(pieces_[i])) return false;
    }
    return complete_;
  }

 private:
  static constexpr std::size_t kCapacity = 12;
  std::string_view pieces_[kCapacity];
  std::size_t count_ = 0;
  bool complete_ = true;
};

// `a` followed by `b` into `out` of `size` bytes; false if they do not fit.
bool JoinPath(char* out, std::size_t size, std::string_view a, std::string_view b) {
  if (a.size() + b.size() + 1 > size) return false;
  a.copy(out, a.size());
  b.copy(out + a.size(), b.size());
  out[a.size() + b.size()] = '\0';
  return true;
}

// Makes the rename itself durable; a failure here leaves a complete file.
void SyncFolderOf(std::string_view file_name) {
  const std::size_t slash = file_name.rfind('/');
  char folder[PATH_MAX];
  const std::string_view name = slash == std::string_view::npos ? "." : file_name.substr(0, slash);
  if (!JoinPath(folder, sizeof folder, name.empty() ? "/" : name, "")) return;
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Where a symbolic link leads, as Windows writes through it: `out` holds the
// file at the end of the links (which need not exist yet).
bool FollowLinks(const char* file_name, char (&out)[PATH_MAX]) {
  if (!JoinPath(out, sizeof out, file_name, "")) return false;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status;
    if (lstat(out, &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    char target[PATH_MAX];
    const ssize_t length = readlink(out, target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return false;
    const std::string_view link_target(target, static_cast<std::size_t>(length));
    // A relative target is relative to the folder of the link.
    const std::string_view link(out);
    const std::size_t slash = link.rfind('/');
    char next[PATH_MAX];
    const bool joined = link_target.front() == '/' || slash == std::string_view::npos
                            ? JoinPath(next, sizeof next, link_target, "")
                            : JoinPath(next, sizeof next, link.substr(0, slash + 1), link_target);
    if (!joined) return false;
    JoinPath(out, sizeof out, next, "");
  }
  return false;  // a loop of links
}

// Rewrites the file where it stands: for a file whose folder takes no new
// file, so that the value is kept rather than lost.
bool WriteInPlace(const char* file_name, const Pieces& pieces) {
  const int fd = open(file_name, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool written =
      pieces.WriteTo(fd) && ftruncate(fd, static_cast<off_t>(pieces.Size())) == 0 && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  return written;
}

// Writes the new content beside the file, then renames it over the file: a
// crash leaves either the old file or the new one, never a part. The
// temporary is a new file of this call's own, never what a link there points to.
bool Replace(const char* file_name, mode_t mode, const Pieces& pieces) {
  char temporary[PATH_MAX];
  if (!JoinPath(temporary, sizeof temporary, file_name, ".tmp")) return false;
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(temporary, kFlags, mode ? mode : 0666);
  if (fd < 0 && errno == EEXIST && unlink(temporary) == 0)
    fd = open(temporary, kFlags, mode ? mode : 0666);
  if (fd < 0) {
    const bool folder_refuses = errno == EACCES || errno == EPERM || errno == EROFS;
    return folder_refuses && mode != 0 && WriteInPlace(file_name, pieces);
  }
  bool written = (mode == 0 || fchmod(fd, mode) == 0) && pieces.WriteTo(fd) && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (!written || std::rename(temporary, file_name) != 0) {
    unlink(temporary);
    return false;
  }
  SyncFolderOf(file_name);
  return true;
}

bool HasLineBreak(std::string_view t) { return t.find_first_of("\r\n") != std::string_view::npos; }

// Names and values that would read back as something else, or break the file
// into other lines, are not written.
bool Storable(std::string_view section, LPCSTR key, LPCSTR value) {
  if (HasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
  if (key) {
    const std::string_view k = TrimLeft(key);
    if (HasLineBreak(k) || k.find('=') != std::string_view::npos || (!k.empty() && k[0] == '['))
      return false;
  }
  return !value || !HasLineBreak(value);
}

// New lines end as the file's first line does; CR LF in a new file.
std::string_view LineEndOf(const ProfileText& text) {
  for (std::size_t i = text.start; i < text.size; ++i) {
    if (text.bytes[i] == '\n') return "\n";
    if (text.bytes[i] == '\r')
      return i + 1 < text.size && text.bytes[i + 1] == '\n' ? "\r\n" : "\r";
  }
  return "\r\n";
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR app_name, LPCSTR key_name, LPCSTR default_value,
                               LPSTR returned, DWORD size, LPCSTR file_name) {
  if (!returned || size == 0) return 0;
  ProfileText text;
  if (file_name) Load(file_name, text);
  if (!app_name) return ListSections(text, returned, size);
  ProfileText section_scratch;
  ProfileText key_scratch;
  app_name = AsFileText(text, app_name, section_scratch);
  key_name = AsFileText(text, key_name, key_scratch);
  if (!app_name) return CopyDefault(default_value, returned, size);
  const std::string_view section = Trim(app_name);
  if (!key_name) return ListKeys(text, section, default_value, returned, size);
  const Location at = Locate(text, section, key_name);
  if (at.key_found && at.key.has_value) return CopyValue(text, at.key.value, returned, size);
  return CopyDefault(default_value, returned, size);
}

UINT GetPrivateProfileIntA(LPCSTR app_name, LPCSTR key_name, int default_value, LPCSTR file_name) {
  const UINT fallback = static_cast<UINT>(default_value);
  if (!app_name || !key_name) return fallback;
  char value[32];
  if (GetPrivateProfileStringA(app_name, key_name, "", value, sizeof value, file_name) == 0)
    return fallback;
  // Optional sign, then a number whose "0x", "0o" or "0b" prefix picks the
  // base (decimal without one), up to the first character that is no digit.
  const char* p = value;
  while (*p != '\0' && IsBlank(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint32_t base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'o' || p[1] == 'b')) {
    base = p[1] == 'x' ? 16 : p[1] == 'o' ? 8 : 2;
    p += 2;
  }
  std::uint32_t number = 0;  // wraps as Windows' does
  for (;; ++p) {
    const char c = Lower(*p);
    const std::uint32_t digit = c >= '0' && c <= '9'   ? static_cast<std::uint32_t>(c - '0')
                                : c >= 'a' && c <= 'f' ? static_cast<std::uint32_t>(c - 'a' + 10)
                                                       : 16;
    if (digit >= base) break;
    number = number * base + digit;
  }
  return negative ? 0u - number : number;
}

BOOL WritePrivateProfileStringA(LPCSTR app_name, LPCSTR key_name, LPCSTR value, LPCSTR file_name) {
  if (!app_name || !file_name) return FALSE;
  if (!Storable(TrimLeft(app_name), key_name, value)) return FALSE;
  char target[PATH_MAX];
  if (!FollowLinks(file_name, target)) return FALSE;
  file_name = target;
  ProfileText text;
  const LoadResult loaded = Load(file_name, text);
  if (loaded == LoadResult::kFailed) return FALSE;
  // The rename could replace a file its owner made read-only; Windows refuses.
  if (loaded == LoadResult::kLoaded && access(file_name, W_OK) != 0) return FALSE;
  ProfileText section_scratch;
  ProfileText key_scratch;
  ProfileText value_scratch;
  app_name = AsFileText(text, app_name, section_scratch);
  const bool key_given = key_name != nullptr;
  const bool value_given = value != nullptr;
  key_name = AsFileText(text, key_name, key_scratch);
  value = AsFileText(text, value, value_scratch);
  if (!app_name || key_given != (key_name != nullptr) || value_given != (value != nullptr))
    return FALSE;
  const std::string_view section = TrimLeft(app_name);
  const Location at = Locate(text, Trim(section), key_name);
  const std::string_view all(text.bytes, text.size);
  const std::string_view line_end = LineEndOf(text);
  Pieces pieces;
  if (!key_name || !value) {
    // A null key removes the whole section, a null value the key line.
    if (!key_name && !at.section_found) return TRUE;
    if (key_name && !at.key_found) return TRUE;
    const std::size_t from = key_name ? at.key_line.begin : at.section_begin;
    const std::size_t to = key_name ? at.key_line.next : at.section_end;
    if (from == to) return TRUE;
    pieces.Add(all.substr(0, from));
    pieces.Add(all.substr(to));
  } else {
    const std::string_view key = TrimLeft(key_name);
    const std::string_view new_value = TrimLeft(value);
    if (at.key_found) {
      // The key keeps its spelling and indentation as the file has them.
      const Line& line = at.key_line;
      const std::size_t name_end =
          static_cast<std::size_t>(at.key.name.data() - text.bytes) + at.key.name.size();
      pieces.Add(all.substr(0, name_end));
      pieces.Add("=");
      pieces.Add(new_value);
      pieces.Add(line.next > line.end ? all.substr(line.end, line.next - line.end) : line_end);
      pieces.Add(all.substr(line.next));
    } else {
      const bool new_section = !at.section_found;
      const std::size_t insert_at = new_section ? text.size : at.insert_at;
      const bool needs_line_end =
          new_section ? text.size > text.start && all.back() != '\n' && all.back() != '\r'
                      : at.insert_needs_line_end;
      pieces.Add(all.substr(0, insert_at));
      if (needs_line_end) pieces.Add(line_end);
      if (new_section) {
        pieces.Add("[");
        pieces.Add(section);
        pieces.Add("]");
        pieces.Add(line_end);
      }
      pieces.Add(key);
      pieces.Add("=");
      pieces.Add(new_value);
      pieces.Add(line_end);
      pieces.Add(all.substr(insert_at));
    }
  }
  if (!text.utf16) return Replace(file_name, text.mode, pieces) ? TRUE : FALSE;
  // A UTF-16 file is written back as UTF-16, whole.
  ProfileText utf8;
  ProfileText utf16;
  if (!pieces.JoinInto(utf8) || !Utf8ToUtf16(utf8.all(), utf16)) return FALSE;
  Pieces converted;
  converted.Add(utf16.all());
  return Replace(file_name, text.mode, converted) ? TRUE : FALSE;
}
