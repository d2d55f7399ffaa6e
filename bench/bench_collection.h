// The collection the vertical benches read: a header, an empty line, then
// one line per haiku as the gathering writes them, with a page break
// marker now and then.
#pragma once

#include <fstream>
#include <string>

#include "logs/haiku_entry.h"
#include "platform/dos/codepage.h"

inline void write_bench_collection(const std::string& path, int haiku) {
  const std::string texts[] = {"若葉して窓の明るき朝餉かな", "「ただいま」と濡れた傘置く花の雨",
                               "蛙鳴く…遠き田んぼの声ばかり", "四月の１日の空の青さかな",
                               "花冷え（はなびえ）の坂を上りて母の家"};
  const std::string pens[] = {"花野子", "風太", "月舟", "霞草", "青嵐"};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << dos::utf8_to_cp932_lossy("【99年12月投句一覧】\r\n\r\n");
  for (int i = 0; i < haiku; ++i) {
    HaikuEntry entry;
    const std::string text = dos::utf8_to_cp932_lossy(texts[i % 5]);
    const std::string pen = dos::utf8_to_cp932_lossy(pens[i % 5 == 4 ? 0 : (i / 5) % 5]);
    text.copy(entry.haiku_text, sizeof entry.haiku_text - 1);
    pen.copy(entry.pen_name, sizeof entry.pen_name - 1);
    std::string line = extraction_line(entry);
    line.insert(line.size() - 1, "\r");
    out << line;
    if (i % 997 == 996) out << "$$$$$\r\n";
  }
}
