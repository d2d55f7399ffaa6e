// Build tool: turns the text pixmaps of the built-in pictures into image data
// in the lio_put buffer format.
//
//   make_pictures OUTPUT.cpp NAME.txt...
//
// A pixmap file holds '#' comment lines, then
//   size WIDTH HEIGHT
//   palette V0 ... V15         (three hex digits each, 0xGRB)
//   legend C=N C=N ...         (a character for each colour number 0-15)
// and then HEIGHT rows of WIDTH characters, one character per dot.
// The picture is named picture_NAME after its file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Once read_pixmap returns it, dots[y][x] is a colour number 0-15, with height rows of width
// entries each.
struct Pixmap {
  std::string name;
  int width = 0, height = 0;
  std::vector<int> palette;
  std::vector<std::vector<int>> dots;
};

// Ends the whole run. main writes its output only after every pixmap is read, so a bad pixmap
// leaves an earlier output file untouched.
[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  std::cerr << file << ":" << line << ": " << what << "\n";
  std::exit(1);
}

Pixmap read_pixmap(const std::string& file) {
  std::ifstream in(file);
  if (!in) fail(file, 0, "cannot open");
  Pixmap pm;
  pm.name = std::filesystem::path(file).stem().string();
  std::map<char, int> legend;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    // Without this, a row from a file with CRLF line ends would count one dot too many.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // This holds among the dots too, so a row of dots cannot begin with '#'; it would be skipped
    // and the row count would come out short.
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    std::string key;
    words >> key;
    // The keywords count only on a line with a space in it, so a row of dots that happens to spell
    // "size", "palette" or "legend" is still read as dots.
    if (key == "size" && text.find(' ') != std::string::npos) {
      if (!(words >> pm.width >> pm.height) || pm.width <= 0 || pm.height <= 0)
        fail(file, line, "bad size");
    } else if (key == "palette" && text.find(' ') != std::string::npos) {
      std::string v;
      while (words >> v) {
        if (v.size() != 3 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
          fail(file, line, "bad palette value " + v);
        pm.palette.push_back(std::stoi(v, nullptr, 16));
      }
      // Values add up over the file, so a second palette line makes 32 and is refused as well.
      if (pm.palette.size() != 16) fail(file, line, "palette needs 16 values");
    } else if (key == "legend" && text.find(' ') != std::string::npos) {
      std::string pair;
      while (words >> pair) {
        // Entries are split at blanks, so a space can never stand for a colour.
        if (pair.size() < 3 || pair[1] != '=') fail(file, line, "bad legend entry " + pair);
        int colour = std::stoi(pair.substr(2));
        if (colour < 0 || colour > 15) fail(file, line, "colour out of range in " + pair);
        legend[pair[0]] = colour;
      }
    } else {
      // Any line that is no keyword line counts as a row of dots, so a misspelt keyword ends up
      // here or at the width check.
      if (pm.width == 0 || pm.palette.empty() || legend.empty())
        fail(file, line, "size, palette and legend come before the dots");
      if (static_cast<int>(text.size()) != pm.width)
        fail(file, line, "row is " + std::to_string(text.size()) + " dots, not " +
                             std::to_string(pm.width));
      std::vector<int> row;
      for (char c : text) {
        auto it = legend.find(c);
        if (it == legend.end()) fail(file, line, std::string("character not in legend: ") + c);
        row.push_back(it->second);
      }
      pm.dots.push_back(row);
    }
  }
  if (static_cast<int>(pm.dots.size()) != pm.height)
    fail(file, line, "has " + std::to_string(pm.dots.size()) + " rows, not " +
                         std::to_string(pm.height));
  return pm;
}

// Turns colour numbers into bit planes. At width 10 a row takes 2 bytes per plane, 8 in all; a dot
// of colour 5 (binary 0101) at x = 9 sets bit 0x40 in the second byte of planes 0 and 2.
std::vector<int> image_bytes(const Pixmap& pm) {
  int row_bytes = (pm.width + 7) / 8;
  // Width and height go low byte first: 640 (0x280) becomes 0x80, 0x02.
  std::vector<int> out = {pm.width & 0xFF, pm.width >> 8, pm.height & 0xFF, pm.height >> 8};
  for (const auto& row : pm.dots) {
    for (int p = 0; p < 4; ++p) {
      for (int b = 0; b < row_bytes; ++b) {
        int byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          int x = b * 8 + bit;
          // The test against the width comes first: the last byte may reach past the row's end,
          // and those spare bits stay 0.
          if (x < pm.width && ((row[static_cast<size_t>(x)] >> p) & 1)) byte |= 0x80 >> bit;
        }
        out.push_back(byte);
      }
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_pictures OUTPUT.cpp PIXMAP.txt...\n";
    return 2;
  }
  // The whole source is put together in memory before the output file is opened.
  std::ostringstream out;
  out << "// Made by make_pictures from the text pixmaps; edit those instead.\n"
         "#include \"graphics/art/builtin_picture_data.h\"\n\n";
  for (int i = 2; i < argc; ++i) {
    Pixmap pm = read_pixmap(argv[i]);
    std::vector<int> bytes = image_bytes(pm);
    // The file's stem becomes part of C++ identifiers, so it must be made of letters, digits and
    // underscores, and be different for each pixmap.
    out << "static const uint8_t " << pm.name << "_data[" << bytes.size() << "] = {";
    for (size_t k = 0; k < bytes.size(); ++k) {
      if (k % 16 == 0) out << "\n   ";
      char hex[8];
      std::snprintf(hex, sizeof hex, " 0x%02X,", bytes[k]);
      out << hex;
    }
    out << "\n};\n";
    out << "static const uint16_t " << pm.name << "_palette[16] = {";
    for (int v : pm.palette) {
      char hex[8];
      // A value has at most three hex digits, so the text takes six characters and its final zero
      // fits.
      std::snprintf(hex, sizeof hex, "0x%03X,", v);
      out << hex;
    }
    out << "};\n";
    out << "const BuiltinPicture picture_" << pm.name << " = {" << pm.name << "_data, "
        << bytes.size() << ", " << pm.name << "_palette};\n\n";
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  // An output file that could not be opened is caught here too, because the stream stays in its
  // failed state through the write.
  if (!file) {
    std::cerr << argv[1] << ": cannot write\n";
    return 1;
  }
  return 0;
}
