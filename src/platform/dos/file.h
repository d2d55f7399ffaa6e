// The DOS C runtime's stdio on host files. Text mode drops every CR on
// reading and stops at 0x1A; it writes LF as CR LF. Positions are raw byte
// offsets in the file.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace dos {

struct FileIdentity;

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Mode as for fopen: "r", "w" or "a", optionally "+", then "t" or "b"
  // (text is the default). Returns false, leaving the file closed, on failure.
  bool open(std::string_view dos_path, const char* mode);
  // The same on a host path the DOS layer made itself (the program's own
  // files). `exclusive` with "w": the file must not exist yet.
  bool open_host(const std::string& host_path, const char* mode, bool exclusive = false);
  bool is_open() const { return fd_ >= 0; }
  explicit operator bool() const { return is_open(); }
  // Flushes and closes; false when a buffered write failed.
  bool close();

  // nullptr at end of file or error, as fgets.
  char* gets(char* buffer, int size);
  // The line gets(spare, size) would read next, up to its first NUL and
  // without its line feed. Most lines are not copied: the view is of the
  // file's own buffer, valid until the next read. False at the end.
  bool read_line(char* spare, int size, std::string_view& text);
  int getc();                              // EOF (-1) at end
  int puts(const char* s);                 // EOF on error
  int putc(int c);
  int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int vprintf(const char* format, va_list args);
  size_t read(void* buffer, size_t size, size_t count);
  size_t write(const void* buffer, size_t size, size_t count);
  // Reading, the position is known at once: scans ask it for every line.
  int64_t tell() { return mode_ == Mode::reading ? buf_pos_ + static_cast<int64_t>(cur_) : tell_elsewhere(); }
  int seek(int64_t offset, int whence);    // SEEK_SET, SEEK_CUR, SEEK_END
  void rewind();
  // Which file is open (file_identity.h); false when none is.
  bool identity(FileIdentity& identity) const;
  bool eof() const { return eof_; }
  bool error() const { return error_; }
  // As clearerr: the next read asks the host again.
  void clear_error() { error_ = false; }
  bool flush();                            // writes out buffered data
  // Flushes, then waits until the host has the file's data on its disk.
  bool sync();

  // Text mode, for scans that look only at some lines: passes over the
  // pieces gets(buffer, size) would read next for as long as a quick look
  // shows that none begins with one of `starts` (each of one or two bytes).
  // It stops before a piece that may, leaving it to gets: one that does,
  // and one the quick look cannot judge (running past the buffer, longer
  // than size - 1 bytes, holding an end-of-file mark, or with a CR where a
  // start is compared). `last_start` becomes the position of the last
  // piece passed over.
  void skip_lines(std::span<const std::string_view> starts, int size, int64_t& last_start);

 private:
  enum class Mode { idle, reading, writing };
  static constexpr size_t kBufferSize = 64 * 1024;

  bool fill();
  // Where the buffer holds its first end-of-file mark; len_ when none.
  size_t mark_in_buffer();
  bool write_raw(const char* p, size_t n);
  bool start_reading();
  bool start_writing();
  int64_t position();
  int64_t tell_elsewhere();
  void reset();

  int fd_ = -1;
  bool text_ = true;
  bool can_read_ = false, can_write_ = false, append_ = false;
  bool eof_ = false, error_ = false;
  bool write_failed_ = false;  // kept until close, whatever clears error_
  Mode mode_ = Mode::idle;
  // One buffer for reading or writing. Reading: len_ bytes of the file from
  // buf_pos_, cur_ the next one. Writing: len_ bytes to go out at buf_pos_.
  std::unique_ptr<char[]> buf_;
  size_t len_ = 0, cur_ = 0;
  int64_t buf_pos_ = 0;
  // Where the buffer holds its first end-of-file mark (len_ when none), for
  // the buffer that was read at mark_buf_pos_ with mark_len_ bytes.
  size_t mark_at_ = 0, mark_len_ = 0;
  int64_t mark_buf_pos_ = -1;
};

// True when the file holds, after its first end-of-file mark (0x1A), bytes
// other than further marks: text-mode reading never sees them, so a
// rewrite through text mode would lose them. False when it cannot be read.
bool text_hides_bytes(std::string_view dos_path);

}  // namespace dos
