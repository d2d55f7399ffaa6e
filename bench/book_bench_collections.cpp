// The collections of the book benchmark and the same haiku as one vertical
// HTML page each, for a browser to print beside veldor-book:
//   YEAR/91年01月.HIK ... 91年12月.HIK, year.html  (a year, 3600 haiku)
//   BIG.HIK, big.html                              (the 100 000-haiku collection)
//   book_bench_collections DIR
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_collection.h"
#include "logs/haiku_entry.h"
#include "platform/dos/codepage.h"

namespace {

// Equal to 15 openings times 20 middles, so a month of this length uses each pairing of the two
// once.
constexpr int kMonthHaiku = 300;
constexpr int kBigHaiku = 100000;

// A haiku of three parts, no two of a month alike.
const char* const kFirst[] = {"若葉して", "春風の", "蛙鳴く", "花冷えや", "朧月", "菜の花の", "五月雨や", "秋風の",
                              "初雪の", "寒月や", "夕立の", "蝉しぐれ", "「ただいま」と", "囀りや、", "12時の"};
const char* const kSecond[] = {"窓の明るき", "遠き田んぼの", "坂を上りて", "川の流れの", "屋根の上まで",
                               "湖に映して", "石の匂ひの", "鐘の鳴りたる", "ｶﾞﾗｽ戸の影の", "（はなびえ）の",
                               "母の家まで", "橋の下へと", "古茶碗置く", "子らの声ゆく", "夜の重なる",
                               "路地裏光る", "窓に灯りの", "背中の丸き", "手帳に書くや", "田を返す"};
const char* const kThird[] = {"朝餉かな", "声ばかり", "花の昼", "ゆるやかに", "月の来る", "湖しづか", "立ちのぼる",
                              "影の透く", "春の雨", "夕まぐれ", "深さかな", "消えゆけり", "ランドセル", "錆びた駅",
                              "秋の暮", "冬の月", "雪の朝", "梅の花", "夏の川", "雲の峰"};
const char* const kPens[] = {"花野子", "風太", "月舟", "霞草", "青嵐", "小春", "野分", "山彦", "川風", "小町"};

// The divisors are the lengths of the arrays, so a part added or removed needs its divisor changed
// here. Within a month n / 300 stays the same and the first two indices run through all 300 pairs.
// For n = 316 the indices are 1, 1 and (1 + 2212) % 20 = 13.
std::string haiku_of(int n) {
  return std::string(kFirst[n % 15]) + kSecond[(n / 15) % 20] + kThird[(n / 300 + n * 7) % 20];
}

// Going byte by byte is sound for UTF-8, where the bytes of a multibyte character never equal '<'
// or '&'. The result is meant for element text, not attributes: quotes stay as they are.
std::string html_escape(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '<' ? "&lt;" : c == '&' ? "&amp;" : std::string(1, c);
  return out;
}

// One vertical page of months: each month's title, then a paragraph a
// haiku with its pen name at the foot; as the book sets them.
class HtmlBook {
 public:
  // Titles and haiku must arrive as UTF-8, the charset declared here.
  explicit HtmlBook(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {
    out_ << "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><style>\n"
            "@page { size: A5; margin: 20mm 14mm 22mm 20mm; }\n"
            "body { writing-mode: vertical-rl; font-family: 'IPAexMincho', serif; font-size: 12pt; margin: 0; }\n"
            "h2 { font-size: 13.8pt; font-weight: normal; break-before: page; margin: 0 0 0 1.75em; }\n"
            "p { margin: 0; line-height: 1.75; display: flex; justify-content: space-between; }\n"
            "span { font-size: 9pt; }\n"
            ".rule { height: 3em; border-right: 0.5pt solid; margin: 2em 0.85em 0 0.85em; }\n"
            "</style></head><body>\n";
  }
  // The closing tags are written only here, so a page is complete once its HtmlBook has gone out
  // of scope.
  ~HtmlBook() { out_ << "</body></html>\n"; }
  void month(const std::string& title) { out_ << "<h2>" << html_escape(title) << "</h2>\n"; }
  void haiku(const std::string& text, const std::string& pen) {
    out_ << "<p>" << html_escape(text) << "<span>" << html_escape(pen) << "</span></p>\n";
  }
  void rule() { out_ << "<div class=\"rule\"></div>\n"; }

 private:
  std::ofstream out_;
};

// Takes UTF-8 and gives one CP932 line. Text longer than its field is cut at a byte count, and the
// last byte of each field is left as the entry had it.
std::string collection_line(const std::string& text, const std::string& pen) {
  HaikuEntry entry;
  const std::string t = dos::utf8_to_cp932_lossy(text), p = dos::utf8_to_cp932_lossy(pen);
  t.copy(entry.haiku_text, sizeof entry.haiku_text - 1);
  p.copy(entry.pen_name, sizeof entry.pen_name - 1);
  std::string line = extraction_line(entry);
  // Goes in before the final byte, which turns a closing line feed into CR LF.
  line.insert(line.size() - 1, "\r");
  return line;
}

}  // namespace

// The year is written to both forms from the same strings; the big page is instead read back from
// the finished BIG.HIK, so it shows the haiku as they came through the CP932 conversion. DIR must
// exist already, as opening the files does not create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: book_bench_collections DIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  {
    HtmlBook html(dir + "/year.html");
    for (int m = 1; m <= 12; ++m) {
      char month[32];
      std::snprintf(month, sizeof month, "91年%02d月", m);
      std::ofstream out(dir + "/" + month + ".HIK", std::ios::binary | std::ios::trunc);
      out << dos::utf8_to_cp932_lossy("【" + std::string(month) + "投句一覧】\r\n\r\n");
      html.month(std::string(month) + "投句一覧");
      for (int i = 0; i < kMonthHaiku; ++i) {
        // Months start at multiples of 300 (January at 300, December at 3600), which haiku_of
        // needs to keep a month free of repeats.
        const int n = m * kMonthHaiku + i;
        // 3 and 10 share no factor, so ten haiku in a row have ten different pens: indices 0, 3,
        // 6, 9, 2 and on.
        const std::string text = haiku_of(n), pen = kPens[(n * 3) % 10];
        out << collection_line(text, pen);
        html.haiku(text, pen);
        // Both forms get their break after the 151st haiku, which keeps the page comparable with
        // the collection.
        if (i == kMonthHaiku / 2) {
          out << "$$$$$\r\n";
          html.rule();
        }
      }
    }
  }
  // The 100 000-haiku collection of the vertical benches, and its page.
  write_bench_collection(dir + "/BIG.HIK", kBigHaiku);
  HtmlBook html(dir + "/big.html");
  html.month("99年12月投句一覧");
  std::ifstream in(dir + "/BIG.HIK", std::ios::binary);
  std::string line;
  // Drops the header, which holds 【 as well and would otherwise be taken for a haiku. The empty
  // line after it has no bracket and is passed over below.
  std::getline(in, line);
  while (std::getline(in, line)) {
    if (line.starts_with("$$$$$")) {
      html.rule();
      continue;
    }
    // Searching from the end finds the bracket of the pen name even when the haiku has one of its
    // own.
    const size_t bracket = line.rfind(dos::sj("【"));
    if (bracket == std::string::npos) continue;
    const auto trim = [](std::string s) {
      // Two bytes in CP932, hence the resize by 2. The carriage return has to go first, or the
      // padding before it would not be at the end of the string.
      const std::string space = dos::sj("　");
      while (s.ends_with(' ') || s.ends_with('\r')) s.pop_back();
      while (s.ends_with(space)) s.resize(s.size() - 2);
      return s;
    };
    const std::string text = trim(line.substr(0, bracket));
    // Skips the two bytes of 【 and stops before 】: with the brackets at bytes 40 and 48 the name
    // is the 6 bytes from 42.
    const std::string pen = trim(line.substr(bracket + 2, line.rfind(dos::sj("】")) - bracket - 2));
    // Where the conversion gives no value the paragraph is still written, with that part empty, so
    // the number of haiku holds.
    html.haiku(dos::cp932_to_utf8(text).value_or(""), dos::cp932_to_utf8(pen).value_or(""));
  }
  return 0;
}
