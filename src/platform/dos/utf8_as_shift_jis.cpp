#include "platform/dos/utf8_as_shift_jis.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/dos/paths.h"
#include "platform/dos/utf8_text.h"
#include "platform/machine.h"

namespace dos {

namespace {

constexpr size_t kPiece = 1 << 20;

// The file being read converted and its copy.
struct Copy {
  std::string host;
  int fd = -1;
};
Copy g_copy;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Reads the file piece by piece into `buffer`, handing each to `take`;
// false when reading fails or `take` says stop.
template <class Take>
bool each_piece(int fd, char* buffer, Take take) {
  for (int64_t offset = 0;;) {
    ssize_t n;
    do n = ::pread(fd, buffer, kPiece, offset);
    while (n < 0 && errno == EINTR);
    if (n < 0) return false;
    if (n == 0) return true;
    // A large file takes a while; the front end stays alive meanwhile.
    pc98::machine().tick();
    if (!take(std::string_view(buffer, static_cast<size_t>(n)))) return false;
    offset += n;
  }
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t w = ::write(fd, bytes.data(), bytes.size());
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(w));
  }
  return true;
}

// The converted copy of a UTF-8 file, or -1 when it is not one (or the
// copy cannot be made).
int converted_copy(const std::string& host) {
  Descriptor in(::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  auto buffer = std::make_unique_for_overwrite<char[]>(kPiece);

  // The whole file decides, so it is checked before any of it is converted.
  Utf8Check check;
  if (!each_piece(in.get(), buffer.get(), [&](std::string_view p) { return check.feed(p); }) ||
      !check.valid() || !check.saw_non_ascii())
    return -1;

  Descriptor out(::memfd_create("veldor-utf8", MFD_CLOEXEC));
  if (out.get() < 0) return -1;
  Utf8ToShiftJis convert;
  std::string sjis;
  const bool written = each_piece(in.get(), buffer.get(), [&](std::string_view p) {
    sjis.clear();
    convert.feed(p, sjis);
    return write_all(out.get(), sjis);
  });
  sjis.clear();
  convert.finish(sjis);
  if (!written || !write_all(out.get(), sjis)) return -1;
  return out.release();
}

}  // namespace

Utf8AsShiftJis::Utf8AsShiftJis(std::string_view dos_path) {
  if (g_copy.fd >= 0) return;
  std::optional<std::string> host = host_path(dos_path, false);
  if (!host) return;
  const int fd = converted_copy(*host);
  if (fd < 0) return;
  g_copy = {std::move(*host), fd};
  converted_ = true;
}

Utf8AsShiftJis::~Utf8AsShiftJis() {
  if (!converted_) return;
  ::close(g_copy.fd);
  g_copy = {};
}

int open_converted_copy(const std::string& host_path) {
  if (g_copy.fd < 0 || host_path != g_copy.host) return -1;
  return ::fcntl(g_copy.fd, F_DUPFD_CLOEXEC, 0);
}

}  // namespace dos
