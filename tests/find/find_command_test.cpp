// veldor-find as a user runs it on folders of collections: what it finds,
// in which order, in which form, and what it says when something is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "find_run.h"
#include "support/collection_text.h"
#include "support/sjis_text.h"
#include "support/temp_dir.h"

namespace {

using Haiku = std::pair<std::string, std::string>;  // the haiku and its pen name

// A collection as the program writes it: Shift-JIS, CR LF, the header of
// `base`, its empty line, then the haiku from line 3 on.
std::string collection(const std::string& base, const std::vector<Haiku>& haiku) {
  // Built in UTF-8 and converted as a whole at the end, so the files hold Shift-JIS while patterns
  // and expected output in the tests stay UTF-8.
  std::string text = collection_header(base);
  for (const auto& [words, pen] : haiku) text += haiku_line(words, pen);
  return sjis(text);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The line numbers of the haiku found ("name:N: haiku").
std::vector<int> line_numbers(const std::string& out) {
  std::vector<int> numbers;
  for (const std::string& line : lines(out)) {
    // The first colon must be the one after the file name, so this needs uncoloured output and
    // names without a colon. From "91年05月.HIK:6: ..." stoi gets "6: ..." and stops at the second
    // colon, giving 6.
    const size_t colon = line.find(':');
    numbers.push_back(std::stoi(line.substr(colon + 1)));
  }
  return numbers;
}

// The lines of a collection that hold `bytes` anywhere: what a byte
// search (grep -F on the Shift-JIS) finds.
std::vector<int> byte_search(const std::string& file, const std::string& bytes) {
  std::vector<int> numbers;
  int number = 0;
  for (const std::string& line : lines(file)) {
    ++number;
    if (line.find(bytes) != std::string::npos) numbers.push_back(number);
  }
  return numbers;
}

// Checks only the shape, lead bytes and the continuation bytes they call for. Overlong forms and
// surrogates would pass.
bool valid_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: E3 shifted right by 4 is 14, so three bytes.
    // A continuation byte such as 80 fits no case and gets 0, which fails the text. The size test
    // comes before the loop below, which would otherwise read past the end.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST(FindCommand, MatchesWholeCharactersWhereAByteSearchDoesNot) {
  TempDir dir;
  const std::string file = collection("91年05月", {
                                                      {"古池や蛙飛び込む水の音", "芭蕉"},          // 3
                                                      {"風に散りの花びら舞ふ夕べ", "月舟"},        // 4
                                                      {"じっと手を見る春の宵", "小春"},            // 5
                                                      {"ﾌｷﾉﾄｳ摘む朝の畦道", "野分"},             // 6
                                                      {"閧の声遠く聞こゆる城の跡", "青嵐"},        // 7
                                                      {"ｶﾒﾗ提げじっと見る春の坂", "霞草"},       // 8
                                                      {"アイスの棒を咥へし子ら", "月舟"},          // 9
                                                      {"Aランチ頼む昼の賑はひ", "小春"},           // 10
                                                  });
  dir.write("91年05月.HIK", file);
  struct Case {
    std::string pattern;
    std::vector<int> found;
  };
  const Case cases[] = {
      {"ﾌ", {6}},      // the trail byte of の
      {"閧", {7}},     // across り and の
      {"ｶ", {8}},      // the trail byte of じ
      {"A", {10}},     // the trail byte of ア
      {"の", {3, 4, 5, 6, 7, 8, 9, 10}},
      {"の音", {3}},
  };
  for (const Case& c : cases) {
    const FindRun run = run_find(dir.str(), {c.pattern});
    EXPECT_EQ(run.code, 0) << c.pattern;
    EXPECT_EQ(line_numbers(run.out), c.found) << c.pattern;
    // A match of whole characters is also a match of bytes, so the byte search may find more lines
    // but not fewer.
    EXPECT_GE(byte_search(file, sjis(c.pattern)).size(), c.found.size()) << c.pattern;
  }
  // Each trap is a character on one line only. The byte search has to find it on another line too,
  // or the haiku above would no longer tell the two searches apart.
  for (const char* trap : {"ﾌ", "閧", "ｶ", "A"})
    EXPECT_GT(byte_search(file, sjis(trap)).size(), 1u) << trap << " is no trap for a byte search";
  // Only the ｶ that is a character is marked, not the one inside じ.
  const FindRun marked = run_find(dir.str(), {"--color=always", "ｶ"});
  EXPECT_EQ(marked.out,
            "\33[35m91年05月.HIK\33[m\33[36m:\33[m\33[32m8\33[m\33[36m:\33[m \33[01;31mｶ\33[mﾒﾗ提げじっと見る春の坂 【霞草】\n");
}

TEST(FindCommand, FoldsWidthsWhenAsked) {
  TempDir dir;
  dir.write("91年06月.HIK", collection("91年06月", {
                                                      {"ｶﾞﾗｽ戸に揚羽の影の透きとほる", "青嵐"},  // 3
                                                      {"ガラス越し冬の日差しの暖かさ", "月舟"},  // 4
                                                      {"カラス鳴く夕焼け空の帰り道", "小春"},    // 5
                                                      {"ＡＢＣの歌くちずさむ春の道", "霞草"},    // 6
                                                      {"abc覚えたての子の声", "野分"},           // 7
                                                      {"０時の鐘鳴りて静かな大晦日", "霞草"},    // 8
                                                      {"0時過ぎ月の明るき窓辺かな", "月舟"},     // 9
                                                      {"ﾊﾟﾝ屋の灯り朝霧の中", "ｶｽﾐ"},            // 10
                                                  }));
  struct Case {
    std::vector<std::string> args;
    std::vector<int> found;
  };
  const Case cases[] = {
      {{"ガラス"}, {4}},
      {{"-i", "ガラス"}, {3, 4}},
      {{"ｶﾞﾗｽ"}, {3}},
      {{"--fold", "ｶﾞﾗｽ"}, {3, 4}},
      {{"-i", "ｶﾗｽ"}, {5}},  // カラス, not ガラス
      {{"ＡＢＣ"}, {6}},
      {{"-i", "ABC"}, {6, 7}},
      {{"-i", "ａｂｃ"}, {6, 7}},
      {{"0時"}, {9}},
      {{"-i", "０時"}, {8, 9}},
      {{"-i", "パン"}, {10}},
      {{"-i", "--pen", "カスミ", ""}, {10}},
      {{"--pen", "カスミ", ""}, {}},
  };
  for (const Case& c : cases) {
    const FindRun run = run_find(dir.str(), c.args);
    EXPECT_EQ(line_numbers(run.out), c.found) << c.args.back();
    EXPECT_EQ(run.code, c.found.empty() ? 1 : 0) << c.args.back();
  }
  // The match is marked in the haiku as it stands.
  EXPECT_EQ(lines(run_find(dir.str(), {"--color=always", "-i", "ガラス"}).out)[0],
            "\33[35m91年06月.HIK\33[m\33[36m:\33[m\33[32m3\33[m\33[36m:\33[m \33[01;31mｶﾞﾗｽ\33[m戸に揚羽の影の透きとほる 【青嵐】");
}

TEST(FindCommand, FindsPenNamesWholeOrByTheirBeginning) {
  TempDir dir;
  // The last haiku is appended by hand, without a pen name in brackets: a pattern finds it, but it
  // is printed without 【】 and no --pen case lists it.
  dir.write("91年04月.HIK", collection("91年04月", {
                                                      {"朝霞橋を渡れば鐘の声", "霞草"},  // 3
                                                      {"春風のしなりて空を掃く", "霞"},  // 4
                                                      {"草笛の音の遠き野の道", "草笛"},  // 5
                                                      {"鐘の音に月の出を待つ", "月舟"},  // 6
                                                  }) + sjis("名無しの句ひとつ鐘の声\r\n"));  // 7
  struct Case {
    std::vector<std::string> args;
    std::vector<int> found;
  };
  const Case cases[] = {
      {{"--pen", "霞", ""}, {3, 4}},
      {{"--pen", "霞草", ""}, {3}},
      {{"--pen=草", ""}, {5}},      // 霞草 does not begin with it
      {{"--pen", "霞草笛", ""}, {}},
      {{"--pen", "月舟", "鐘"}, {6}},
      {{"鐘"}, {3, 6, 7}},
      {{"--pen", "鐘", ""}, {}},  // in the haiku, not the pen name
  };
  for (const Case& c : cases) {
    const FindRun run = run_find(dir.str(), c.args);
    EXPECT_EQ(line_numbers(run.out), c.found) << c.args[1];
    EXPECT_EQ(run.code, c.found.empty() ? 1 : 0) << c.args[1];
  }
  EXPECT_EQ(run_find(dir.str(), {"鐘"}).out,
            "91年04月.HIK:3: 朝霞橋を渡れば鐘の声 【霞草】\n"
            "91年04月.HIK:6: 鐘の音に月の出を待つ 【月舟】\n"
            "91年04月.HIK:7: 名無しの句ひとつ鐘の声\n");
}

TEST(FindCommand, GoesByMonthFromTheNameOrTheHeader) {
  TempDir dir;
  // Puts 雨 in the one haiku of each file, so that -l 雨 lists each file that --month lets through,
  // in the order of the results.
  auto month = [&](const std::string& file, const std::string& base) {
    dir.write(file, collection(base, {{"雨の降る" + base + "の句なり", "月舟"}}));
  };
  // Written out of order; the header names the month where the file name
  // does not.
  month("00年01月.HIK", "00年01月");
  month("NONAME.HIK", "NONAME");
  month("99年12月.HIK", "99年12月");
  month("91年04月.HIK", "91年04月");
  month("SPRING.HIK", "91年03月");
  month("91年02月.HIK", "91年02月");
  month("91年01月.HIK", "91年01月");
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> files;
  };
  // Two-digit years run from 91 through 99 to 00, so 00年01月 comes after 99年12月 and lies inside the
  // open range that starts there. NONAME has a month neither in its name nor in its header: it
  // comes last, and even the open ranges leave it out. SPRING falls between February and April by
  // the 91年03月 of its header.
  const Case cases[] = {
      {{}, {"91年01月", "91年02月", "SPRING", "91年04月", "99年12月", "00年01月", "NONAME"}},
      {{"--month", "91年03月"}, {"SPRING"}},
      {{"--month=91年02月..91年04月"}, {"91年02月", "SPRING", "91年04月"}},
      {{"--month", "..91年02月"}, {"91年01月", "91年02月"}},
      {{"--month", "99年12月.."}, {"99年12月", "00年01月"}},
      {{"--month", "1991年1月"}, {"91年01月"}},
      {{"--month", "95年01月"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-l", "雨"});
    const FindRun run = run_find(dir.str(), args);
    std::vector<std::string> expected;
    for (const std::string& f : c.files) expected.push_back(f + ".HIK");
    EXPECT_EQ(lines(run.out), expected) << (c.args.empty() ? "" : c.args.back());
    EXPECT_EQ(run.code, c.files.empty() ? 1 : 0);
  }
  // The same order whatever the order of the paths given.
  EXPECT_EQ(run_find(dir.str(), {"-l", "雨", "99年12月.HIK", "SPRING.HIK", "91年01月.HIK"}).out,
            "91年01月.HIK\nSPRING.HIK\n99年12月.HIK\n");
  // Month 13, a range that runs backwards, a word and an empty value are errors of use: exit code
  // 2, the option named in the message, and nothing on standard output.
  for (const char* bad : {"91年13月", "91年05月..91年01月", "may", ""}) {
    const FindRun run = run_find(dir.str(), {"--month", bad, "雨"});
    EXPECT_EQ(run.code, 2) << bad;
    EXPECT_NE(run.err.find("--month"), std::string::npos) << bad;
    EXPECT_EQ(run.out, "");
  }
}

TEST(FindCommand, ReadsEmptyCutAndUnixCollections) {
  TempDir dir;
  dir.write("91年07月.HIK", "");
  dir.write("91年08月.HIK", sjis(collection_header("91年08月")));
  // Text mode ends the file at its first end-of-file mark.
  dir.write("91年09月.HIK", collection("91年09月", {{"雨の前の句", "月舟"}}) + "\x1A" +
                               sjis(haiku_line("雨の後の句", "月舟")));
  // Line feeds alone, and a CR inside a line, which text mode drops.
  dir.write("91年10月.HIK", sjis("【91年10月投句一覧】\n\n朝の雨しづかに降りぬ   【小春】\n春の雨\r音もなき夜の庭   【野分】\n"));
  FindRun run = run_find(dir.str(), {"雨"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out,
            "91年09月.HIK:3: 雨の前の句 【月舟】\n"
            "91年10月.HIK:3: 朝の雨しづかに降りぬ 【小春】\n"
            "91年10月.HIK:4: 春の雨音もなき夜の庭 【野分】\n");
  // With the CR gone, 雨 and 音 stand next to each other, so a pattern matches across the place
  // where it was.
  EXPECT_EQ(run_find(dir.str(), {"雨音"}).out, "91年10月.HIK:4: 春の雨音もなき夜の庭 【野分】\n");
  run = run_find(dir.str(), {"-c", "雨"});
  EXPECT_EQ(run.out, "91年07月.HIK:0\n91年08月.HIK:0\n91年09月.HIK:1\n91年10月.HIK:2\n");
  EXPECT_EQ(run.err, "");
  // Empty collections alone: nothing found, no error.
  run = run_find(dir.str(), {"", "91年07月.HIK", "91年08月.HIK"});
  // The empty PATTERN matches any haiku, so exit code 1 shows that neither file offered one, the
  // header line included.
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out + run.err, "");
}

TEST(FindCommand, NamesWhatItCannotReadAndSearchesTheRest) {
  TempDir dir;
  dir.write("arc/91年01月.HIK", collection("91年01月", {{"一月の雨の音", "月舟"}}));
  std::filesystem::create_symlink("gone.HIK", dir.path() / "arc/91年02月.HIK");
  dir.write("arc/91年03月.HIK", collection("91年03月", {{"三月の雨の音", "小春"}}));
  // Permission bits do not stop root from reading, so the unreadable file and its message belong
  // to the test only for other users.
  const bool root = ::geteuid() == 0;
  if (!root) {
    dir.write("arc/91年04月.HIK", collection("91年04月", {{"四月の雨の音", "野分"}}));
    ::chmod((dir.path() / "arc/91年04月.HIK").c_str(), 0);
  }
  const FindRun run = run_find(dir.str(), {"雨", "arc", "91年05月.HIK"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out,
            "arc/91年01月.HIK:3: 一月の雨の音 【月舟】\n"
            "arc/91年03月.HIK:3: 三月の雨の音 【小春】\n");
  // The missing path given as an argument is reported first, though arc stands before it; the
  // files inside the folder follow by month.
  std::string errors =
      "veldor-find: 91年05月.HIK: No such file or directory\n"
      "veldor-find: arc/91年02月.HIK: No such file or directory\n";
  if (!root) errors += "veldor-find: arc/91年04月.HIK: Permission denied\n";
  EXPECT_EQ(run.err, errors);
  // An error counts even where nothing is found.
  EXPECT_EQ(run_find(dir.str(), {"雪", "arc"}).code, 2);
}

TEST(FindCommand, CountsNamesAndJson) {
  TempDir dir;
  dir.write("91年05月.HIK", collection("91年05月", {{"古池や蛙飛び込む水の音", "芭蕉"},
                                                      {"\"雨\"と書く子の手の小さき", "小春"},
                                                      {"五月雨や大河を前に家二軒", "蕪村"}}));
  dir.write("SPRING.HIK", collection("SPRING", {{"春の雨\\ひとり", "月舟"}}));
  dir.write("91年06月.HIK", collection("91年06月", {{"紫陽花や", "霞草"}}));
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"-c", "雨"}, "91年05月.HIK:2\n91年06月.HIK:0\nSPRING.HIK:1\n"},
      {{"--count", "--pen", "芭蕉", ""}, "91年05月.HIK:1\n91年06月.HIK:0\nSPRING.HIK:0\n"},
      {{"-l", "雨"}, "91年05月.HIK\nSPRING.HIK\n"},
      {{"-l", "-c", "雨"}, "91年05月.HIK\nSPRING.HIK\n"},
      {{"--json", "雨"},
       "{\"file\":\"91年05月.HIK\",\"line\":4,\"month\":\"91年05月\",\"haiku\":\"\\\"雨\\\"と書く子の手の小さき\",\"pen\":\"小春\"}\n"
       "{\"file\":\"91年05月.HIK\",\"line\":5,\"month\":\"91年05月\",\"haiku\":\"五月雨や大河を前に家二軒\",\"pen\":\"蕪村\"}\n"
       "{\"file\":\"SPRING.HIK\",\"line\":3,\"month\":null,\"haiku\":\"春の雨\\\\ひとり\",\"pen\":\"月舟\"}\n"},
      {{"--json", "-c", "雨", "91年05月.HIK"}, "{\"file\":\"91年05月.HIK\",\"month\":\"91年05月\",\"count\":2}\n"},
      {{"--json", "-l", "雨", "SPRING.HIK"}, "{\"file\":\"SPRING.HIK\",\"month\":null}\n"},
  };
  for (const Case& c : cases) {
    const FindRun run = run_find(dir.str(), c.args);
    EXPECT_EQ(run.out, c.out) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(run.code, 0);
  }
  // JSON is never coloured.
  EXPECT_EQ(run_find(dir.str(), {"--json", "--color=always", "-c", "雨", "SPRING.HIK"}).out,
            "{\"file\":\"SPRING.HIK\",\"month\":null,\"count\":1}\n");
}

TEST(FindCommand, ColoursOnATerminalUnlessTold) {
  TempDir dir;
  dir.write("91年05月.HIK", collection("91年05月", {{"古池や蛙飛び込む水の音", "芭蕉"}}));
  const std::string plain = "91年05月.HIK:3: 古池や蛙飛び込む水の音 【芭蕉】\n";
  const std::string colour =
      "\33[35m91年05月.HIK\33[m\33[36m:\33[m\33[32m3\33[m\33[36m:\33[m 古池や蛙飛び込む\33[01;31m水の\33[m音 【芭蕉】\n";
  const std::string pen_colour =
      "\33[35m91年05月.HIK\33[m\33[36m:\33[m\33[32m3\33[m\33[36m:\33[m 古池や蛙飛び込む水の音 【\33[01;31m芭\33[m蕉】\n";
  struct Case {
    bool terminal;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string out;
  };
  // --color without a value does not take the next argument as one: 水の stays the PATTERN. An empty
  // NO_COLOR counts as not set, and --color=always wins both over a NO_COLOR that is set and over
  // output that is not a terminal.
  const Case cases[] = {
      {false, {"水の"}, {}, plain},
      {false, {"--color=always", "水の"}, {}, colour},
      {false, {"--colour=always", "--pen", "芭", ""}, {}, pen_colour},
      {true, {"水の"}, {}, colour},
      {true, {"--color", "水の"}, {}, colour},
      {true, {"--color=never", "水の"}, {}, plain},
      {true, {"水の"}, {"NO_COLOR=1"}, plain},
      {true, {"水の"}, {"NO_COLOR="}, colour},
      {true, {"--color=always", "水の"}, {"NO_COLOR=1"}, colour},
      {true, {"水の"}, {"TERM=dumb"}, plain},
  };
  for (const Case& c : cases) {
    const FindRun run =
        c.terminal ? run_find_on_terminal(dir.str(), c.args, c.env) : run_find(dir.str(), c.args, c.env);
    EXPECT_EQ(run.out, c.out) << c.terminal << " " << c.args[0] << (c.env.empty() ? "" : " " + c.env[0]);
    EXPECT_EQ(run.code, 0);
  }
}

TEST(FindCommand, ExitsAsGrepDoes) {
  TempDir dir;
  dir.write("91年05月.HIK", collection("91年05月", {{"古池や蛙飛び込む水の音", "芭蕉"}}));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out_has, err_has;
  };
  // A pattern that begins with a dash needs -e or -- before it; here -x is searched for and not
  // found, hence 1 and not 2. Short options may be joined, and the message names the bad letter
  // alone: -z out of -czi. In Ω̃ only the combining tilde U+0303 is refused, for Ω has a Shift-JIS
  // form.
  const Case cases[] = {
      {{"古池"}, 0, "古池", ""},
      {{"夏草"}, 1, "", ""},
      {{"-e", "-x"}, 1, "", ""},
      {{"--", "-x"}, 1, "", ""},
      {{"--help"}, 0, "usage: veldor-find", ""},
      {{"-h"}, 0, "--pen=NAME", ""},
      {{"--version"}, 0, "veldor-find ", ""},
      {{}, 2, "", "no PATTERN given"},
      {{"--bogus", "x"}, 2, "", "unknown option --bogus"},
      {{"-z", "x"}, 2, "", "unknown option -z"},
      {{"-czi", "x"}, 2, "", "unknown option -z"},
      {{"--json", "-zc", "x"}, 2, "", "unknown option -z"},
      {{"--pattern"}, 2, "", "option --pattern needs a value"},
      {{"x", "-e"}, 2, "", "option -e needs a value"},
      {{"--pen"}, 2, "", "option --pen needs a value"},
      {{"--color=sometimes", "x"}, 2, "", "--color sometimes: it takes auto, always or never"},
      {{"古池🐸"}, 2, "", "veldor-find: PATTERN 古池🐸: '🐸' (U+1F438) has no Shift-JIS (CP932) form\n"},
      {{"--pen", "Ω̃", ""}, 2, "", "'̃' (U+0303) has no Shift-JIS (CP932) form"},
      {{"\xff"}, 2, "", "byte 0xFF is not UTF-8"},
  };
  for (const Case& c : cases) {
    const FindRun run = run_find(dir.str(), c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(run.code, c.code) << what;
    // An empty string is found at position 0 of any text, so an empty out_has or err_has demands
    // nothing here. The last check of the loop is the one that wants a stream empty: standard
    // output after an error, standard error otherwise.
    EXPECT_NE(run.out.find(c.out_has), std::string::npos) << what;
    EXPECT_NE(run.err.find(c.err_has), std::string::npos) << what << ": " << run.err;
    EXPECT_EQ(c.code == 2 ? run.out : run.err, "") << what;
  }
}

TEST(FindCommand, SearchesFoldersForCollectionsOnly) {
  TempDir dir;
  // The header says 91年01月 in each copy, yet the results below come in the order of the months in
  // the file names: the name goes before the header.
  const std::string haiku = collection("91年01月", {{"雪の夜の灯り", "月舟"}});
  dir.write("91年01月.HIK", haiku);
  dir.write("sub/91年02月.hik", haiku);
  dir.write("sub/deeper/91年03月.Hik", haiku);
  dir.write("old.HIK/91年04月.HIK", haiku);  // a folder, searched like any
  // Logs, pictures and other files hold the same bytes and are passed over.
  dir.write("LOG9105.TXT", haiku);
  // The extension must come last and follow a dot, which .HIK.bak and the bare name HIK do not
  // fulfil. Its case does not matter, as .hik and .Hik above show.
  dir.write("91年05月.HIK.bak", haiku);
  dir.write("UME.HGR", haiku);
  dir.write("HIK", haiku);
  // A link to a folder is not followed: no circle, and nothing twice.
  std::filesystem::create_directory_symlink("sub", dir.path() / "again");
  // If followed, this link would lead from sub into sub again without end.
  std::filesystem::create_directory_symlink(".", dir.path() / "sub/loop");
  FindRun run = run_find(dir.str(), {"-l", "雪"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "91年01月.HIK\nsub/91年02月.hik\nsub/deeper/91年03月.Hik\nold.HIK/91年04月.HIK\n");
  EXPECT_EQ(run.err, "");
  // Folders that overlap are both searched, so the files in sub appear twice, each under the path
  // it was reached by: sub/ gives sub/91年02月.hik and the dot gives ./sub/91年02月.hik.
  EXPECT_EQ(run_find(dir.str(), {"-l", "雪", "sub/", "."}).out,
            "./91年01月.HIK\n./sub/91年02月.hik\nsub/91年02月.hik\n./sub/deeper/91年03月.Hik\n"
            "sub/deeper/91年03月.Hik\n./old.HIK/91年04月.HIK\n");
  // A link named as a path is followed, as in grep.
  EXPECT_EQ(run_find(dir.str(), {"-l", "雪", "again"}).out, "again/91年02月.hik\nagain/deeper/91年03月.Hik\n");
  // A file named that is no collection is passed over too.
  run = run_find(dir.str(), {"雪", "LOG9105.TXT"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out + run.err, "");
}

TEST(FindCommand, WritesNoByteOfAFileToTheTerminalAsItIs) {
  TempDir dir;
  // An escape sequence, a byte CP932 has no character for, a lone lead
  // byte before the line end; and a file named in Shift-JIS.
  const std::string bad = sjis("雨の") + "\x1B[2J\x80" + sjis("夜") + "\xFD\x82";
  // ESC becomes U+FFFD and the [2J after it stays as plain text, so the terminal gets no command
  // to clear the screen. 80 and FD become U+FFFD as well. The final 82 is a lead byte with CR LF
  // right behind it and must not take the line end as its second byte.
  dir.write("91年05月.HIK", sjis(collection_header("91年05月")) + bad + "\r\n");
  dir.write(sjis("春.HIK"), collection("春", {{"春の雨", "月舟"}}));
  const FindRun run = run_find(dir.str(), {"雨"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "91年05月.HIK:3: 雨の\uFFFD[2J\uFFFD夜\uFFFD\uFFFD\n春.HIK:3: 春の雨 【月舟】\n");
  EXPECT_TRUE(valid_utf8(run.out));
}

TEST(FindCommand, FindsInTheSample) {
  // VELDOR_SOURCE_DIR must be a string literal, since it is joined to "/sample" at compile time.
  // The expected lines depend on the collections kept there: one more haiku with 鐘 changes the
  // result.
  const FindRun run = run_find(VELDOR_SOURCE_DIR "/sample", {"鐘"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out,
            "91年04月.HIK:3: 朝霞橋を渡れば鐘の声 【霞草】\n"
            "91年04月.HIK:13: 12時の鐘の鳴りたる花の昼 【野分】\n");
}

}  // namespace
