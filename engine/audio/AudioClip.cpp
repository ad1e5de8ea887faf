/*
 * Tells a sound's format from its first four bytes rather than from its file name, and takes
 * channels, rate and length from the headers without decoding a sample. LoadFromFile only fetches
 * the bytes; FromBytes stores them in the clip before it picks ReadWav or ReadOgg, since both read
 * the stored bytes and fill in the clip's fields. A reader that answers false has already logged
 * the reason, and its half-filled clip is dropped.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
// The top byte is widened first: as an int, a byte of 0x80 or more shifted by 24 would reach the
// sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t U64(const uint8_t* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

// False when the tag would run past the end, so short input needs no check beforehand.
bool Starts(const std::vector<uint8_t>& bytes, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

constexpr size_t OGG_PAGE_HEADER = 27;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
  // Without a resource path the file's stem names the clip: "a/click.ogg" gives "click".
  std::string path = resourcePath.empty() ? file.stem().string() : std::string(resourcePath);
  std::optional<std::string> text = Resources::ReadFile(file);
  if (!text) {
    Log::Error("AudioClip: cannot read " + file.string());
    return nullptr;
  }
  return FromBytes(std::move(path), std::vector<uint8_t>(text->begin(), text->end()));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string path, std::vector<uint8_t> bytes) {
  auto clip = std::make_shared<AudioClip>();
  clip->path_ = std::move(path);
  clip->name_ = Resources::NameOf(clip->path_);
  clip->bytes_ = std::move(bytes);
  bool ok = false;
  if (Starts(clip->bytes_, 0, "RIFF")) {
    clip->format_ = AudioFormat::Wav;
    ok = clip->ReadWav();
  } else if (Starts(clip->bytes_, 0, "OggS")) {
    clip->format_ = AudioFormat::Ogg;
    ok = clip->ReadOgg();
  } else {
    Log::Error("AudioClip: " + clip->path_ + " is neither WAV nor OGG");
    return nullptr;
  }
  if (!ok) return nullptr;
  return clip;
}

// RIFF chunks: "fmt " gives the layout, "data" the samples; chunks are padded to even sizes.
bool AudioClip::ReadWav() {
  const std::vector<uint8_t>& b = bytes_;
  uint32_t blockAlign = 0;
  bool haveFormat = false;
  if (!Starts(b, 8, "WAVE")) {
    Log::Error("AudioClip: " + path_ + " is a RIFF file but not WAVE");
    return false;
  }
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = U32(&b[at + 4]);
    size_t body = at + 8;
    if (Starts(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
      channels_ = static_cast<int>(U16(&b[body + 2]));
      frequency_ = static_cast<int>(U32(&b[body + 4]));
      blockAlign = U16(&b[body + 12]);
      const int bits = U16(&b[body + 14]);
      // The mixer would refuse these later without a word.
      if (channels_ == 0 || bits == 0) {
        Log::Warning("AudioClip: " + path_ + " says its samples have " +
                     (channels_ == 0 ? "0 channels" : "0 bits") + "; it stays silent");
        return false;
      }
      haveFormat = true;
    } else if (Starts(b, at, "data")) {
      // Without a layout read earlier the length cannot be worked out, and a zero blockAlign would
      // be divided by below.
      if (!haveFormat || blockAlign == 0 || frequency_ <= 0) break;
      size_t available = std::min<size_t>(size, b.size() - body);  // a cut-off file plays what it has
      if (available < size)
        Log::Warning("AudioClip: " + path_ + " is cut off: its data says " + std::to_string(size) +
                     " bytes and the file holds " + std::to_string(available) + "; what is there plays");
      // 176400 bytes in blocks of 4 at 44100 Hz are 44100 blocks, 1 second; a partial last block
      // is not counted.
      length_ = static_cast<float>(double(available / blockAlign) / frequency_);
      return true;
    }
    // A chunk at 12 with size 5 has its body at 20 and its successor at 26, one pad byte included.
    at = body + size + (size & 1);
  }
  Log::Error("AudioClip: " + path_ + " has no usable WAV format and data");
  return false;
}

// The first page holds the Vorbis identification header (channels, rate);
// the last page's granule position is the number of samples.
bool AudioClip::ReadOgg() {
  const std::vector<uint8_t>& b = bytes_;
  if (b.size() < OGG_PAGE_HEADER) {
    Log::Error("AudioClip: " + path_ + " is a cut-off OGG file");
    return false;
  }
  // Byte 26 counts the one-byte segment entries between header and packet: with one entry the
  // packet starts at 28.
  size_t packet = OGG_PAGE_HEADER + b[26];
  if (!Starts(b, packet, "\x01vorbis") || packet + 16 > b.size()) {
    Log::Error("AudioClip: " + path_ + " is not OGG Vorbis");
    return false;
  }
  channels_ = b[packet + 11];
  frequency_ = static_cast<int>(U32(&b[packet + 12]));
  uint64_t samples = 0;
  // Searches backwards from the last place a whole page header fits: of 100 bytes, 73 is tried
  // first, so the eight bytes read at 6 stay inside.
  for (size_t at = b.size() - OGG_PAGE_HEADER + 1; at-- > 0;) {
    if (Starts(b, at, "OggS")) {
      samples = U64(&b[at + 6]);
      break;
    }
  }
  // A granule position of all ones means no packet ends on that page, so it gives no length.
  if (frequency_ <= 0 || samples == ~uint64_t(0)) {
    Log::Error("AudioClip: " + path_ + " has no usable OGG length");
    return false;
  }
  length_ = static_cast<float>(double(samples) / frequency_);
  return true;
}

}  // namespace engine
