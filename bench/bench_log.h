// The generated log of the benchmarks: board and mail messages with haiku,
// their months running 91/01 .. 99/12 (or further) and round again.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/dos/codepage.h"

// One board message and one mail message of month `m` of year `y`
// (Shift-JIS): three haiku lines in all.
inline std::string bench_log_block(int n, int y, int m) {
  char date[16], number[48], header[64];
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", y, m, n % 28 + 1);
  std::snprintf(number, sizeof number, " %04d/9999", n % 10000);
  std::snprintf(header, sizeof header, "#%04d (TAROU01)   %s    21:05:33  ", n % 10000, date);
  std::string b;
  b += "番号またはコマンド(?=ヘルプ) >N\r\n";
  b += std::string(number) + "　俳句広場\r\n";
  b += "★タイトル (HANANO01)  " + std::string(date) + " 21:30\r\n";
  b += "今月の投句です\r\n\r\n";
  b += "皆さんこんばんは、今月の句をお送りします。\r\n\r\n";
  b += "　　　　　若葉して窓の明るき朝餉かな　　花野子\r\n";
  b += "　　　　　薫風や白きシャツ干す屋上に　　花野子\r\n\r\n";
  b += "よろしくお願いいたします。\r\n012/040\r\nSIGNAME:HAIKU\r\n";
  b += "コマンド=M\r\n";
  b += std::string(header) + "受信\r\n";
  b += "発信者：TAROU01   No. 000123\r\n文書名：句会の日程\r\n\r\n";
  b += "来月の句会は第二土曜日です。\r\n";
  b += "　　　　　田を植ゑて水の匂ひの夕べかな　風太\r\n\r\n";
  return dos::utf8_to_cp932_lossy(b);
}

// The block `n` of a log whose month changes every `blocks_per_month`
// blocks, running through `months` months from 91/01 on (the year after 99
// is 00).
inline std::string bench_log_block_of_months(int n, int blocks_per_month, int months) {
  const int month_index = (n / blocks_per_month) % months;
  return bench_log_block(n, (91 + month_index / 12) % 100, month_index % 12 + 1);
}

// Writes blocks until the log holds `bytes`; the month changes every
// `blocks_per_month` blocks. Returns the number of blocks.
inline int write_bench_log(const std::string& path, size_t bytes, int blocks_per_month) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  size_t written = 0;
  int n = 0;
  for (; written < bytes; ++n) {
    const std::string b = bench_log_block_of_months(n, blocks_per_month, 108);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    written += b.size();
  }
  return n;
}

// Writes `blocks` blocks over `months` months.
inline void write_bench_log_blocks(const std::string& path, int blocks, int blocks_per_month, int months) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int n = 0; n < blocks; ++n) {
    const std::string b = bench_log_block_of_months(n, blocks_per_month, months);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
  }
}
