// What only the sdk's own private-profile functions promise: a write changes
// the one line it concerns and keeps every other byte (Windows' layout for the
// rest of the file is its own), a file of any size is read and written whole, and names or
// values that cannot be stored are refused instead of breaking the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "sdk/win32_api.h"
#include "tests/profile/profile_file.h"

namespace {

using profile_test::FreshPath;
using profile_test::ReadBytes;
using profile_test::WriteBytes;

std::string ReadString(const char* section, const char* key, const std::string& path,
                       DWORD size = 64) {
  char out[300];
  const DWORD count = GetPrivateProfileStringA(section, key, "default", out, size, path.c_str());
  return std::string(out, count);
}

TEST(PosixProfile, WriteKeepsLayoutAndLineEndsOfOtherLines) {
  const std::string path = FreshPath("KeepsLayout");
  WriteBytes(path, "; settings\n\n[A]\n  x  =  1  \n\n[B]\ny = 2\n");
  EXPECT_TRUE(WritePrivateProfileStringA("a", "X", "5", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("A", "n", "1", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("C", "c", "1", path.c_str()));
  EXPECT_EQ(ReadBytes(path), "; settings\n\n[A]\n  x=5\nn=1\n\n[B]\ny = 2\n[C]\nc=1\n");

  WriteBytes(path, "[A]\rx=1\r\r[B]\ry=2\r");
  EXPECT_TRUE(WritePrivateProfileStringA("A", "z", "3", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("B", nullptr, nullptr, path.c_str()));
  EXPECT_EQ(ReadBytes(path), "[A]\rx=1\rz=3\r\r");
  std::remove(path.c_str());
}

TEST(PosixProfile, WriteReplacesFileAndKeepsItsPermissions) {
  const std::string path = FreshPath("Permissions");
  WriteBytes(path, "[A]\r\nx=1\r\n");
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  const mode_t mask = umask(022);  // would otherwise take the new file's write bits
  const BOOL written = WritePrivateProfileStringA("A", "x", "2", path.c_str());
  umask(mask);
  EXPECT_TRUE(written);
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0666u);
  EXPECT_FALSE(ReadBytes(path + ".tmp").has_value());
  EXPECT_EQ(ReadString("A", "x", path), "2");
  std::remove(path.c_str());
}

TEST(PosixProfile, WriteFailsWhereNoFileCanBe) {
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "1", "/nonexistent-folder/skelbor.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "1", testing::TempDir().c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "1", nullptr));
  EXPECT_EQ(ReadString("A", "x", testing::TempDir()), "default");
}

TEST(PosixProfile, RefusesWhatCannotBeReadBackAsWritten) {
  const std::string path = FreshPath("Refused");
  const std::string before = "[A]\r\nx=1\r\n";
  WriteBytes(path, before);
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "1\r\ny=2", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "1\nz=2", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("A", "a=b", "1", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("A", "[B]", "1", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("A]x", "k", "1", path.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("A\r\n[B", "k", "1", path.c_str()));
  EXPECT_EQ(ReadBytes(path), before);
  std::remove(path.c_str());
}

TEST(PosixProfile, MegabyteFileReadsAndWritesWhole) {
  std::string bytes = "; comment kept\r\n[A]\r\nfirst=1\r\n";
  while (bytes.size() < 1024 * 1024) bytes += "filler=0123456789\r\n";
  bytes += "last=2\r\n[B]\r\nother=3\r\n";
  const std::string path = FreshPath("Megabyte");
  WriteBytes(path, bytes);
  EXPECT_EQ(ReadString("A", "first", path), "1");
  EXPECT_EQ(ReadString("A", "last", path), "2");
  EXPECT_EQ(ReadString("B", "other", path), "3");

  // The edited line alone changes; everything else stays byte for byte.
  EXPECT_TRUE(WritePrivateProfileStringA("B", "other", "4", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("A", "added", "5", path.c_str()));
  std::string expected = bytes;
  expected.replace(expected.find("other=3"), 7, "other=4");
  expected.insert(expected.find("[B]"), "added=5\r\n");
  EXPECT_TRUE(ReadBytes(path) == expected) << "the megabyte file changed elsewhere";
  EXPECT_EQ(ReadString("A", "added", path), "5");
  std::remove(path.c_str());
}

TEST(PosixProfile, QuotedValueThatJustFitsIsWhole) {
  const std::string path = FreshPath("QuotedFits");
  WriteBytes(path, "[s]\r\nk=\"quoted\"\r\n");
  EXPECT_EQ(ReadString("s", "k", path, 7), "quoted");
  EXPECT_EQ(ReadString("s", "k", path, 6), "quote");
  std::remove(path.c_str());
}

TEST(PosixProfile, NameListCutEndsWithTwoNuls) {
  const std::string path = FreshPath("ListCut");
  WriteBytes(path, "[A]\r\nx=1\r\nyy=2\r\n");
  char out[8] = "#######";
  EXPECT_EQ(GetPrivateProfileStringA("A", nullptr, "d", out, 5, path.c_str()), 3u);
  EXPECT_EQ(std::string(out, 6), std::string("x\0y\0\0#", 6));
  EXPECT_EQ(GetPrivateProfileStringA("A", nullptr, "d", out, 2, path.c_str()), 0u);
  EXPECT_EQ(std::string(out, 2), std::string("\0\0", 2));
  std::remove(path.c_str());
}

// A name that fills the buffer to its last byte leaves no room for the next
// one: the list is cut there, never past the buffer.
TEST(PosixProfile, NameListFullToTheLastByteStaysInTheBuffer) {
  const std::string path = FreshPath("ListFull");
  WriteBytes(path, "[a]\n[bc]\n[K]\nx=1\nyz=2\n");
  char out[8] = "#######";
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "d", out, 3, path.c_str()), 1u);
  EXPECT_EQ(std::string(out, 5), std::string("a\0\0##", 5));
  EXPECT_EQ(GetPrivateProfileStringA("K", nullptr, "d", out, 3, path.c_str()), 1u);
  EXPECT_EQ(std::string(out, 5), std::string("x\0\0##", 5));
  std::remove(path.c_str());
}

// UTF-16LE with its byte-order mark, from UTF-8, as Notepad saves "Unicode".
std::string Utf16File(std::u8string_view utf8) {
  std::u32string code_points;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t count = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code_point = count == 0 ? lead : lead & (0x3F >> count);
    for (std::size_t k = 1; k <= count; ++k)
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    code_points += code_point;
    i += count + 1;
  }
  std::string bytes = "\xFF\xFE";
  const auto unit = [&](char32_t u) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  };
  for (char32_t c : code_points) {
    if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

// An editor on Linux often starts a file with a UTF-8 byte-order mark; the
// first section is still the first section, and the mark stays.
TEST(PosixProfile, ByteOrderMarkIsSkippedOnReadAndKeptOnWrite) {
  const std::string path = FreshPath("ByteOrderMark");
  WriteBytes(path, "\xEF\xBB\xBF[Default]\r\nDefaultICAO = KBFI\r\n");
  EXPECT_EQ(ReadString("Default", "DefaultICAO", path), "KBFI");
  EXPECT_TRUE(WritePrivateProfileStringA("Default", "LastICAO", "KSEA", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Default", "DefaultICAO", "KPAE", path.c_str()));
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF[Default]\r\nDefaultICAO=KPAE\r\nLastICAO=KSEA\r\n");
  char names[32];
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", names, sizeof names, path.c_str()), 8u);
  EXPECT_EQ(std::string(names, 9), std::string("Default\0\0", 9));

  // A mark alone: the first section goes right after it.
  WriteBytes(path, "\xEF\xBB\xBF");
  EXPECT_TRUE(WritePrivateProfileStringA("Saved", "00", "A", path.c_str()));
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF[Saved]\r\n00=A\r\n");
  std::remove(path.c_str());
}

// A UTF-16LE file reads as the module's 8-bit text, and a write keeps it
// UTF-16LE with every other character as it was, those without an 8-bit
// form included.
TEST(PosixProfile, Utf16FileIsReadAndWrittenBackAsUtf16) {
  const std::string path = FreshPath("Utf16");
  WriteBytes(path, Utf16File(u8"; Z\u00fcrich \u2708 \U0001D11E\r\n[Default]\r\n"
                             u8"DefaultICAO=KBFI\r\nName=Caf\u00e9 \u20ac\r\n"));
  EXPECT_EQ(ReadString("Default", "DefaultICAO", path), "KBFI");
  EXPECT_EQ(ReadString("default", "Name", path), "Caf\xE9 \x80");
  EXPECT_EQ(ReadString("Default", "Name", path, 5), "Caf\xE9");
  char keys[32];
  EXPECT_EQ(GetPrivateProfileStringA("Default", nullptr, "", keys, sizeof keys, path.c_str()), 17u);
  EXPECT_EQ(std::string(keys, 17), std::string("DefaultICAO\0Name\0", 17));

  EXPECT_TRUE(WritePrivateProfileStringA("Default", "LastICAO", "A \xE9", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Saved", "00", "KSEA", path.c_str()));
  EXPECT_EQ(ReadBytes(path),
            Utf16File(u8"; Z\u00fcrich \u2708 \U0001D11E\r\n[Default]\r\n"
                      u8"DefaultICAO=KBFI\r\nName=Caf\u00e9 \u20ac\r\nLastICAO=A \u00e9\r\n"
                      u8"[Saved]\r\n00=KSEA\r\n"));
  EXPECT_EQ(ReadString("Default", "LastICAO", path), "A \xE9");
  std::remove(path.c_str());
}

// Windows writes through a link: the link stays, its target gets the value.
TEST(PosixProfile, WriteGoesThroughASymbolicLinkToItsTarget) {
  const std::filesystem::path folder = FreshPath("LinkFolder");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "real");
  const std::string target = (folder / "real" / "skelbor.ini").string();
  WriteBytes(target, "; mine\n[Default]\nDefaultICAO=KBFI\n");
  const std::filesystem::path link = folder / "skelbor.ini";
  std::filesystem::create_symlink("real/skelbor.ini", link);  // relative to the link's folder
  const std::filesystem::path chained = folder / "chained.ini";
  std::filesystem::create_symlink(std::filesystem::absolute(link), chained);

  EXPECT_EQ(ReadString("Default", "DefaultICAO", link.string()), "KBFI");
  EXPECT_TRUE(WritePrivateProfileStringA("Default", "LastICAO", "KSEA", link.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Saved", "00", "KBFI", chained.c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_symlink(chained));
  EXPECT_EQ(ReadBytes(target),
            "; mine\n[Default]\nDefaultICAO=KBFI\nLastICAO=KSEA\n[Saved]\n00=KBFI\n");
  EXPECT_EQ(
      std::filesystem::directory_iterator(folder / "real") == std::filesystem::directory_iterator(),
      false);
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));

  // A loop of links is no file.
  std::filesystem::create_symlink("loop-b", folder / "loop-a");
  std::filesystem::create_symlink("loop-a", folder / "loop-b");
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "1", (folder / "loop-a").c_str()));
  std::filesystem::remove_all(folder);
}

// Something planted at the temporary's name is not written through.
TEST(PosixProfile, ALinkAtTheTemporaryNameKeepsItsTarget) {
  const std::string path = FreshPath("PlantedTemporary");
  const std::string victim = FreshPath("PlantedVictim");
  WriteBytes(path, "[A]\nx=1\n");
  WriteBytes(victim, "not yours\n");
  std::remove((path + ".tmp").c_str());
  ASSERT_EQ(symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
  EXPECT_TRUE(WritePrivateProfileStringA("A", "x", "2", path.c_str()));
  EXPECT_EQ(ReadBytes(victim), "not yours\n");
  EXPECT_EQ(ReadBytes(path), "[A]\nx=2\n");
  std::remove(path.c_str());
  std::remove(victim.c_str());
}

// A writable file in a folder that takes no new file: the value is written
// in place. Checked in a child without the powers of root, who may write
// anywhere.
TEST(PosixProfile, WritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  const std::filesystem::path folder = FreshPath("ClosedFolder");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "skelbor.ini").string();
  WriteBytes(path, "; long comment that makes the file shrink when rewritten\n[A]\nx=12345\n");
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(3);
    const bool first = WritePrivateProfileStringA("A", "x", "1", path.c_str());
    const bool second = WritePrivateProfileStringA("A", "y", "2", path.c_str());
    _exit(first && second ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(folder.c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadBytes(path),
            "; long comment that makes the file shrink when rewritten\n[A]\nx=1\ny=2\n");
  EXPECT_EQ(std::filesystem::directory_iterator(folder)->path().filename(), "skelbor.ini");
  std::filesystem::remove_all(folder);
}

}  // namespace
