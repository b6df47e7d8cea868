// Reads the module file as the simulator's host reads it: by raw byte offsets,
// without the project's own record declarations, so that a record whose
// declaration drifts together with the code that uses it still shows. A PE32
// file (i386) is read by the 32-bit host's offsets, a PE32+ file (AMD64) by
// the 64-bit hosts'; the machine field of the file's header picks.
//
//   module_file_check FILE              checks the file; exit 1 on a problem
//   module_file_check --self-test FILE  corrupts copies of the file in memory
//                                       and checks that each corruption shows
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One entry of the section table: `size` is the in-memory size and `fileSize` the bytes actually
// stored in the file, which can differ; `SectionOf` uses the larger of the two, and `FileOffset`
// only maps the first `fileSize` bytes.
struct Section {
  std::string name;
  std::uint32_t rva = 0;
  std::uint32_t size = 0;
  std::uint32_t fileOffset = 0;
  std::uint32_t fileSize = 0;
  std::uint32_t flags = 0;
};

// `InCode` and `Writable` test these bits of a section's flags; a pointer counts as code or data
// only by the section it falls in.
constexpr std::uint32_t kSectionCode = 0x20000000;   // executable
constexpr std::uint32_t kSectionWrite = 0x80000000;  // writable

// Masked out of an element's image flags before they are compared with 0x83, so an element passes
// with this bit set or clear.
constexpr std::uint32_t kHiddenFlag = 0x40000000;

// The record facts each host relies on, in bytes.
struct Layout {
  const char* host;
  std::uint16_t machine;
  std::uint16_t optionalMagic;
  // The image's pointer width, 4 or 8. `ReadPointer` reads this many bytes, and the checks step
  // through pointer lists in strides of it.
  std::uint32_t pointer;
  // Linkage and ImportTable.
  std::uint32_t linkageInit, linkageDeinit, linkageFlags, linkagePriority, linkageVersion;
  // Offset of the first gauge-header pointer in Linkage; the second follows one `pointer` later
  // and a null one after that.
  std::uint32_t linkageHeaders;
  std::uint32_t importPointer, importEndId, importEndPointer;
  // GAUGEHDR.
  std::uint32_t headerSize, headerName, headerElements, headerRoutines, headerReserved1;
  std::uint32_t headerSizeX, headerReserved4, headerMouseRect, headerCallback, headerUserData;
  std::uint32_t headerParameters, headerUsage;
  // ELEMENT_HEADER.
  std::uint32_t elementGauge, elementNext, elementFailure, elementFlags, elementSpecial;
  // Where an element's common header ends; the static-image check requires zeros from here to
  // `staticImageSize`.
  std::uint32_t elementHeaderSize;
  // ELEMENT_STRING, from its source variables to its update callback.
  std::uint32_t stringSourceVars, stringBuffer, stringWidth, stringHeight, stringForeground;
  std::uint32_t stringBackground, stringHighlight, stringFont, stringWeight, stringCharset;
  std::uint32_t stringAlign, stringCapacity, stringCharHeight, stringCallback, stringSize;
  // ELEMENT_ICON and ELEMENT_STATIC_IMAGE.
  std::uint32_t iconSwitchType, iconScale, iconOffset, iconCount, iconCallback, iconSize;
  std::uint32_t staticImageSize;
  // MOUSERECT.
  std::uint32_t mouseRowSize, mouseFunction, mouseApiData;
};

// `Open` picks this layout when the COFF machine field is 0x14C and then requires the
// optional-header magic 0x10B. A mismatch between the two is reported instead of being read with
// the wrong offsets.
constexpr Layout kLayout32 = {
    .host = "32-bit (PE32, i386)",
    .machine = 0x14C,
    .optionalMagic = 0x10B,
    .pointer = 4,
    .linkageInit = 4,
    .linkageDeinit = 8,
    .linkageFlags = 12,
    .linkagePriority = 16,
    .linkageVersion = 20,
    .linkageHeaders = 24,
    .importPointer = 4,
    .importEndId = 8,
    .importEndPointer = 12,
    .headerSize = 252,
    .headerName = 4,
    .headerElements = 8,
    .headerRoutines = 12,
    .headerReserved1 = 40,
    .headerSizeX = 44,
    .headerReserved4 = 76,
    .headerMouseRect = 80,
    .headerCallback = 84,
    .headerUserData = 88,
    .headerParameters = 92,
    .headerUsage = 96,
    .elementGauge = 32,
    .elementNext = 40,
    .elementFailure = 44,
    .elementFlags = 48,
    .elementSpecial = 52,
    .elementHeaderSize = 60,
    .stringSourceVars = 60,
    .stringBuffer = 184,
    .stringWidth = 192,
    .stringHeight = 196,
    .stringForeground = 208,
    .stringBackground = 212,
    .stringHighlight = 216,
    .stringFont = 248,
    .stringWeight = 280,
    .stringCharset = 284,
    .stringAlign = 288,
    .stringCapacity = 292,
    .stringCharHeight = 308,
    .stringCallback = 312,
    .stringSize = 324,
    .iconSwitchType = 92,
    .iconScale = 100,
    .iconOffset = 108,
    .iconCount = 112,
    .iconCallback = 132,
    .iconSize = 140,
    .staticImageSize = 96,
    .mouseRowSize = 44,
    .mouseFunction = 36,
    .mouseApiData = 40,
};

// The SDK's 4-byte packing puts many 8-byte pointers at offsets 4 mod 8.
constexpr Layout kLayout64 = {
    .host = "64-bit (PE32+, AMD64)",
    .machine = 0x8664,
    .optionalMagic = 0x20B,
    .pointer = 8,
    .linkageInit = 4,
    .linkageDeinit = 12,
    .linkageFlags = 20,
    .linkagePriority = 24,
    .linkageVersion = 28,
    .linkageHeaders = 32,
    .importPointer = 4,
    .importEndId = 12,
    .importEndPointer = 16,
    .headerSize = 352,
    .headerName = 4,
    .headerElements = 12,
    .headerRoutines = 20,
    .headerReserved1 = 76,
    .headerSizeX = 84,
    .headerReserved4 = 124,
    .headerMouseRect = 132,
    .headerCallback = 140,
    .headerUserData = 148,
    .headerParameters = 156,
    .headerUsage = 164,
    .elementGauge = 32,
    .elementNext = 48,
    .elementFailure = 56,
    .elementFlags = 64,
    .elementSpecial = 68,
    .elementHeaderSize = 76,
    .stringSourceVars = 76,
    .stringBuffer = 228,
    .stringWidth = 244,
    .stringHeight = 248,
    .stringForeground = 268,
    .stringBackground = 272,
    .stringHighlight = 276,
    .stringFont = 336,
    .stringWeight = 368,
    .stringCharset = 372,
    .stringAlign = 376,
    .stringCapacity = 380,
    .stringCharHeight = 400,
    .stringCallback = 404,
    .stringSize = 420,
    .iconSwitchType = 116,
    .iconScale = 124,
    .iconOffset = 132,
    .iconCount = 136,
    .iconCallback = 164,
    .iconSize = 176,
    .staticImageSize = 148,
    .mouseRowSize = 52,
    .mouseFunction = 36,
    .mouseApiData = 44,
};

using Va = std::uint64_t;  // an address in the image as linked

// Owns the whole file as bytes and resolves addresses of the image as linked. `Open` must succeed
// before anything else is read, because it sets the layout, the image base, the directory RVAs and
// the section list. Until then the 32-bit layout and an empty section list stand, so every address
// read returns zero.
class ModuleFile {
 public:
  explicit ModuleFile(Bytes bytes) : bytes_(std::move(bytes)) {}

  // Parses the headers; an empty result means the file can be read further.
  std::string Open() {
    // At least 0x40 bytes are required so that the PE header offset at 0x3C can be read.
    if (bytes_.size() < 0x40 || bytes_[0] != 'M' || bytes_[1] != 'Z') return "not an MZ file";
    const std::uint32_t pe = U32(0x3C);
    // `pe + 24` covers the 4-byte signature and the 20-byte COFF header, so every field read up to
    // the optional header lies inside the file.
    if (pe + 24 > bytes_.size() || std::memcmp(&bytes_[pe], "PE\0\0", 4) != 0)
      return "no PE signature";
    const std::uint32_t machine = U16(pe + 4);
    if (machine == kLayout32.machine) {
      layout_ = &kLayout32;
    } else if (machine == kLayout64.machine) {
      layout_ = &kLayout64;
    } else {
      return "neither an i386 nor an AMD64 image";
    }
    // `NumberOfSections`. The loop below also stops at the end of the file, so a count that is too
    // large only yields fewer sections.
    const std::uint32_t sections = U16(pe + 6);
    const std::uint32_t optional = pe + 24;
    // The section table starts right after the optional header, whatever size it declares, not at
    // a fixed offset.
    const std::uint32_t optional_size = U16(pe + 20);
    // 0x2000 in the COFF Characteristics is the DLL flag.
    if ((U16(pe + 22) & 0x2000) == 0) return "not a DLL";
    if (U16(optional) != layout_->optionalMagic) {
      return std::string("the optional header does not match the machine of a ") + layout_->host +
             " image";
    }
    // PE32+ has an 8-byte image base and no base of data, so its data
    // directories start 16 bytes later.
    std::uint32_t directories = 0;
    if (layout_ == &kLayout32) {
      // On PE32 the image base is a 4-byte field at +28.
      imageBase_ = U32(optional + 28);
      directories = optional + 96;
    } else {
      // On PE32+ the image base is 8 bytes at +24, assembled from two 32-bit reads, low half
      // first.
      imageBase_ = U32(optional + 24) | static_cast<Va>(U32(optional + 28)) << 32;
      directories = optional + 112;
    }
    // Directory entries are 8 bytes each (RVA, size): index 0 is exports, 1 imports, 2 resources.
    // Only the RVAs are kept, and 0 means the directory is absent.
    exportRva_ = U32(directories);
    importRva_ = U32(directories + 1 * 8);
    resourceRva_ = U32(directories + 2 * 8);
    // Section headers are 40 bytes: name at +0, virtual size +8, RVA +12, raw size +16, raw offset
    // +20, flags +36.
    std::uint32_t at = optional + optional_size;
    for (std::uint32_t i = 0; i < sections && at + 40 <= bytes_.size(); ++i, at += 40) {
      Section section;
      // A section name fills up to 8 bytes and need not end in a NUL, so `strnlen` bounds it.
      section.name.assign(reinterpret_cast<const char*>(&bytes_[at]),
                          strnlen(reinterpret_cast<const char*>(&bytes_[at]), 8));
      section.size = U32(at + 8);
      section.rva = U32(at + 12);
      section.fileSize = U32(at + 16);
      section.fileOffset = U32(at + 20);
      section.flags = U32(at + 36);
      sections_.push_back(section);
    }
    return {};
  }

  // Returns the layout `Open` chose, or the 32-bit one if `Open` failed before reaching the
  // machine field.
  const Layout& L() const { return *layout_; }

  // Exported names and their addresses.
  std::map<std::string, Va> Exports() const {
    std::map<std::string, Va> exports;
    if (exportRva_ == 0) return exports;
    const Va dir = imageBase_ + exportRva_;
    // Export directory fields: the name count at +24, then the RVAs of the function, name and
    // ordinal tables at +28, +32 and +36.
    const std::uint32_t count = Read32(dir + 24);
    const Va functions = imageBase_ + Read32(dir + 28);
    const Va names = imageBase_ + Read32(dir + 32);
    const Va ordinals = imageBase_ + Read32(dir + 36);
    // At most 1000 names are read, each cut at 64 characters. An ordinal indexes the function
    // table directly without the ordinal base. A repeated name keeps the last address.
    for (std::uint32_t i = 0; i < count && i < 1000; ++i) {
      const std::string name = Text(imageBase_ + Read32(names + 4 * i), 64);
      const std::uint32_t ordinal = Read16(ordinals + 2 * i);
      exports[name] = imageBase_ + Read32(functions + 4 * ordinal);
    }
    return exports;
  }

  Va ImageBase() const { return imageBase_; }
  // Zero when the file has no import directory; the corruption that renames a DLL relies on this
  // address.
  Va ImportDirectory() const { return importRva_ == 0 ? 0 : imageBase_ + importRva_; }

  // The names of the DLLs the file imports from.
  std::vector<std::string> ImportedDlls() const {
    std::vector<std::string> dlls;
    if (importRva_ == 0) return dlls;
    // Import descriptors are 20 bytes with the DLL name RVA at +12; a zero name ends the list.
    // Because the cap is tested after the push, at most 101 names come back.
    for (Va entry = imageBase_ + importRva_; Read32(entry + 12) != 0; entry += 20) {
      dlls.push_back(Text(imageBase_ + Read32(entry + 12), 64));
      if (dlls.size() > 100) break;
    }
    return dlls;
  }

  // The ids of the resources of one type (2 bitmaps, 16 version).
  std::vector<std::uint32_t> ResourceIds(std::uint32_t type) const {
    std::vector<std::uint32_t> ids;
    if (resourceRva_ == 0) return ids;
    const Va root = imageBase_ + resourceRva_;
    // A resource directory holds named-entry and id-entry counts at +12 and +14, followed by
    // 8-byte entries from +16. Named entries carry their high bit set, so they never equal a small
    // type such as 2.
    const std::uint32_t entries = Read16(root + 12) + Read16(root + 14);
    for (std::uint32_t i = 0; i < entries && i < 1000; ++i) {
      const Va entry = root + 16 + 8 * i;
      if (Read32(entry) != type) continue;
      // The high bit of the entry's offset marks a subdirectory. It is masked off and the rest is
      // taken from the resource root, as with `root + 16` below.
      const Va named = root + (Read32(entry + 4) & 0x7FFFFFFF);
      const std::uint32_t count = Read16(named + 12) + Read16(named + 14);
      for (std::uint32_t j = 0; j < count && j < 1000; ++j)
        ids.push_back(Read32(named + 16 + 8 * j));
    }
    return ids;
  }

  const Section* SectionOf(Va va) const {
    // Addresses below the image base, or more than 32 bits past it, belong to no section. This is
    // how a null pointer fails `InCode` and `Writable` whenever the image base is non-zero.
    if (va < imageBase_ || va - imageBase_ > 0xFFFFFFFFu) return nullptr;
    const auto rva = static_cast<std::uint32_t>(va - imageBase_);
    for (const Section& section : sections_) {
      // Uses the larger of the virtual and raw sizes, so a section's zero-filled tail still counts
      // as inside it. The first section that matches wins.
      if (rva >= section.rva && rva < section.rva + std::max(section.size, section.fileSize))
        return &section;
    }
    return nullptr;
  }
  bool InCode(Va va) const {
    const Section* section = SectionOf(va);
    return section != nullptr && (section->flags & kSectionCode) != 0;
  }
  bool Writable(Va va) const {
    const Section* section = SectionOf(va);
    return section != nullptr && (section->flags & kSectionWrite) != 0;
  }

  std::uint8_t Read8(Va va) const {
    const std::optional<std::size_t> offset = FileOffset(va);
    // Bytes inside a section but past its raw data, or not in any section, read as zero. Every
    // wider read and `Text` inherit this, so an unmapped pointer yields zeros rather than a
    // failure.
    return offset ? bytes_[*offset] : 0;  // uninitialised data reads as zero
  }
  // Little-endian: the byte at `va` is the low one. For example, bytes 0x34 0x12 read as 0x1234.
  std::uint32_t Read16(Va va) const { return Read8(va) | Read8(va + 1) << 8; }
  std::uint32_t Read32(Va va) const {
    return Read16(va) | static_cast<std::uint32_t>(Read16(va + 2)) << 16;
  }
  std::uint64_t Read64(Va va) const {
    return Read32(va) | static_cast<std::uint64_t>(Read32(va + 4)) << 32;
  }
  // A pointer of the image's own width.
  Va ReadPointer(Va va) const { return layout_->pointer == 8 ? Read64(va) : Read32(va); }
  std::int32_t ReadS32(Va va) const { return static_cast<std::int32_t>(Read32(va)); }
  // Takes the 8 little-endian bytes and reinterprets them bit for bit as a double through
  // `memcpy`; there is no numeric conversion.
  double ReadDouble(Va va) const {
    const std::uint64_t bits = Read64(va);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // Stops at a NUL or after `limit` bytes. An unmapped address therefore gives an empty string.
  std::string Text(Va va, std::size_t limit) const {
    std::string text;
    for (std::size_t i = 0; i < limit; ++i) {
      const std::uint8_t c = Read8(va + i);
      if (c == 0) break;
      text.push_back(static_cast<char>(c));
    }
    return text;
  }

  // Returns no value when the address is outside every section, past the section's raw data, or
  // past the end of the file. `Poke` then writes nothing.
  std::optional<std::size_t> FileOffset(Va va) const {
    const Section* section = SectionOf(va);
    if (section == nullptr) return std::nullopt;
    const Va within = va - imageBase_ - section->rva;
    if (within >= section->fileSize) return std::nullopt;
    const Va offset = section->fileOffset + within;
    if (offset >= bytes_.size()) return std::nullopt;
    return static_cast<std::size_t>(offset);
  }

 private:
  // Raw file-offset reads used only while parsing the headers in `Open`. Past the end they return
  // zero instead of reading out of bounds.
  std::uint32_t U16(std::size_t at) const {
    return at + 2 <= bytes_.size() ? bytes_[at] | bytes_[at + 1] << 8 : 0;
  }
  std::uint32_t U32(std::size_t at) const {
    return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
  }

  Bytes bytes_;
  // Kept as a pointer to one of the two constant layouts; `Open` tells the hosts apart by
  // comparing this pointer with `&kLayout32`.
  const Layout* layout_ = &kLayout32;
  Va imageBase_ = 0;
  std::uint32_t exportRva_ = 0;
  std::uint32_t importRva_ = 0;
  std::uint32_t resourceRva_ = 0;
  std::vector<Section> sections_;
};

// ---------------------------------------------------------------------------
// What the file must hold.

struct StringRow {
  const char* name;
  std::int32_t x, y, width;
  // Expected `max_string_length`, compared against only the low 16 bits of that field.
  std::uint32_t chars;
  // Compared with the whole `draw_text_flags` word.
  std::uint32_t align;  // 0 left, 1 centre, 2 right
};

// The 67 string elements of gps in chain order.
const StringRow kStrings[] = {
    {"savedSlot14", 178, 58, 42, 10, 2},
    {"savedSlot13", 136, 58, 42, 10, 2},
    {"savedSlot12", 94, 58, 42, 10, 2},
    {"savedSlot11", 52, 58, 42, 10, 2},
    {"savedSlot10", 10, 58, 42, 10, 2},
    {"savedSlot9", 178, 42, 42, 10, 2},
    {"savedSlot8", 136, 42, 42, 10, 2},
    {"savedSlot7", 94, 42, 42, 10, 2},
    {"savedSlot6", 52, 42, 42, 10, 2},
    {"savedSlot5", 10, 42, 42, 10, 2},
    {"savedSlot4", 178, 26, 42, 10, 2},
    {"savedSlot3", 136, 26, 42, 10, 2},
    {"savedSlot2", 94, 26, 42, 10, 2},
    {"savedSlot1", 52, 26, 42, 10, 2},
    {"savedSlot0", 10, 26, 42, 10, 2},
    {"savedHeader", 10, 10, 42, 10, 2},
    {"runwayIlsLine2", 15, 58, 220, 32, 0},
    {"runwayIlsLine1", 15, 42, 220, 32, 0},
    {"runwayDimensions", 15, 26, 220, 32, 0},
    {"runwayHeader", 15, 10, 220, 32, 0},
    {"navaidAircraftBearing", 195, 58, 35, 100, 2},
    {"navaidAircraftBearingLabel", 160, 58, 35, 100, 2},
    {"navaidAircraftRange", 100, 58, 60, 100, 2},
    {"navaidAircraftRangeLabel", 0, 58, 100, 100, 2},
    {"navaidAirportBearing", 195, 42, 35, 100, 2},
    {"navaidAirportBearingLabel", 160, 42, 35, 100, 2},
    {"navaidAirportRange", 100, 42, 60, 100, 2},
    {"navaidAirportRangeLabel", 0, 42, 100, 100, 2},
    {"navaidName", 50, 10, 320, 25, 0},
    {"navaidNameLabel", 0, 10, 50, 100, 2},
    {"navaidIdent", 180, 26, 30, 8, 2},
    {"navaidIdentLabel", 145, 26, 35, 12, 2},
    {"navaidFrequency", 75, 26, 75, 12, 2},
    {"navaidListLabel", 20, 26, 55, 12, 2},
    {"detailsMagVar", 180, 58, 45, 32, 2},
    {"detailsMagVarLabel", 150, 58, 25, 32, 2},
    {"detailsLonMinutes", 95, 58, 35, 32, 2},
    {"detailsLonDegrees", 35, 58, 55, 32, 2},
    {"detailsLonLabel", 10, 58, 40, 32, 2},
    {"detailsElevation", 180, 42, 45, 32, 2},
    {"detailsElevationLabel", 145, 42, 30, 32, 2},
    {"detailsLatMinutes", 95, 42, 35, 32, 2},
    {"detailsLatDegrees", 35, 42, 55, 32, 2},
    {"detailsLatLabel", 10, 42, 40, 32, 2},
    {"detailsCity", 50, 26, 180, 32, 0},
    {"detailsCityLabel", 10, 26, 40, 10, 2},
    {"detailsName", 50, 10, 270, 32, 0},
    {"detailsIdent", 10, 10, 40, 32, 2},
    {"airportEte", 196, 58, 38, 50, 2},
    {"airportEteLabel", 160, 58, 38, 50, 2},
    {"airportGroundSpeed", 191, 42, 53, 50, 2},
    {"airportGroundSpeedLabel", 153, 42, 38, 50, 2},
    {"airportDistance", 111, 42, 53, 50, 2},
    {"airportDistanceLabel", 83, 42, 38, 50, 0},
    {"airportRelBearing", 127, 58, 38, 32, 2},
    {"airportRelBearingLabel", 83, 58, 58, 32, 0},
    {"airportTrack", 40, 58, 38, 32, 2},
    {"airportTrackLabel", 0, 58, 38, 32, 2},
    {"airportBearing", 40, 42, 38, 32, 2},
    {"airportBearingLabel", 0, 42, 38, 32, 2},
    {"airportName", 55, 26, 180, 32, 0},
    {"airportNameLabel", 8, 26, 45, 32, 2},
    {"airportCity", 58, 10, 182, 32, 0},
    {"airportIdentChar3", 43, 10, 12, 2, 1},
    {"airportIdentChar2", 32, 10, 12, 2, 1},
    {"airportIdentChar1", 21, 10, 12, 2, 1},
    {"airportIdentChar0", 10, 10, 12, 2, 1},
};

// Mouse-table rows: type (0 end, 1 parent, 2 child, 3 end parent, 4 tooltip).
struct MouseRow {
  std::uint32_t type;
  std::int32_t x, y, width, height;
  // Expected cursor. Every row except the children carries -1 here.
  std::int32_t cursor;
  std::int32_t helpId;
  std::uint32_t flags;
  // For type-4 rows, a non-null `tooltip` means `mouse_function` must point at exactly this text;
  // a null one means it must point at a writable buffer.
  const char* tooltip;  // tooltip rows: the fixed text, or null for a buffer
};

constexpr std::uint32_t kLeft = 0x20000000;
constexpr std::uint32_t kLeftRepeat = 0x20200000;
// `kLeftRepeat` is `kLeft` with 0x00200000 added, and `kLeftRight` is `kLeft` with 0x80000000
// added. Each is compared with the whole `mouse_flags` word.
constexpr std::uint32_t kLeftRight = 0xA0000000;

// Builds the expected table for the gps gauge: 3 leading rows; five 50×25 parents along y=80, each
// with a buffer tooltip and an end-parent; six children; five more parents along y=105; five
// children; a closing end-parent; and the end row. That makes 3+15+6+15+5+2 = 46 rows.
std::vector<MouseRow> GpsMouseRows() {
  const MouseRow end_parent{3, 0, 0, 0, 0, -1, 0, 0, nullptr};
  std::vector<MouseRow> rows = {
      {1, 0, 0, 0, 0, -1, 0, 0, nullptr},
      {1, 235, 0, 15, 15, -1, 43911, 0, nullptr},
      end_parent,
  };
  for (int i = 0; i < 5; ++i) {
    rows.push_back({1, 50 * i, 80, 50, 25, -1, 0, 0, nullptr});
    rows.push_back({4, 0, 0, 0, 0, -1, 0, 0, nullptr});
    rows.push_back(end_parent);
  }
  rows.push_back({2, 235, 0, 15, 15, 5, 0, kLeft, nullptr});
  rows.push_back({2, 0, 80, 50, 25, 5, 0, kLeftRepeat, nullptr});
  rows.push_back({2, 50, 80, 50, 25, 2, 0, kLeftRepeat, nullptr});
  rows.push_back({2, 100, 80, 50, 25, 1, 0, kLeftRepeat, nullptr});
  rows.push_back({2, 150, 80, 50, 25, 2, 0, kLeftRight, nullptr});
  rows.push_back({2, 200, 80, 50, 25, 1, 0, kLeftRight, nullptr});
  // The null third entry gives that lower-row tooltip a buffer, so the table holds six buffers:
  // five from the upper row and this one. `CheckMouseTable` requires exactly that count.
  const char* lower_tooltips[] = {"Next Page", "Activate", nullptr, "Save Current Airport",
                                  "Load Saved Airport"};
  for (int i = 0; i < 5; ++i) {
    rows.push_back({1, 50 * i, 105, 50, 25, -1, 0, 0, nullptr});
    rows.push_back({4, 0, 0, 0, 0, -1, 0, 0, lower_tooltips[i]});
    rows.push_back(end_parent);
  }
  rows.push_back({2, 0, 105, 50, 25, 5, 0, kLeftRepeat, nullptr});
  rows.push_back({2, 50, 105, 50, 25, 5, 0, kLeftRight, nullptr});
  rows.push_back({2, 100, 105, 50, 25, -1, 0, kLeftRepeat, nullptr});
  rows.push_back({2, 150, 105, 50, 25, 5, 0, kLeftRepeat, nullptr});
  rows.push_back({2, 200, 105, 50, 25, 5, 0, kLeftRepeat, nullptr});
  rows.push_back(end_parent);
  rows.push_back({0, 0, 0, 0, 0, -1, 0, 0, nullptr});
  return rows;
}

// The icon gauge's table: one parent with a help id, one 50×25 left-click child with cursor 5,
// then end-parent and end row.
std::vector<MouseRow> IconMouseRows() {
  return {
      {1, 0, 0, 0, 0, -1, 43911, 0, nullptr},
      {2, 0, 0, 50, 25, 5, 0, kLeft, nullptr},
      {3, 0, 0, 0, 0, -1, 0, 0, nullptr},
      {0, 0, 0, 0, 0, -1, 0, 0, nullptr},
  };
}

// Walks the records a host reads, starting from the exports, and collects a message for each
// mismatch instead of stopping at the first. `Run` returns the list, and an empty list means the
// file passes. It holds references to the file and its layout, so the `ModuleFile` must outlive
// it.
class Checker {
 public:
  explicit Checker(const ModuleFile& file) : f_(file), l_(file.L()) {}

  std::vector<std::string> Run() {
    const std::map<std::string, Va> exports = f_.Exports();
    std::vector<std::string> names;
    for (const auto& [name, address] : exports) names.push_back(name);
    // The map is ordered by name, so the vector comes out sorted. Exactly these four exports must
    // exist, no more and no fewer.
    Expect(names == std::vector<std::string>{"GetICAO", "ImportTable", "Linkage", "SetICAO"},
           "exports are GetICAO, ImportTable, Linkage, SetICAO");
    const auto linkage = exports.find("Linkage");
    const auto import_table = exports.find("ImportTable");
    // Everything after this follows pointers from Linkage or ImportTable, so without either export
    // only the name mismatch is reported.
    if (linkage == exports.end() || import_table == exports.end()) return problems_;
    CheckImportTable(import_table->second);
    CheckLinkage(linkage->second);
    const std::vector<std::uint32_t> bitmaps = f_.ResourceIds(2);
    // Bitmap resources are type 2. Each of these ids must be among them, and extra ids are not
    // reported.
    for (std::uint32_t id : {256u, 512u, 513u, 768u}) {
      Expect(std::find(bitmaps.begin(), bitmaps.end(), id) != bitmaps.end(),
             "bitmap resource " + std::to_string(id));
    }
    Expect(!f_.ResourceIds(16).empty(), "a version resource");
    // The simulator loads the module with nothing beside it.
    for (std::string dll : f_.ImportedDlls()) {
      // DLL names are compared in lower case, on a per-iteration copy.
      for (char& c : dll) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      Expect(dll == "kernel32.dll" || dll == "msvcrt.dll" || dll == "user32.dll",
             "imports from " + dll + ", not a system DLL");
    }
    return problems_;
  }

 private:
  void Expect(bool ok, const std::string& what) {
    if (!ok) problems_.push_back(what);
  }
  // Both sides are widened to 64 bits, so unsigned 32-bit fields and negative expectations such as
  // -1 compare without wrapping. The message shows both values.
  void Equal(std::int64_t actual, std::int64_t expected, const std::string& what) {
    if (actual != expected) {
      problems_.push_back(what + ": " + std::to_string(actual) + ", expected " +
                          std::to_string(expected));
    }
  }
  Va Pointer(Va va) const { return f_.ReadPointer(va); }

  // ImportTable is two (id, pointer) pairs. The first must be id 0x0F with a null pointer and the
  // second an end marker of id 0 with a null pointer. On 64-bit the pointers sit at 4 and 16 and
  // the end id at 12.
  void CheckImportTable(Va table) {
    Expect(f_.Writable(table), "ImportTable is writable data");
    Equal(f_.Read32(table + 0), 0x0F, "ImportTable first id");
    Expect(Pointer(table + l_.importPointer) == 0, "ImportTable first pointer is null");
    Equal(f_.Read32(table + l_.importEndId), 0, "ImportTable end id");
    Expect(Pointer(table + l_.importEndPointer) == 0, "ImportTable end pointer is null");
  }

  void CheckLinkage(Va linkage) {
    Equal(f_.Read32(linkage + 0), 0x13, "Linkage ModuleID");
    Expect(f_.InCode(Pointer(linkage + l_.linkageInit)), "Linkage ModuleInit is code");
    Expect(f_.InCode(Pointer(linkage + l_.linkageDeinit)), "Linkage ModuleDeinit is code");
    Equal(f_.Read32(linkage + l_.linkageFlags), 0, "Linkage ModuleFlags");
    Equal(f_.Read32(linkage + l_.linkagePriority), 0, "Linkage ModulePriority");
    Equal(f_.Read32(linkage + l_.linkageVersion), 0x900, "Linkage ModuleVersion");
    // The header list inside Linkage: gps first, icon second, then a null pointer ending the list.
    const Va gps = Pointer(linkage + l_.linkageHeaders);
    const Va icon = Pointer(linkage + l_.linkageHeaders + l_.pointer);
    Expect(Pointer(linkage + l_.linkageHeaders + 2 * l_.pointer) == 0,
           "Linkage header list ends after two");
    Expect(gps != 0 && f_.Writable(gps), "Linkage header 0 is writable data");
    Expect(icon != 0 && f_.Writable(icon), "Linkage header 1 is writable data");
    // Stops before the header checks when either pointer is null, since they would otherwise read
    // every field from address zero.
    if (gps == 0 || icon == 0) return;
    CheckHeader(gps, "gps", 250);
    CheckHeader(icon, "icon", 30);
    CheckGpsElements(gps);
    CheckIconElements(icon);
    CheckMouseTable(Pointer(gps + l_.headerMouseRect), GpsMouseRows(), "gps");
    CheckMouseTable(Pointer(icon + l_.headerMouseRect), IconMouseRows(), "icon");
  }

  // `width` is the expected `size_x_mm`: 250 for gps, 30 for icon. The header's name must match
  // the `name` given here, cut at 16 characters.
  void CheckHeader(Va header, const std::string& name, std::int64_t width) {
    const std::string at = name + " header ";
    Equal(f_.Read32(header + 0), 800, at + "version");
    Expect(f_.Text(Pointer(header + l_.headerName), 16) == name, at + "name");
    Expect(f_.Writable(Pointer(header + l_.headerElements)), at + "element list is writable data");
    // Seven routine pointers follow each other from `headerRoutines`. For example, on 64-bit they
    // sit at offsets 20, 28, …, 68, and each must lie in an executable section.
    for (std::uint32_t i = 0; i < 7; ++i) {
      const std::uint32_t routine = l_.headerRoutines + i * l_.pointer;
      Expect(f_.InCode(Pointer(header + routine)),
             at + "routine at " + std::to_string(routine) + " is code");
    }
    Equal(f_.Read32(header + l_.headerSizeX), width, at + "size_x_mm");
    Expect(f_.Writable(Pointer(header + l_.headerMouseRect)), at + "mouse_rect is writable data");
    Expect(f_.InCode(Pointer(header + l_.headerCallback)), at + "gauge_callback is code");
    Expect(Pointer(header + l_.headerParameters) == 0, at + "parameters left to the host");
    Expect(Pointer(header + l_.headerUsage) == 0, at + "usage is null");
    // Everything else of the header is the host's: zero in the file.
    const auto modules = [&](std::uint32_t offset) {
      return (offset >= l_.headerSizeX && offset < l_.headerSizeX + 4) ||
             (offset >= l_.headerMouseRect && offset < l_.headerMouseRect + l_.pointer) ||
             (offset >= l_.headerCallback && offset < l_.headerCallback + l_.pointer);
    };
    for (std::uint32_t offset = l_.headerReserved1; offset < l_.headerSize; offset += 4) {
      if (modules(offset)) continue;
      if (f_.Read32(header + offset) != 0) {
        problems_.push_back(at + "byte " + std::to_string(offset) + " is not zero");
        // Only the first non-zero word is reported, to keep one message per header.
        break;
      }
    }
  }

  // One element header: type, bitmap, position, back-reference, flags.
  void CheckElementHeader(Va element, std::uint32_t type, std::int32_t resource, std::int32_t x,
                          std::int32_t y, Va gauge, const std::string& at) {
    Expect(f_.Writable(element), at + " is writable data");
    Equal(f_.Read32(element + 0), type, at + " element_type");
    Equal(f_.ReadS32(element + 4), resource, at + " resource_id");
    Equal(f_.ReadS32(element + 8), x, at + " x");
    Equal(f_.ReadS32(element + 12), y, at + " y");
    // Bytes 16 to 31 of every element header must be zero on both hosts.
    for (std::uint32_t offset : {16u, 20u, 24u, 28u}) {
      Equal(f_.ReadS32(element + offset), 0, at + " byte " + std::to_string(offset));
    }
    // Each element must point back at the header of the gauge whose chain holds it.
    Expect(Pointer(element + l_.elementGauge) == gauge, at + " gauge_header is its gauge");
    Expect(Pointer(element + l_.elementFailure) == 0, at + " failure_systems is null");
    Equal(f_.Read32(element + l_.elementFlags) & ~kHiddenFlag, 0x83, at + " image_flags");
    Equal(f_.Read32(element + l_.elementSpecial), 0, at + " aircraft_special_instrumentation");
  }

  // The element after `element` in the chain: its next-element list holds
  // exactly one entry (or none at the end).
  Va Next(Va element, const std::string& at) {
    // A null list ends the chain and makes the callers stop walking. Otherwise only the first
    // entry is followed, and a second non-null entry is reported.
    const Va list = Pointer(element + l_.elementNext);
    if (list == 0) return 0;
    Expect(f_.Writable(list), at + " next_element list is writable data");
    const Va next = Pointer(list);
    if (next != 0)
      Expect(Pointer(list + l_.pointer) == 0, at + " next_element list holds one entry");
    return next;
  }

  // Walks the gps chain in a fixed order: the background (type 0, bitmap 256), then the string
  // elements in `kStrings` order (type 2, no bitmap), then the steering indicator (type 4, bitmap
  // 512), which must be last. A chain that ends early is reported once and the walk stops.
  void CheckGpsElements(Va gps) {
    const Va list = Pointer(gps + l_.headerElements);
    Va element = Pointer(list);
    // The header's element list must hold the background alone.
    Expect(Pointer(list + l_.pointer) == 0, "gps element list holds one entry");
    CheckElementHeader(element, 0, 256, 0, 0, gps, "gps background");
    element = Next(element, "gps background");
    std::vector<Va> callbacks;
    for (const StringRow& row : kStrings) {
      if (element == 0) {
        problems_.push_back(std::string("gps chain ends before ") + row.name);
        return;
      }
      const std::string at = std::string("gps ") + row.name;
      CheckElementHeader(element, 2, -1, row.x, row.y, gps, at);
      // The whole source-variable block must be zero. Only the first non-zero word is reported.
      for (std::uint32_t offset = l_.stringSourceVars; offset < l_.stringBuffer; offset += 4) {
        if (f_.Read32(element + offset) != 0) {
          problems_.push_back(at + " source variables are not empty");
          break;
        }
      }
      Expect(Pointer(element + l_.stringBuffer) == 0, at + " string buffer left to the host");
      Equal(f_.ReadS32(element + l_.stringWidth), row.width, at + " width");
      Equal(f_.ReadS32(element + l_.stringHeight), 17, at + " height");
      Equal(f_.Read32(element + l_.stringForeground), 0x00FFFFFF, at + " fg_color");
      Equal(f_.Read32(element + l_.stringBackground), 0, at + " bg_color");
      Equal(f_.Read32(element + l_.stringHighlight), 0, at + " hilite_color");
      // The font name is stored as characters inside the element, so a pointer written there reads
      // as other bytes and fails the comparison.
      Expect(f_.Text(element + l_.stringFont, 32) == "Arial", at + " font_name Arial inline");
      Equal(f_.ReadS32(element + l_.stringWeight), 725, at + " font_weight");
      // The charset is a single byte, so the bytes after it are not compared here.
      Equal(f_.Read8(element + l_.stringCharset), 1, at + " font_charset");
      Equal(f_.Read32(element + l_.stringAlign), row.align, at + " draw_text_flags");
      // Only the low 16 bits are compared, so a capacity shifted into the upper half reads as
      // zero.
      Equal(f_.Read16(element + l_.stringCapacity), row.chars, at + " max_string_length");
      Equal(f_.ReadS32(element + l_.stringCharHeight), 12, at + " char_height");
      const Va callback = Pointer(element + l_.stringCallback);
      Expect(f_.InCode(callback), at + " update_cb is code");
      callbacks.push_back(callback);
      element = Next(element, at);
    }
    // Each element has its own callback but the 15 saved slots, which share
    // one routine through their own small callbacks.
    std::sort(callbacks.begin(), callbacks.end());
    // After sorting, any two equal callbacks sit next to each other, so `adjacent_find` finds a
    // shared routine if there is one.
    Expect(std::adjacent_find(callbacks.begin(), callbacks.end()) == callbacks.end(),
           "gps string callbacks are distinct");
    if (element == 0) {
      problems_.push_back("gps chain ends before the steering indicator");
      return;
    }
    CheckElementHeader(element, 4, 512, 235, 65, gps, "gps steering indicator");
    Equal(f_.ReadS32(element + l_.iconSwitchType), 3, "gps steering indicator switch_type");
    // Compared exactly: the field must hold the bit pattern of 1.0.
    Expect(f_.ReadDouble(element + l_.iconScale) == 1.0, "gps steering indicator scale 1.0");
    Equal(f_.ReadS32(element + l_.iconOffset), 0, "gps steering indicator offset");
    Equal(f_.ReadS32(element + l_.iconCount), 2, "gps steering indicator num_icons");
    Expect(f_.InCode(Pointer(element + l_.iconCallback)),
           "gps steering indicator update_cb is code");
    // The last word of the icon element, just before `iconSize`.
    Equal(f_.Read32(element + l_.iconSize - 4), 0, "gps steering indicator reserved1");
    Equal(Next(element, "gps steering indicator"), 0, "gps chain ends at the indicator");
  }

  // The icon gauge has one static image element (type 0, bitmap 768). Every word from the end of
  // its element header to `staticImageSize` must be zero; on 64-bit these are offsets 76 to 144.
  // Nothing may follow it in the chain.
  void CheckIconElements(Va icon) {
    const Va list = Pointer(icon + l_.headerElements);
    const Va element = Pointer(list);
    Expect(Pointer(list + l_.pointer) == 0, "icon element list holds one entry");
    CheckElementHeader(element, 0, 768, 0, 0, icon, "icon face");
    for (std::uint32_t offset = l_.elementHeaderSize; offset < l_.staticImageSize; offset += 4) {
      Equal(f_.Read32(element + offset), 0, "icon face host byte " + std::to_string(offset));
    }
    Equal(Next(element, "icon face"), 0, "icon chain ends at its face");
  }

  // Compares each expected row with the table, one row every `mouseRowSize` bytes from `table`.
  // Row numbers in messages start at 1. What `mouse_function` must hold depends on the row type.
  void CheckMouseTable(Va table, const std::vector<MouseRow>& rows, const std::string& gauge) {
    std::vector<Va> tooltip_buffers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const MouseRow& row = rows[i];
      const Va at_va = table + i * l_.mouseRowSize;
      const std::string at = gauge + " mouse row " + std::to_string(i + 1);
      Equal(f_.Read32(at_va + 0), row.type, at + " rect_type");
      Equal(f_.ReadS32(at_va + 4), row.x, at + " x");
      Equal(f_.ReadS32(at_va + 8), row.y, at + " y");
      Equal(f_.ReadS32(at_va + 12), row.width, at + " width");
      Equal(f_.ReadS32(at_va + 16), row.height, at + " height");
      Equal(f_.ReadS32(at_va + 20), row.cursor, at + " cursor");
      Equal(f_.ReadS32(at_va + 24), row.helpId, at + " help_id");
      Equal(f_.Read32(at_va + 28), row.flags, at + " mouse_flags");
      Equal(f_.Read32(at_va + 32), 0, at + " event_id");
      Expect(Pointer(at_va + l_.mouseApiData) == 0, at + " api_data is null");
      const Va function = Pointer(at_va + l_.mouseFunction);
      // Children need a handler in code, fixed tooltips must match their text within 100
      // characters, buffer tooltips must be writable and are collected, and every other row needs
      // a null function.
      if (row.type == 2) {
        Expect(f_.InCode(function), at + " handler is code");
      } else if (row.type == 4 && row.tooltip != nullptr) {
        Expect(f_.Text(function, 100) == row.tooltip, at + " tooltip \"" + row.tooltip + "\"");
      } else if (row.type == 4) {
        Expect(f_.Writable(function), at + " tooltip buffer is writable data");
        tooltip_buffers.push_back(function);
      } else {
        Expect(function == 0, at + " mouse_function is null");
      }
    }
    // The upper row's five buffers lie 100 bytes apart; the blank button's
    // is a buffer of its own.
    if (gauge == "gps" && tooltip_buffers.size() == 6) {
      for (std::size_t i = 1; i < 5; ++i) {
        Equal(static_cast<std::int64_t>(tooltip_buffers[i] - tooltip_buffers[i - 1]), 100,
              "gps tooltip buffer " + std::to_string(i) + " follows the one before");
      }
      Expect(
          tooltip_buffers[5] < tooltip_buffers[0] || tooltip_buffers[5] >= tooltip_buffers[4] + 100,
          "gps blank tooltip buffer is its own");
    } else if (gauge == "gps") {
      problems_.push_back("gps mouse table has " + std::to_string(tooltip_buffers.size()) +
                          " tooltip buffers, expected 6");
    }
  }

  const ModuleFile& f_;
  const Layout& l_;
  std::vector<std::string> problems_;
};

// Parses a fresh `ModuleFile` on each call, so every corrupted copy is read from scratch. A header
// problem becomes the single entry of the result.
std::vector<std::string> Check(const Bytes& bytes) {
  ModuleFile file(bytes);
  if (const std::string problem = file.Open(); !problem.empty()) return {problem};
  return Checker(file).Run();
}

// Corruptions a drifted declaration would cause; each must be caught.
struct Corruption {
  const char* what;
  // Gets the file parsed from the unmodified bytes, which it uses to find addresses, and writes
  // only into the copy.
  std::function<void(const ModuleFile&, Bytes&)> apply;
};

// Writes `size` little-endian bytes at the file offset of `va`. When the address has no file bytes
// or the write would run past the end, nothing changes and the corruption goes unnoticed, so it is
// reported as missed.
void Poke(const ModuleFile& file, Bytes& bytes, Va va, std::uint64_t value, std::uint32_t size) {
  const std::optional<std::size_t> offset = file.FileOffset(va);
  if (!offset || *offset + size > bytes.size()) return;
  for (std::uint32_t i = 0; i < size; ++i)
    bytes[*offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void Poke32(const ModuleFile& file, Bytes& bytes, Va va, std::uint32_t value) {
  Poke(file, bytes, va, value, 4);
}
// Writes `value` with the image's own pointer width, 4 or 8 bytes.
void PokePointer(const ModuleFile& file, Bytes& bytes, Va va, Va value) {
  Poke(file, bytes, va, value, file.L().pointer);
}

// `at` throws when Linkage is missing. `SelfTest` calls this only after the unmodified file has
// passed, so the export is present then.
Va GpsHeader(const ModuleFile& file) {
  return file.ReadPointer(file.Exports().at("Linkage") + file.L().linkageHeaders);
}

// Follows the gps header to its element list, then to the background, then through the
// background's next list to the first string element of the chain.
Va FirstString(const ModuleFile& file) {
  const Layout& l = file.L();
  const Va background = file.ReadPointer(file.ReadPointer(GpsHeader(file) + l.headerElements));
  return file.ReadPointer(file.ReadPointer(background + l.elementNext));
}

// Moves the pointer at `from` to `to` and clears `from`.
void MovePointer(const ModuleFile& f, Bytes& b, Va from, Va to) {
  // The value comes from the original file. Clearing `from` before writing `to` matters when the
  // two overlap: for a move of 4 on 64-bit, bytes 144 to 151 receive the pointer and only 140 to
  // 143 stay zero.
  const Va value = f.ReadPointer(from);
  PokePointer(f, b, from, 0);
  PokePointer(f, b, to, value);
}

const Corruption kCorruptions[] = {
    {"header pointers behind a pointer",
     [](const ModuleFile& f, Bytes& b) {
       // Makes header 0 point at the second slot of Linkage's own header list instead of at a
       // gauge header.
       const Va headers = f.Exports().at("Linkage") + f.L().linkageHeaders;
       PokePointer(f, b, headers, headers + f.L().pointer);
     }},
    {"mouse table a slot early",
     [](const ModuleFile& f, Bytes& b) {
       const Va gps = GpsHeader(f);
       // Moves the mouse-table pointer into the reserved slot before it (124 instead of 132 on
       // 64-bit, 76 instead of 80 on 32-bit). This leaves `mouse_rect` null and the reserved word
       // non-zero.
       MovePointer(f, b, gps + f.L().headerMouseRect, gps + f.L().headerReserved4);
     }},
    {"callback four bytes late",
     [](const ModuleFile& f, Bytes& b) {
       const Va gps = GpsHeader(f);
       // On 64-bit the pointer then straddles the callback slot and the word after it, so the
       // callback reads as a different value and the spilled half breaks the zero scan.
       MovePointer(f, b, gps + f.L().headerCallback, gps + f.L().headerCallback + 4);
     }},
    {"user data in use",
     [](const ModuleFile& f, Bytes& b) {
       // The last four bytes of user_data: its upper half on the 64-bit hosts.
       Poke32(f, b, GpsHeader(f) + f.L().headerUserData + f.L().pointer - 4, 1);
     }},
    {"font name as a pointer",
     [](const ModuleFile& f, Bytes& b) {
       // Overwrites the first four bytes of the inline font name with a 32-bit number, so the text
       // no longer reads as "Arial".
       Poke32(f, b, FirstString(f) + f.L().stringFont, 0x00401000);
     }},
    {"capacity in the upper half",
     [](const ModuleFile& f, Bytes& b) {
       const Va element = FirstString(f);
       // Puts the 16-bit capacity into the upper half of its 32-bit slot, leaving the half the
       // check reads as zero.
       Poke32(f, b, element + f.L().stringCapacity, f.Read16(element + f.L().stringCapacity) << 16);
     }},
    {"no font size", [](const ModuleFile& f,
                        Bytes& b) { Poke32(f, b, FirstString(f) + f.L().stringCharHeight, 0); }},
    {"string callback at the old place",
     [](const ModuleFile& f, Bytes& b) {
       // A null update callback fails `InCode`.
       PokePointer(f, b, FirstString(f) + f.L().stringCallback, 0);
     }},
    {"element header 40 bytes long",
     [](const ModuleFile& f, Bytes& b) {
       const Va element = FirstString(f);
       // Puts the next-element list pointer where the gauge back-reference belongs, so that
       // back-reference no longer matches its gauge.
       PokePointer(f, b, element + f.L().elementGauge, f.ReadPointer(element + f.L().elementNext));
     }},
    {"a DLL beside the module",
     [](const ModuleFile& f, Bytes& b) {
       // The name RVA of the first import descriptor. Its first four bytes are overwritten.
       const Va name = f.ImageBase() + f.Read32(f.ImportDirectory() + 12);
       Poke32(f, b, name, 0x4C454B53);  // "SKEL..."
     }},
    {"ImportTable id",
     [](const ModuleFile& f, Bytes& b) { Poke32(f, b, f.Exports().at("ImportTable"), 0x10); }},
};

// Refuses to run unless the unmodified file passes. Each corruption is then applied to a fresh
// copy, and it counts as caught when that copy produces any problem. Returns 1 if any corruption
// went unnoticed.
int SelfTest(const Bytes& bytes) {
  ModuleFile file(bytes);
  if (const std::string problem = file.Open(); !problem.empty()) {
    std::fprintf(stderr, "cannot read the module file: %s\n", problem.c_str());
    return 1;
  }
  if (!Check(bytes).empty()) {
    std::fprintf(stderr, "the module file itself does not pass the check\n");
    return 1;
  }
  std::printf("corrupting copies of a module for the %s host\n", file.L().host);
  int missed = 0;
  for (const Corruption& corruption : kCorruptions) {
    // A new copy each time, so the corruptions never add up.
    Bytes copy = bytes;
    corruption.apply(file, copy);
    const std::vector<std::string> problems = Check(copy);
    if (problems.empty()) {
      std::fprintf(stderr, "MISSED: %s\n", corruption.what);
      ++missed;
    } else {
      // Shows the first problem reported, which need not be the field the corruption targeted.
      std::printf("caught: %s (%s)\n", corruption.what, problems.front().c_str());
    }
  }
  return missed == 0 ? 0 : 1;
}

}  // namespace

// Exit status 2 for bad usage or an unreadable file, 1 for problems or missed corruptions, 0
// otherwise.
int main(int argc, char** argv) {
  const bool self_test = argc == 3 && std::strcmp(argv[1], "--self-test") == 0;
  if (argc != 2 && !self_test) {
    std::fprintf(stderr, "usage: module_file_check [--self-test] FILE\n");
    return 2;
  }
  // The file is the last argument in both forms of the command.
  const char* path = argv[argc - 1];
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return 2;
  }
  // The extra parentheses keep this a variable definition rather than a function declaration.
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (self_test) return SelfTest(bytes);
  const std::vector<std::string> problems = Check(bytes);
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "%s: %zu problem(s) in the records the host reads\n", path,
                 problems.size());
    return 1;
  }
  // Parsed again only to name the host; `Check` has already opened this file without a problem.
  ModuleFile file(bytes);
  file.Open();
  std::printf(
      "%s: Linkage, ImportTable, both gauges, their elements and mouse tables hold for the %s "
      "host\n",
      path, file.L().host);
  return 0;
}
