// The fuzzer's own directory for the files its inputs become, made once
// per run and removed when the fuzzer exits.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// The name is 8.3 in capitals, so the DOS layer finds it by its own spelling
// instead of listing /tmp and working out an alias for every entry there on
// each file it opens.
inline const std::string& scratch_dir() {
  struct Scratch {
    std::string dir;
    Scratch() {
      std::random_device seed;
      std::mt19937 pick(seed());
      const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
      for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "/tmp/VF";
        for (int i = 0; i < 6; ++i) name += digits[pick() % 36];
        if (::mkdir(name.c_str(), 0700) == 0) {
          dir = name;
          return;
        }
        if (errno != EEXIST) break;
      }
      std::abort();
    }
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  };
  static const Scratch scratch;
  return scratch.dir;
}

// The input as a file of `dir`, replacing what an earlier input left.
inline void write_input(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
