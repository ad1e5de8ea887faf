// A sound or music clip, WAV or OGG (Vorbis), kept as its file's bytes with
// the length read from its header; the audio device decodes it when played.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

enum class AudioFormat { Wav, Ogg };

class AudioClip {
 public:
  static constexpr ResourceKind kKind = ResourceKind::AudioClip;  // "Sound/click" -> Sound/click.wav or .ogg

  // Null with an error line when the file is unreadable or not a usable WAV or OGG.
  static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath = {});
  // path names the clip in log lines and records ("Sound/click"); its last step is Name().
  static std::shared_ptr<AudioClip> FromBytes(std::string path, std::vector<uint8_t> bytes);

  const std::string& Path() const { return path_; }
  const std::string& Name() const { return name_; }  // "click" for "Sound/click"
  AudioFormat Format() const { return format_; }
  float Length() const { return length_; }           // seconds
  int Frequency() const { return frequency_; }       // samples per second
  int Channels() const { return channels_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

  // Whatever the playing device made of the bytes (a decoded chunk), kept with the clip.
  std::shared_ptr<void>& DeviceData() const { return deviceData_; }

 private:
  bool ReadWav();
  bool ReadOgg();

  std::string path_;
  std::string name_;
  AudioFormat format_ = AudioFormat::Wav;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  std::vector<uint8_t> bytes_;
  mutable std::shared_ptr<void> deviceData_;
};

}  // namespace engine
