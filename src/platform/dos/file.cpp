// The stdio of file.h on host files. The file in order:
//   opening and closing   handles moved and closed, the fopen modes
//   buffer management     the one buffer for reading or writing, flush, sync
//   reading               getc, gets, read_line, skip_lines, read
//   writing               putc, puts, printf, write (LF out as CR LF)
//   positions             tell, seek, rewind
//   hidden bytes          text_hides_bytes: what text mode never reads
#include "platform/dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "platform/dos/fault_seam.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/line_scan.h"
#include "platform/dos/paths.h"
#include "platform/dos/utf8_as_shift_jis.h"
#include "platform/machine.h"

namespace dos {

namespace {

// The DOS end-of-file mark: text reading stops at it, binary reading passes it through as data.
constexpr int kCtrlZ = 0x1A;
constexpr size_t kEofScanBlock = 64 * 1024;

// Where the line that ends right before `line` began, from `from` (a line
// start before `line`) on.
const char* line_start_before(const char* from, const char* line) {
  // The byte right before `line` is the LF of the wanted line itself and is left out of the
  // search. In "ab\ncd\nef" with `line` at offset 6, offsets 0 to 4 are searched, the LF at 2 is
  // found and the result is offset 3.
  const void* lf = ::memrchr(from, '\n', static_cast<size_t>(line - 1 - from));
  return lf ? static_cast<const char*>(lf) + 1 : from;
}

}  // namespace

// --- opening and closing ---

File::~File() {
  // The result of close is lost here; a caller who must know whether its last bytes were written
  // has to call close itself.
  if (is_open()) close();
}

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  if (this == &other) return *this;
  // The file held so far is closed first, or its descriptor would leak and its waiting bytes would
  // be lost.
  if (is_open()) close();
  fd_ = other.fd_;
  text_ = other.text_;
  can_read_ = other.can_read_;
  can_write_ = other.can_write_;
  append_ = other.append_;
  eof_ = other.eof_;
  error_ = other.error_;
  write_failed_ = other.write_failed_;
  mode_ = other.mode_;
  buf_ = std::move(other.buf_);
  len_ = other.len_;
  cur_ = other.cur_;
  buf_pos_ = other.buf_pos_;
  // Leaves `other` closed, so that its destructor does not close the descriptor that now belongs
  // to this object.
  other.reset();
  return *this;
}

// Forgets the descriptor without closing it, so the caller must have closed it or handed it on.
// The buffer stays allocated for the next open.
void File::reset() {
  fd_ = -1;
  text_ = true;
  can_read_ = can_write_ = append_ = false;
  eof_ = error_ = write_failed_ = false;
  mode_ = Mode::idle;
  len_ = cur_ = 0;
  buf_pos_ = 0;
}

bool File::open(std::string_view dos_path, const char* mode) {
  if (is_open()) close();
  pc98::machine().tick();
  if (!mode || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return false;
  auto host = host_path(dos_path, mode[0] != 'r');
  return host && open_host(*host, mode, false);
}

// Text mode is the default and 'b' turns it off. `exclusive` matters for 'w' alone: an existing
// file then makes the open fail where it would otherwise be emptied.
bool File::open_host(const std::string& host, const char* mode, bool exclusive) {
  if (is_open()) close();
  if (!mode) return false;
  char kind = mode[0];
  if (kind != 'r' && kind != 'w' && kind != 'a') return false;
  bool plus = false, text = true;
  for (const char* m = mode + 1; *m; ++m) {
    if (*m == '+') plus = true;
    else if (*m == 'b') text = false;
    else if (*m == 't') text = true;
  }
  bool writes = kind != 'r' || plus;
  if (disk_step_fails(writes ? DiskStep::create : DiskStep::open)) return false;

  // A read-only file (no write bit for anyone) is not opened for writing,
  // even where the host would let us.
  struct stat st {};
  const bool existed = ::stat(host.c_str(), &st) == 0;
  if (writes && existed && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return false;

  // Without O_NONBLOCK, opening a pipe for reading could wait forever for a writer. The flag is
  // taken off again once the file has proved to be a plain one.
  int flags = O_CLOEXEC | O_NONBLOCK;
  if (kind == 'r') flags |= plus ? O_RDWR : O_RDONLY;
  if (kind == 'w') flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | (exclusive ? O_EXCL : O_TRUNC);
  if (kind == 'a') flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
  // A handle that can write must work on the file itself, so a converted copy is tried for pure
  // reading alone; a negative result falls back to the file.
  int fd = writes ? -1 : open_converted_copy(host);
  if (fd < 0) {
    do fd = ::open(host.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) return false;
  if (!existed && kind != 'r') entry_made(host);
  // Only plain files: not a directory, a device or a pipe.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  reset();
  fd_ = fd;
  text_ = text;
  can_read_ = kind == 'r' || plus;
  can_write_ = writes;
  append_ = kind == 'a';
  if (!buf_) buf_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  // The end of the file at this moment. The host appends at whatever the end is by the time of
  // each write, so write_raw reads the position anew.
  if (append_) buf_pos_ = st.st_size;
  return true;
}

bool File::identity(FileIdentity& identity) const {
  struct stat st {};
  if (!is_open() || ::fstat(fd_, &st) != 0) return false;
  identity = identity_of(st);
  return true;
}

// Flushes while the descriptor is still open, and closes it even if that fails. write_failed_
// carries an earlier failure up to here, so it has to be read before reset clears it.
bool File::close() {
  if (!is_open()) return false;
  bool ok = flush();
  if (disk_step_fails(DiskStep::close)) ok = false;
  // An interrupted close is not repeated: on Linux the descriptor is already released, and its
  // number may belong to another file by then.
  if (::close(fd_) != 0 && errno != EINTR) ok = false;
  ok = ok && !write_failed_;
  reset();
  return ok;
}

// --- buffer management ---

bool File::start_reading() {
  if (!is_open() || !can_read_) {
    error_ = true;
    return false;
  }
  // The buffer serves one direction at a time. Flushing writes the waiting bytes and moves
  // buf_pos_ past them, so reading goes on right behind what was written.
  if (mode_ == Mode::writing && !flush()) return false;
  if (mode_ == Mode::idle) {
    mode_ = Mode::reading;
    len_ = cur_ = 0;
  }
  return true;
}

bool File::start_writing() {
  if (!is_open() || !can_write_) {
    error_ = true;
    return false;
  }
  // Bytes read ahead but not consumed are given up. With a buffer loaded from offset 0 and 10
  // bytes consumed, buf_pos_ becomes 10 and writing starts there.
  if (mode_ == Mode::reading) {
    buf_pos_ += static_cast<int64_t>(cur_);
    len_ = cur_ = 0;
  }
  mode_ = Mode::writing;
  return true;
}

// buf_pos_ is the file offset of the buffer's first byte, so adding len_ steps over the whole old
// buffer; callers must have consumed it all (cur_ == len_). Both failure and end of file leave the
// buffer empty. eof_ then stays set until a seek or a new open.
bool File::fill() {
  buf_pos_ += static_cast<int64_t>(len_);
  len_ = cur_ = 0;
  pc98::machine().tick();
  ssize_t n = -1;
  if (!disk_step_fails(DiskStep::read)) {
    do n = ::pread(fd_, buf_.get(), kBufferSize, buf_pos_);
    while (n < 0 && errno == EINTR);
  }
  if (n < 0) {
    error_ = true;
    return false;
  }
  if (n == 0) {
    eof_ = true;
    return false;
  }
  len_ = static_cast<size_t>(n);
  return true;
}

// Writes bytes straight to the file at buf_pos_ (at the end in append mode).
bool File::write_raw(const char* p, size_t n) {
  // Nothing written leaves the position alone: an append handle's own offset
  // is not the end of the file until it has written.
  if (n == 0) return true;
  if (disk_step_fails(DiskStep::write)) {
    error_ = write_failed_ = true;
    return false;
  }
  while (n > 0) {
    ssize_t w = append_ ? ::write(fd_, p, n) : ::pwrite(fd_, p, n, buf_pos_);
    if (w < 0 && errno == EINTR) continue;
    // A result of 0 counts as failure too, since otherwise this loop could go round without end.
    // Bytes already taken by the host stay in the file.
    if (w <= 0) {
      error_ = write_failed_ = true;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
    if (!append_) buf_pos_ += w;
  }
  // After an append the descriptor's own offset is the new end of the file, even if another
  // process has added to it in between.
  if (append_) buf_pos_ = ::lseek(fd_, 0, SEEK_CUR);
  return true;
}

// The buffer is marked empty before the write, so bytes that fail to go out are dropped and not
// tried again. The failure stays in write_failed_, and later flushes, sync and close report it
// even with nothing waiting.
bool File::flush() {
  if (!is_open()) return false;
  if (mode_ != Mode::writing) return !write_failed_;
  pc98::machine().tick();
  size_t n = len_;
  len_ = 0;
  mode_ = Mode::idle;
  if (disk_step_fails(DiskStep::flush)) {
    error_ = write_failed_ = true;
    return false;
  }
  return write_raw(buf_.get(), n) && !write_failed_;
}

bool File::sync() {
  if (!flush()) return false;
  // flush only hands the bytes to the host; fsync makes the host put them on the disk.
  if (disk_step_fails(DiskStep::sync) || ::fsync(fd_) != 0) {
    error_ = write_failed_ = true;
    return false;
  }
  return true;
}

int64_t File::position() {
  switch (mode_) {
    case Mode::reading: return buf_pos_ + static_cast<int64_t>(cur_);
    case Mode::writing:
      if (append_) {
        // Where waiting bytes will land is known only once they have been appended, so asking for
        // the position writes them out.
        flush();
        return buf_pos_;
      }
      return buf_pos_ + static_cast<int64_t>(len_);
    case Mode::idle: break;
  }
  return buf_pos_;
}

// --- reading ---

int File::getc() {
  // Short way for a byte already in the buffer. In text mode a CR or an end-of-file mark goes to
  // the loop below, which drops the one and stops at the other.
  if (mode_ == Mode::reading && cur_ < len_ && !eof_) {
    unsigned char c = static_cast<unsigned char>(buf_[cur_]);
    if (!text_ || (c != '\r' && c != kCtrlZ)) {
      ++cur_;
      return c;
    }
  }
  if (!start_reading() || eof_) return EOF;
  for (;;) {
    if (cur_ == len_ && !fill()) return EOF;
    unsigned char c = static_cast<unsigned char>(buf_[cur_]);
    if (text_ && c == '\r') {
      ++cur_;
      continue;
    }
    if (text_ && c == kCtrlZ) {
      // The mark is not consumed, so eof_ is what keeps later reads from going on; after a seek
      // back, reading stops at the same mark again.
      eof_ = true;
      return EOF;
    }
    ++cur_;
    return c;
  }
}

// Reads as fgets does: up to size - 1 characters, the LF included, with a terminating zero. In
// text mode "ab\r\n" arrives as "ab\n". A size of 1 has no room for text and gives an empty
// string.
char* File::gets(char* buffer, int size) {
  if (!buffer || size <= 0) return nullptr;
  if (!start_reading() || eof_) return nullptr;
  size_t max = static_cast<size_t>(size) - 1;
  size_t n = 0;
  bool done = false;
  while (n < max && !done) {
    if (cur_ == len_ && !fill()) break;
    const char* p = buf_.get() + cur_;
    size_t avail = len_ - cur_;
    if (!text_) {
      // Binary mode keeps CRs and marks as they are and looks for the LF alone.
      size_t take = std::min(avail, max - n);
      if (const void* lf = std::memchr(p, '\n', take)) {
        take = static_cast<size_t>(static_cast<const char*>(lf) - p) + 1;
        done = true;
      }
      std::memcpy(buffer + n, p, take);
      n += take;
      cur_ += take;
      continue;
    }
    // Up to the line's LF, dropping CRs and stopping at 0x1A, in blocks.
    size_t window = std::min(avail, max - n);
    // The window counts raw bytes, and dropped CRs leave room for another round. With size 4,
    // "a\rbc\n" first gives "ab" from three raw bytes, then "c", so the result is "abc".
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', window));
    const char* end = lf ? lf + 1 : p + window;
    // Most lines: no mark in the buffer before their end, and no CR but
    // the one before the LF.
    if (lf && static_cast<size_t>(lf - buf_.get()) < mark_in_buffer()) {
      const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(lf - p)));
      if (!cr || cr == lf - 1) {
        const size_t text = static_cast<size_t>((cr ? cr : lf) - p);
        std::memcpy(buffer + n, p, text);
        n += text;
        buffer[n++] = '\n';
        cur_ += static_cast<size_t>(end - p);
        break;
      }
    }
    // The general case copies the runs between CRs. Each run is searched for the mark before it is
    // copied, so nothing behind the mark reaches the caller.
    const char* q = p;
    while (q < end) {
      const char* cr = static_cast<const char*>(std::memchr(q, '\r', static_cast<size_t>(end - q)));
      const char* stop = cr ? cr : end;
      if (const void* z = std::memchr(q, kCtrlZ, static_cast<size_t>(stop - q))) {
        stop = static_cast<const char*>(z);
        std::memcpy(buffer + n, q, static_cast<size_t>(stop - q));
        n += static_cast<size_t>(stop - q);
        // cur_ will end up on the mark itself, not behind it.
        q = stop;
        eof_ = done = true;
        break;
      }
      std::memcpy(buffer + n, q, static_cast<size_t>(stop - q));
      n += static_cast<size_t>(stop - q);
      q = cr ? cr + 1 : end;
    }
    cur_ += static_cast<size_t>(q - p);
    if (lf) done = true;
  }
  // As fgets: nothing read leaves the buffer as it was.
  if (n == 0 && max > 0) return nullptr;
  buffer[n] = '\0';
  return buffer;
}

// Gives the next line without its line end. `text` points either into the file's buffer or into
// `spare`, so it must be used before the next operation on this file or any reuse of `spare`. A
// line longer than size - 1 arrives in pieces, as from gets.
bool File::read_line(char* spare, int size, std::string_view& text) {
  // The lines gets copies in one go: whole in the buffer, before any mark,
  // with no CR but the one before the LF.
  if (mode_ == Mode::reading && text_ && !eof_ && size >= 2 && cur_ < len_) {
    const char* base = buf_.get();
    const char* p = base + cur_;
    // The same limit as in gets, so that a long line is cut at the same place on either way.
    const size_t window = std::min(len_ - cur_, static_cast<size_t>(size) - 1);
    const char* lf = plain_line_feed(p, p + window);
    const bool plain = lf != nullptr;
    if (!plain) lf = static_cast<const char*>(std::memchr(p, '\n', window));
    if (lf && static_cast<size_t>(lf - base) < mark_in_buffer()) {
      // On an empty line the LF is the first byte, and lf[-1] would belong to the line before or
      // lie outside the buffer.
      const char* end = lf > p && lf[-1] == '\r' ? lf - 1 : lf;
      const size_t n = static_cast<size_t>(end - p);
      if (plain || !std::memchr(p, '\r', n)) {
        cur_ = static_cast<size_t>(lf - base) + 1;
        // The text ends at a zero byte, as it does on the way through gets, where strlen measures
        // it; cur_ still moves past the whole line.
        const void* nul = plain ? nullptr : std::memchr(p, '\0', n);
        text = std::string_view(p, nul ? static_cast<size_t>(static_cast<const char*>(nul) - p) : n);
        return true;
      }
    }
  }
  if (!gets(spare, size)) return false;
  size_t n = std::strlen(spare);
  if (n > 0 && spare[n - 1] == '\n') --n;
  text = std::string_view(spare, n);
  return true;
}

size_t File::mark_in_buffer() {
  if (mark_buf_pos_ != buf_pos_ || mark_len_ != len_) {
    const char* base = buf_.get();
    const void* mark = std::memchr(base, kCtrlZ, len_);
    mark_at_ = mark ? static_cast<size_t>(static_cast<const char*>(mark) - base) : len_;
    mark_buf_pos_ = buf_pos_;
    mark_len_ = len_;
  }
  return mark_at_;
}

// Skips the pieces that cannot begin with one of `starts`, a piece being what one gets call of
// this size would return. It stops before the first doubtful one, which the caller must read and
// check. last_start receives the file offset of the last piece skipped and stays unchanged if
// there was none. No entry of `starts` may be empty, since its first byte is read.
void File::skip_lines(std::span<const std::string_view> starts, int size, int64_t& last_start) {
  if (!text_ || size < 2 || !start_reading() || eof_) return;
  const size_t max = static_cast<size_t>(size) - 1;
  for (;;) {
    if (cur_ == len_ && !fill()) return;
    const char* base = buf_.get();
    const size_t mark_at = mark_in_buffer();
    // Most lines go by in blocks; the line found is looked at closely.
    const char* p = first_line_to_look_at(base + cur_, base + mark_at, starts, max);
    if (p != base + cur_) {
      last_start = buf_pos_ + (line_start_before(base + cur_, p) - base);
      cur_ = static_cast<size_t>(p - base);
      // The skipped lines ended exactly with the buffer, so the next one has to be loaded first.
      if (cur_ == len_) continue;
    }
    // A piece that may begin with a start is left to gets, as is one the
    // buffer does not hold to its end.
    const char* end = base + len_;
    const char* q = p;
    while (q < end && *q == '\r') ++q;  // gets drops them
    if (q == end) return;
    for (std::string_view s : starts) {
      if (q[0] != s[0]) continue;
      // Two bytes decide, so a stop is no proof of a match. For the start "GA", "GB" is skipped
      // and "GAS" stops; "G\rA" stops as well, because gets would drop the CR.
      if (s.size() == 1 || q + 1 == end || q[1] == '\r' || q[1] == s[1]) return;
    }
    // A piece of at most `max` raw bytes ends at its LF, however many CRs
    // it drops; a longer one is left to gets.
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::min(len_ - cur_, max)));
    // Without an LF inside the limit, or with the mark in front of it, the piece has to be cut by
    // gets.
    if (!lf || static_cast<size_t>(lf - base) > mark_at) return;
    last_start = buf_pos_ + static_cast<int64_t>(cur_);
    cur_ = static_cast<size_t>(lf - base) + 1;
  }
}

// Returns whole items. With 10 bytes left, size 4 and count 3 give 2, although the last two bytes
// have been copied and consumed as well.
size_t File::read(void* buffer, size_t size, size_t count) {
  if (size == 0 || count == 0 || !buffer) return 0;
  if (!start_reading() || eof_) return 0;
  size_t total = count > SIZE_MAX / size ? SIZE_MAX / size * size : size * count;
  char* out = static_cast<char*>(buffer);
  size_t got = 0;
  while (got < total) {
    if (cur_ == len_) {
      if (!text_ && total - got >= kBufferSize) {
        // Large binary reads go straight into the caller's buffer.
        buf_pos_ += static_cast<int64_t>(len_);
        // The buffer is bypassed, so it is left empty and buf_pos_ alone follows the bytes read.
        len_ = cur_ = 0;
        ssize_t n = -1;
        if (!disk_step_fails(DiskStep::read)) {
          do n = ::pread(fd_, out + got, total - got, buf_pos_);
          while (n < 0 && errno == EINTR);
        }
        if (n < 0) {
          error_ = true;
          break;
        }
        if (n == 0) {
          eof_ = true;
          break;
        }
        buf_pos_ += n;
        got += static_cast<size_t>(n);
        continue;
      }
      if (!fill()) break;
    }
    const char* p = buf_.get() + cur_;
    size_t avail = len_ - cur_;
    if (!text_) {
      size_t take = std::min(avail, total - got);
      std::memcpy(out + got, p, take);
      got += take;
      cur_ += take;
      continue;
    }
    // Runs between the CRs, up to an end-of-file mark; the CRs are dropped.
    const char* mark = static_cast<const char*>(std::memchr(p, kCtrlZ, avail));
    const char* stop_at = mark ? mark : p + avail;
    const char* q = p;
    while (q < stop_at && got < total) {
      const char* cr = static_cast<const char*>(std::memchr(q, '\r', static_cast<size_t>(stop_at - q)));
      const size_t take = std::min(static_cast<size_t>((cr ? cr : stop_at) - q), total - got);
      std::memcpy(out + got, q, take);
      got += take;
      q += take;
      // A CR is stepped over only while more bytes are wanted; once the request is full it stays
      // unread and the next text read drops it.
      if (q == cr && got < total) ++q;
    }
    cur_ += static_cast<size_t>(q - p);
    // A request that is filled right before the mark is complete and sets no eof_; the next read
    // finds the mark.
    if (q == mark && got < total) {
      eof_ = true;
      break;
    }
  }
  return got / size;
}

// --- writing ---

int File::putc(int c) {
  char ch = static_cast<char>(c);
  if (text_ && ch == '\n') {
    if (write("\n", 1, 1) != 1) return EOF;
    return static_cast<unsigned char>(ch);
  }
  if (mode_ == Mode::writing && len_ < kBufferSize) {
    buf_[len_++] = ch;
    return static_cast<unsigned char>(ch);
  }
  if (write(&ch, 1, 1) != 1) return EOF;
  return static_cast<unsigned char>(ch);
}

int File::puts(const char* s) {
  if (!s) return EOF;
  size_t n = std::strlen(s);
  // write would return 0 for an empty string whatever the handle, so start_writing checks here
  // that it can be written.
  if (n == 0) return start_writing() ? 0 : EOF;
  return write(s, 1, n) == n ? 0 : EOF;
}

int File::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int r = vprintf(format, args);
  va_end(args);
  return r;
}

int File::vprintf(const char* format, va_list args) {
  char small[1024];
  va_list copy;
  // A va_list can be walked through once; the copy serves the first attempt and `args` remains for
  // the second.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) {
    error_ = true;
    return -1;
  }
  size_t len = static_cast<size_t>(n);
  // 1023 characters still fit beside the terminating zero. The result counts them before the LFs
  // grow: "a\n" returns 2 though three bytes go out in text mode.
  if (len < sizeof small) return write(small, 1, len) == len ? n : -1;
  std::string big(len + 1, '\0');
  std::vsnprintf(big.data(), big.size(), format, args);
  return write(big.data(), 1, len) == len ? n : -1;
}

// In text mode a CR LF in the input becomes CR CR LF, since the CR before an LF is not looked for.
// Success may mean that the bytes wait in the buffer; a failure to write them shows in a later
// write, flush or close.
size_t File::write(const void* buffer, size_t size, size_t count) {
  if (size == 0 || count == 0 || !buffer) return 0;
  if (!start_writing()) return 0;
  // Keeps size * count from overflowing; the smaller count returned tells the caller.
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  const char* p = static_cast<const char*>(buffer);
  size_t total = size * count;

  // Appends bytes to the buffer, writing it out when full.
  auto put = [&](const char* q, size_t n) {
    while (n > 0) {
      if (len_ == kBufferSize && !flush()) return false;
      // flush leaves the handle idle, and bytes buffered in that state would never be written out.
      if (mode_ != Mode::writing) {
        mode_ = Mode::writing;
        len_ = 0;
      }
      // A large piece with nothing waiting goes out without a copy.
      if (len_ == 0 && n >= kBufferSize / 2) return write_raw(q, n);
      size_t take = std::min(n, kBufferSize - len_);
      std::memcpy(buf_.get() + len_, q, take);
      len_ += take;
      q += take;
      n -= take;
    }
    return true;
  };

  if (!text_) return put(p, total) ? count : 0;
  size_t done = 0;
  while (done < total) {
    const void* lf = std::memchr(p + done, '\n', total - done);
    size_t seg = lf ? static_cast<size_t>(static_cast<const char*>(lf) - (p + done)) : total - done;
    // On failure the items count up to the last finished run, while binary mode reports 0.
    if (!put(p + done, seg)) return done / size;
    done += seg;
    if (lf) {
      if (!put("\r\n", 2)) return done / size;
      ++done;
    }
  }
  return count;
}

// --- positions ---

int64_t File::tell_elsewhere() {
  if (!is_open()) return -1;
  return position();
}

int File::seek(int64_t offset, int whence) {
  if (!is_open()) return -1;
  int64_t base;
  if (whence == SEEK_SET) {
    base = 0;
  } else if (whence == SEEK_CUR) {
    base = position();
  } else if (whence == SEEK_END) {
    // Waiting bytes may lengthen the file, so they go out before its size is asked.
    if (mode_ == Mode::writing && !flush()) return -1;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return -1;
    base = st.st_size;
  } else {
    return -1;
  }
  // Only a positive offset can overflow: the base is never negative, so a negative offset at worst
  // gives a negative target, refused below.
  if ((offset > 0 && base > INT64_MAX - offset)) return -1;
  int64_t target = base + offset;
  if (target < 0) return -1;
  // The waiting bytes belong to the old position and must be written before it changes.
  if (mode_ == Mode::writing && !flush()) return -1;
  // A target inside the loaded bytes just moves cur_: with buf_pos_ 4096 and len_ 1000, target
  // 5000 gives cur_ 904. A target right at the end is allowed, and the next read loads more.
  if (mode_ == Mode::reading && target >= buf_pos_ &&
      target <= buf_pos_ + static_cast<int64_t>(len_)) {
    cur_ = static_cast<size_t>(target - buf_pos_);
  } else {
    mode_ = Mode::idle;
    len_ = cur_ = 0;
    buf_pos_ = target;
  }
  eof_ = false;
  return 0;
}

void File::rewind() {
  seek(0, SEEK_SET);
  // write_failed_ stays set, so close still reports an earlier failure to write.
  error_ = false;
}

// --- hidden bytes ---

bool text_hides_bytes(std::string_view dos_path) {
  // Binary mode lets the scan see what text mode would not. Marks at the very end hide nothing:
  // "ab" followed by two marks gives false, while "ab", a mark and "cd" gives true. A file that
  // cannot be opened gives false.
  File file;
  if (!file.open(dos_path, "rb")) return false;
  std::unique_ptr<char[]> buffer = std::make_unique<char[]>(kEofScanBlock);
  bool after_mark = false;
  for (;;) {
    const size_t n = file.read(buffer.get(), 1, kEofScanBlock);
    const char* p = buffer.get();
    const char* end = p + n;
    if (!after_mark) {
      p = static_cast<const char*>(std::memchr(p, kCtrlZ, n));
      // Remembered across blocks, so that once the mark has been seen the following blocks are
      // checked from their first byte.
      after_mark = p != nullptr;
      if (!p) p = end;
    }
    for (; p < end; ++p)
      if (*p != kCtrlZ) return true;
    if (n < kEofScanBlock) return false;
  }
}

}  // namespace dos
