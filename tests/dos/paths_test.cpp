#include "platform/dos/paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "dos_test_dir.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/dos/own_files.h"
#include "platform/dos/services.h"

namespace {

using Parts = std::vector<std::string>;

TEST(SplitDosPath, SeparatorsButNotTrailBytes) {
  struct Case {
    std::string path;
    Parts parts;
  };
  const Case cases[] = {
      {"C:\\A\\B.TXT", {"C:", "A", "B.TXT"}},
      {"A/B\\C", {"A", "B", "C"}},
      {"\\\\A\\\\B\\", {"A", "B"}},
      {"\x95\x5C\\X", {"\x95\x5C", "X"}},                       // 表 then a separator
      {"\x83\x5C\x95\x5C\\\x83\x5C", {"\x83\x5C\x95\x5C", "\x83\x5C"}},
      {"AB\x83", {"AB\x83"}},                                    // lead byte at the end
      {"\x83/X", {"\x83", "X"}},                                 // '/' is no trail byte
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::split_dos_path(c.path), c.parts) << c.path;
}

TEST(DosUpper, OnlyAsciiLettersOfSingleByteCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"readme.txt", "README.TXT"},
      {"\x83\x5C\x83\x74\x83\x67.txt", "\x83\x5C\x83\x74\x83\x67.TXT"},  // ソフト: trails 't', 'g'
      {"\x94\x6F\x8B\xE5" "a", "\x94\x6F\x8B\xE5" "A"},                  // 俳句: trail 'o'
      {"\x83\x61\x83\x7A", "\x83\x61\x83\x7A"},
      {"a\x83", "A\x83"},
      {"\xB1z", "\xB1Z"},                                                // half-width kana
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(dos::dos_upper(in), out) << in;
}

TEST(IsValid83, Table) {
  const std::pair<std::string, bool> cases[] = {
      {"README.TXT", true},       {"readme.txt", true},      {"ABCDEFGH.TXT", true},
      {"A", true},                {"91\x94\x4E" "05\x8C\x8E.$$$", true},
      {"\x94\x6F\x8B\xE5.HIK", true},                        {"\xB1\xB2\xB3", true},
      {"LONGFILENAME.TXT", false}, {"ABCDEFGHI", false},     {"A.TXTX", false},
      {"A.B.C", false},           {"A B.TXT", false},        {".BASHRC", false},
      {"A.", false},              {"", false},               {".", false},
      {"..", false},              {"A*B", false},            {"A+B", false},
      {"A[1]", false},            {"\x83", false},           {"AB\x83.TXT", false},
      {"\x94\x6F\x8B\xE5\x94\x6F\x8B\xE5\x94\x6F", false},   // ten bytes
      {"A\x01", false},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(dos::is_valid_83(name), valid) << name;
}

class DosNames : public DosDirTest {};

TEST_F(DosNames, PlainNamesUpperCasedOthersAliased) {
  for (const char* name : {"README.TXT", "readme.txt", "Long File Name.txt", "longfilename.txt",
                           "ソフト.txt", "俳句", "\xC3\xBC" "ber.txt", ".hidden", "a.b.c", "ok.dat",
                           "日本語の長い名前.txt", "x[1].txt"})
    dir.write(name, "x");
  std::map<std::string, std::string> got;
  for (const auto& n : dos::dos_names_of(dir.str())) got[n.host] = n.dos;
  std::map<std::string, std::string> want = {
      {"README.TXT", "README.TXT"},
      {"readme.txt", "README~1.TXT"},  // the upper-case spelling came first
      {"Long File Name.txt", "LONGFI~1.TXT"},
      {"longfilename.txt", "LONGFI~2.TXT"},
      {"ソフト.txt", "\x83\x5C\x83\x74\x83\x67.TXT"},
      {"俳句", "\x94\x6F\x8B\xE5"},
      {"\xC3\xBC" "ber.txt", "_BER~1.TXT"},
      {".hidden", "HIDDEN~1"},
      {"a.b.c", "AB~1.C"},
      {"ok.dat", "OK.DAT"},
      {"日本語の長い名前.txt", "\x93\xFA\x96\x7B\x8C\xEA~1.TXT"},  // 日本語 kept whole
      {"x[1].txt", "X_1_~1.TXT"},
  };
  EXPECT_EQ(got, want);

  // Stable: the same again, and unchanged by a new plain name.
  dir.write("zzz.txt", "");
  for (const auto& n : dos::dos_names_of(dir.str())) {
    if (want.count(n.host)) {
      EXPECT_EQ(n.dos, want[n.host]) << n.host;
    }
  }
}

TEST_F(DosNames, AliasNumbersPastNine) {
  for (int i = 1; i <= 11; ++i) dir.write("verylongname" + std::to_string(100 + i) + ".txt", "");
  const auto& listed = dos::dos_names_of(dir.str());
  const std::vector<dos::DirName> names(listed.begin(), listed.end());
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[0].dos, "VERYLO~1.TXT");
  EXPECT_EQ(names[8].dos, "VERYLO~9.TXT");
  EXPECT_EQ(names[9].dos, "VERYL~10.TXT");
  EXPECT_EQ(names[10].dos, "VERYL~11.TXT");
}

TEST_F(DosNames, NamesStayForTheRunWhenNeighboursArrive) {
  dir.write("longname_b.txt", "b");
  ASSERT_EQ(dos::dos_name_of(dir.str(), "longname_b.txt"), "LONGNA~1.TXT");
  dir.write("longname_a.txt", "a");  // sorts first, yet takes the next number
  EXPECT_EQ(dos::dos_name_of(dir.str(), "longname_b.txt"), "LONGNA~1.TXT");
  EXPECT_EQ(dos::dos_name_of(dir.str(), "longname_a.txt"), "LONGNA~2.TXT");
  EXPECT_EQ(dos::host_path("LONGNA~1.TXT"), host("longname_b.txt"));
}

// A directory listed again works out only the entries that came and went:
// an alias freed by one that went is given again, a plain name freed goes
// to another spelling, and a directory found empty forgets no names.
TEST_F(DosNames, NamesOfEntriesThatWentAreFreeAgain) {
  std::filesystem::create_directory(dir.path() / "sub");
  const std::string sub = host("sub");
  for (const char* name : {"README.TXT", "zzlongname_b.txt", "zzlongname_z.txt"})
    dir.write(std::string("sub/") + name, "x");
  ASSERT_EQ(dos::dos_name_of(sub, "zzlongname_z.txt"), "ZZLONG~2.TXT");
  // The first and the last in host order go.
  std::filesystem::remove(dir.path() / "sub/README.TXT");
  std::filesystem::remove(dir.path() / "sub/zzlongname_z.txt");
  for (const char* name : {"zzlongname_c.txt", "readme.txt"}) dir.write(std::string("sub/") + name, "x");
  EXPECT_EQ(dos::dos_name_of(sub, "zzlongname_b.txt"), "ZZLONG~1.TXT");
  EXPECT_EQ(dos::dos_name_of(sub, "zzlongname_c.txt"), "ZZLONG~2.TXT");
  EXPECT_EQ(dos::dos_name_of(sub, "readme.txt"), "README.TXT");

  for (const char* name : {"zzlongname_b.txt", "zzlongname_c.txt", "readme.txt"})
    std::filesystem::rename(dir.path() / "sub" / name, dir.path() / name);
  EXPECT_TRUE(dos::dos_names_of(sub).empty());
  for (const char* name : {"zzlongname_c.txt", "zzlongname_b.txt"})
    std::filesystem::rename(dir.path() / name, dir.path() / "sub" / name);
  dir.write("sub/zzlongname_0.txt", "x");
  EXPECT_EQ(dos::dos_name_of(sub, "zzlongname_b.txt"), "ZZLONG~1.TXT");
  EXPECT_EQ(dos::dos_name_of(sub, "zzlongname_c.txt"), "ZZLONG~2.TXT");
  EXPECT_EQ(dos::dos_name_of(sub, "zzlongname_0.txt"), "ZZLONG~3.TXT");
}

class FullPath : public DosDirTest {};

TEST_F(FullPath, RelativeDrivesDotsAndDotDots) {
  std::string cur = "C:\\" + dos::current_directory();
  ASSERT_EQ(dos::dos_full_path(""), cur);
  std::string parent = cur.substr(0, cur.rfind('\\'));
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"X.TXT", cur + "\\X.TXT"},
      {".\\X.TXT", cur + "\\X.TXT"},
      {"..\\Y", parent + "\\Y"},
      {"C:X", cur + "\\X"},
      {"C:\\A\\.\\B\\..\\C", "C:\\A\\C"},
      {"c:/a/b", "C:\\a\\b"},
      {"\\", "C:\\"},
      {"C:", cur},
      {"..\\..\\..\\..\\..\\..\\..\\..", "C:\\"},
      {"a:\\x", "A:\\x"},
      {"C:\\\x95\x5C\\..\\\x83\x5C", "C:\\\x83\x5C"},  // 表\..\ソ
      {"Q:\\X", std::nullopt},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(dos::dos_full_path(in), out) << in;
}

// The names a folder's listing gives, host name to DOS name.
std::map<std::string, std::string> names_in(const std::string& host_dir) {
  std::map<std::string, std::string> names;
  for (const auto& n : dos::dos_names_of(host_dir)) names[n.host] = n.dos;
  return names;
}

// A listing that follows the program's own creates, renames and removes in
// place names every entry as listing the folder anew after each would: the
// same steps in two folders, the second listed anew before every step, and
// now and then a change made by another in both.
TEST_F(DosNames, OwnChangesFollowedInPlaceNameAsListingsAnew) {
  const char* pool[] = {"longname_a.txt", "Longname_b.txt", "LONGNA~1.TXT", "longna~2.txt", "README.TXT",
                        "readme.txt",     "x.txt",          "X.TXT",        "a very long one.txt",
                        "\xe4\xbf\xb3\xe5\x8f\xa5\xe3\x81\xae\xe5\xb9\xb4.HIK"};  // 俳句の年
  for (const char* sub : {"follow", "anew"}) {
    std::filesystem::create_directory(dir.path() / sub);
    dir.write(std::string(sub) + "/seed.txt", "x");
  }
  const std::string follow = host("follow"), anew = host("anew");
  std::mt19937 random(7);
  auto pick = [&] { return std::string(pool[random() % std::size(pool)]); };
  for (int step = 0; step < 600; ++step) {
    const std::string name = pick(), other = pick();
    const unsigned what = random() % 10;
    for (const std::string& folder : {follow, anew}) {
      const std::string path = dos::join_host(folder, name), to = dos::join_host(folder, other);
      if (folder == anew) {  // listed anew whatever the step
        dos::directory_changed(path);
        dos::directory_changed(to);
      }
      if (what < 4) {
        dos::File f;
        if (f.open_host(path, "wb")) f.close();
      } else if (what < 6) {
        dos::host_replace(path, to);
      } else if (what < 7) {
        dos::host_place(path, to);
      } else if (what < 9) {
        dos::host_remove(path);
      } else if (what == 9 && name.size() % 2 == 0) {
        dir.write(path.substr(dir.str().size() + 1), "by another");
      } else {
        std::filesystem::remove(path);
      }
    }
    ASSERT_EQ(names_in(follow), names_in(anew)) << "step " << step;
  }
  // Only others' changes and a folder left empty make the first list anew
  // (looked up through a drive of its own: the folders above are others').
  ASSERT_TRUE(dos::map_drive('F', follow));
  names_in(follow);
  const uint64_t listed = dos::listings_made();
  for (int i = 0; i < 50; ++i) {
    const std::string made = dos::join_host(follow, "made number " + std::to_string(i) + ".txt");
    dos::File f;
    ASSERT_TRUE(f.open_host(made, "wb"));
    f.close();
    ASSERT_TRUE(dos::host_path("F:\\MADENU~1.TXT"));
    if (i % 2) {
      ASSERT_TRUE(dos::host_remove(made));
    }
  }
  EXPECT_EQ(dos::listings_made(), listed);
}

// A change by another is seen even where it leaves the folder's time as it
// was, and a child process that looks at the folder takes none of the
// parent's news of it.
TEST_F(DosNames, ChangesByOthersSeenWhateverTheFolderTime) {
  std::filesystem::create_directory(dir.path() / "sub");
  dir.write("sub/a.txt", "a");
  const std::string sub = host("sub");
  struct stat before {};
  auto put_time_back = [&] {
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, sub.c_str(), times, 0), 0);
  };
  ASSERT_EQ(::stat(sub.c_str(), &before), 0);
  ASSERT_EQ(names_in(sub).size(), 1u);
  dos::File f;
  ASSERT_TRUE(f.open_host(dos::join_host(sub, "b.txt"), "wb"));
  f.close();
  EXPECT_EQ(names_in(sub).size(), 2u);

  ASSERT_EQ(::stat(sub.c_str(), &before), 0);
  dir.write("sub/longer name.txt", "by another");
  put_time_back();
  const pid_t child = ::fork();
  if (child == 0) _exit(dos::dos_names_of(sub).size() == 3 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(names_in(sub).count("longer name.txt"), 1u);

  std::filesystem::remove(dir.path() / "sub/a.txt");
  put_time_back();
  EXPECT_EQ(names_in(sub).count("a.txt"), 0u);
}

class HostPath : public DosDirTest {};

TEST_F(HostPath, ExactCaseInsensitiveThenAlias) {
  for (const char* name : {"notes.txt", "README.TXT", "readme.txt", "Long File Name.txt",
                           "\xC3\xBC" "ber.txt", "ソフト.txt"})
    dir.write(name, "x");
  const std::pair<std::string, std::string> cases[] = {
      {"NOTES.TXT", "notes.txt"},
      {"notes.txt", "notes.txt"},
      {"README.TXT", "README.TXT"},
      {"readme.txt", "readme.txt"},   // exact wins
      {"Readme.Txt", "README.TXT"},   // then the DOS name
      {"README~1.TXT", "readme.txt"},
      {"longfi~1.txt", "Long File Name.txt"},
      {"Long File Name.txt", "Long File Name.txt"},
      {"_BER~1.TXT", "\xC3\xBC" "ber.txt"},
      {"\x83\x5C\x83\x74\x83\x67.TXT", "ソフト.txt"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(dos::host_path(in), host(out)) << in;
  EXPECT_EQ(dos::host_path("MISSING.TXT"), std::nullopt);
  // Upper-casing the trail bytes of ソフト would name another file.
  EXPECT_EQ(dos::host_path("\x83\x5C\x83\x54\x83\x47.TXT"), std::nullopt);
}

TEST_F(HostPath, CaseInsensitiveEvenWhenTheEntryKeepsAnAlias) {
  dir.write("README.TXT", "upper");
  dir.write("readme.txt", "lower");
  ASSERT_EQ(dos::dos_name_of(dir.str(), "readme.txt"), "README~1.TXT");
  std::filesystem::remove(dir.path() / "README.TXT");
  // readme.txt keeps its alias for the run, yet is still README.TXT to DOS.
  EXPECT_EQ(dos::dos_name_of(dir.str(), "readme.txt"), "README~1.TXT");
  EXPECT_EQ(dos::host_path("README.TXT"), host("readme.txt"));
  EXPECT_EQ(dos::host_path("README~1.TXT"), host("readme.txt"));
  // Writing README.TXT rewrites that file rather than making a second one.
  EXPECT_EQ(dos::host_path("README.TXT", true), host("readme.txt"));
}

// Listings of directories unchanged for long are kept, and with them what
// was looked up and not there; an entry that comes is found all the same.
TEST_F(HostPath, ASpellingNotThereIsFoundOnceItComes) {
  std::filesystem::create_directory(dir.path() / "sub");
  dir.write("sub/x.txt", "lower");
  const auto last_changed_long_ago = [](const std::filesystem::path& p) {
    std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  };
  last_changed_long_ago(dir.path() / "sub");
  last_changed_long_ago(dir.path());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(dos::host_path("SUB\\X.TXT"), host("sub/x.txt"));
  dir.write("sub/X.TXT", "upper");
  EXPECT_EQ(dos::host_path("SUB\\X.TXT"), host("sub/X.TXT"));
  std::filesystem::create_directory(dir.path() / "SUB");
  dir.write("SUB/X.TXT", "other");
  EXPECT_EQ(dos::host_path("SUB\\X.TXT"), host("SUB/X.TXT"));
}

TEST_F(HostPath, JapaneseDirectoriesRoundTrip) {
  // 表 and ソ end in 0x5C, 俳句 has a trail byte in a-z.
  std::filesystem::create_directories(dir.path() / "表" / "俳句");
  dir.write("表/俳句/ソ.txt", "x");
  dos::drives_init(host("表/俳句"));
  std::string cur = dos::current_directory();
  ASSERT_GE(cur.size(), 10u);
  EXPECT_EQ(cur.substr(cur.size() - 7), "\x95\x5C\\\x94\x6F\x8B\xE5");
  auto full = dos::dos_full_path("\x83\x5C.TXT");
  ASSERT_TRUE(full);
  EXPECT_EQ(dos::host_path(*full), host("表/俳句/ソ.txt"));
  EXPECT_EQ(dos::host_path("C:\\" + cur), host("表/俳句"));
  EXPECT_EQ(dos::host_path("..\\..\\\x95\x5C\\\x94\x6F\x8B\xE5\\\x83\x5C.txt"), host("表/俳句/ソ.txt"));
  EXPECT_EQ(dos::host_path("NEW.TXT", true), host("表/俳句/NEW.TXT"));
}

TEST_F(HostPath, CreatingUsesTheNameItsOwnBytes) {
  EXPECT_EQ(dos::host_path("91\x94\x4E" "05\x8C\x8E.$$$", true), host("91年05月.$$$"));
  EXPECT_EQ(dos::host_path("new.txt", true), host("new.txt"));
  EXPECT_EQ(dos::host_path("\x95\x5C.TXT", true), host("表.TXT"));
  for (const std::string& bad : std::vector<std::string>{"A*B.TXT", "A?.TXT", "A:B", "AB\x83", "\xFF\xFE", "NODIR\\X.TXT",
                          std::string("A\x01" "B")})
    EXPECT_EQ(dos::host_path(bad, true), std::nullopt) << bad;
  EXPECT_EQ(dos::host_path("A:\\X.TXT", true), std::nullopt);  // no medium
}

TEST_F(HostPath, CreatingNeverMakesANameAboveTheLastSeparator) {
  std::filesystem::create_directories(dir.path() / "sub");
  dir.write("sub/F.TXT", "x");
  dos::drives_init(host("sub"));
  // A name made empty, "." or ".." would otherwise create or replace
  // something in the directory that holds it.
  for (const char* bad : {"NEW\\", "NEW/", "F.TXT\\", "..", ".", "X\\..", "C:", "C:..", "",
                          "\x83\x5C\\", "C:\\"}) {
    EXPECT_EQ(dos::host_path(bad, true), std::nullopt) << bad;
    dos::File f;
    EXPECT_FALSE(f.open(bad, "w")) << bad;
    EXPECT_FALSE(f.open(bad, "a")) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "NEW"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "sub" / "NEW"));
  EXPECT_EQ(dir.read("sub/F.TXT"), "x");
  dir.write("sub/G.TXT", "g");
  EXPECT_NE(dos::rename("G.TXT", "F.TXT\\"), 0);
  EXPECT_EQ(dir.read("sub/F.TXT"), "x");
  // A 0x5C trail byte at the end is part of the name, not a separator.
  EXPECT_EQ(dos::host_path("\x83\x5C", true), host("sub/ソ"));
  // Reading still takes a directory with a trailing separator.
  EXPECT_EQ(dos::host_path("..\\SUB\\"), host("sub"));
}

class Drives : public DosDirTest {};

TEST_F(Drives, StandardDrives) {
  EXPECT_EQ(dos::last_drive(), 3);
  EXPECT_TRUE(dos::drive_exists(1));
  EXPECT_TRUE(dos::drive_exists(2));
  EXPECT_TRUE(dos::drive_exists(3));
  EXPECT_FALSE(dos::drive_exists(4));
  EXPECT_FALSE(dos::drive_exists(0));
  EXPECT_FALSE(dos::drive_ready(1));
  EXPECT_FALSE(dos::drive_ready(2));
  EXPECT_TRUE(dos::drive_ready(3));
  EXPECT_EQ(dos::drive_host_root(3), "/");
  EXPECT_EQ(dos::drive_host_root(1), "");
  EXPECT_EQ(dos::current_drive(), 3);
}

TEST_F(Drives, MappedDrives) {
  dir.write("d/FILE.TXT", "x");
  EXPECT_TRUE(dos::map_drive('d', host("d")));
  EXPECT_EQ(dos::last_drive(), 4);
  EXPECT_TRUE(dos::drive_ready(4));
  EXPECT_EQ(dos::host_path("D:\\file.txt"), host("d/FILE.TXT"));
  EXPECT_EQ(dos::host_path("D:FILE.TXT"), host("d/FILE.TXT"));  // at its root

  EXPECT_TRUE(dos::map_drive('Q', host("missing")));
  EXPECT_TRUE(dos::drive_exists(17));
  EXPECT_FALSE(dos::drive_ready(17));
  EXPECT_EQ(dos::last_drive(), 17);
  EXPECT_EQ(dos::host_path("Q:\\X", true), std::nullopt);

  EXPECT_FALSE(dos::map_drive('C', host("d")));
  EXPECT_FALSE(dos::map_drive('A', host("d")));
  EXPECT_FALSE(dos::map_drive('1', host("d")));
  EXPECT_EQ(dos::drive_host_root(3), "/");

  dos::drives_init(dir.str());  // a fresh start forgets the mappings
  EXPECT_EQ(dos::last_drive(), 3);
}

TEST_F(Drives, UnreadableMappedDirectoryIsNotReady) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every directory";
  std::filesystem::create_directories(dir.path() / "locked");
  ::chmod(host("locked").c_str(), 0);
  ASSERT_TRUE(dos::map_drive('E', host("locked")));
  EXPECT_FALSE(dos::drive_ready(5));
}

}  // namespace
