// The fuzzer's own directory for the files its inputs become, made once
// per run and removed when the fuzzer exits.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

// The input as a file of `dir`, replacing what an earlier input left. It is
// written over and then cut to its size, not emptied first: ext4 writes a
// file emptied and written again out to the disk as it is closed.
inline void write_input(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::close(fd) != 0) std::abort();
}
