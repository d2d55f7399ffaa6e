// Picture files of arbitrary bytes, as KRC and as HGR: the reader in
// memory gives a picture of at most 640x400 dots that the writer writes and
// the reader reads back the same; shown on the machine, a picture takes its
// key and gives the text screen back whole, and one that cannot be shown
// takes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/lio.h"
#include "pictures/picture_file.h"
#include "pictures/picture_haiku.h"
#include "platform/dos/drives.h"
#include "platform/machine.h"
#include "scratch_dir.h"
#include "shell/program_main.h"

namespace {

void check_codec(PictureFormat format, const uint8_t* data, size_t size) {
  PictureImage image;
  if (!picture_decode(format, data, size, image)) return;
  if (image.width < 1 || image.width > 640 || image.height < 1 || image.height > 400) std::abort();
  if (image.dots.size() != static_cast<size_t>(image.width * image.height)) std::abort();
  for (uint8_t d : image.dots)
    if (d > 15) std::abort();
  // The writer keeps the low 4 bits of each palette value.
  for (auto& entry : image.palette)
    for (uint8_t& v : entry) v &= 15;
  const auto bytes = picture_encode(format, image);
  PictureImage back;
  if (!picture_decode(format, bytes.data(), bytes.size(), back)) std::abort();
  if (back.dots != image.dots || back.palette != image.palette) std::abort();
}

// What a fresh machine holds that showing a picture may change.
struct MachineStart {
  pc98::TextVram text;
  pc98::Crt crt;
  pc98::WorkBytes work;
  pc98::GraphicScreen graphics;
};

// The machine is built once; every input gets back what a fresh one holds
// and the program's state as it starts, so each run starts alike.
pc98::Machine& machine_as_fresh() {
  static const MachineStart start = [] {
    pc98::reset_machine();
    const pc98::Machine& m = pc98::machine();
    return MachineStart{m.text, m.crt, m.work, m.graphics};
  }();
  pc98::Machine& m = pc98::machine();
  m.text = start.text;
  m.crt = start.crt;
  m.work = start.work;
  m.graphics = start.graphics;
  m.clear_keys();
  program_reset();
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check_codec(PictureFormat::krc, data, size);
  check_codec(PictureFormat::hgr, data, size);

  // On the machine, in the format the first byte chooses.
  namespace fs = std::filesystem;
  const fs::path dir = scratch_dir();
  const bool krc = size > 0 && (data[0] & 1);
  // The folder holds this input's file alone, as it would for a first run.
  write_input(dir / (krc ? "FUZZ.KRC" : "FUZZ.HGR"), data, size);
  std::error_code ec;
  fs::remove(dir / (krc ? "FUZZ.HGR" : "FUZZ.KRC"), ec);
  static const bool ready = (dos::drives_init(dir.string()), true);  // no input changes the drives
  (void)ready;
  auto& m = machine_as_fresh();
  if (graphics_init(1) != 1) std::abort();
  const auto text = m.text;
  m.key_push(' ');
  const std::string tag = krc ? "GAZOU=FUZZ.KRC\n" : "GAZOU=FUZZ.HGR\n";
  // The haiku line is the input too, from after the header (one with no NUL
  // byte is of 257 dots or more each way), cut to a line of the collection.
  const size_t from = size < 4 ? size : 4;
  std::string line(reinterpret_cast<const char*>(data) + from, std::min<size_t>(size - from, 80));
  line = line.substr(0, line.find('\0'));
  const int result = show_picture_haiku(tag.c_str(), line.c_str());
  if (result == 0) {
    if (m.key_waiting()) std::abort();  // the key was taken
    if (m.text.chars != text.chars || m.text.attrs != text.attrs) std::abort();
  } else if (!m.key_waiting()) {
    std::abort();  // nothing shown, no key taken
  }
  graphics_term();
  // Whatever was shown gave back all it took of the machine's heap.
  if (m.heap_in_use() != 0) std::abort();
  return 0;
}
