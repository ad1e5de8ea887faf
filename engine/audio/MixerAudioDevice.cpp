#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int FREQUENCY = 44100;
constexpr int BUFFER_SAMPLES = 1024;

// A decoded clip. The device frees it on close, before the mixer goes, even
// when a cached clip still holds the holder.
struct ChunkHolder {
  Mix_Chunk* chunk = nullptr;
  ~ChunkHolder() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio subsystem (") + SDL_GetError() + "), sound is off");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
    Log::Warning(std::string("Audio: cannot open the sound card (") + Mix_GetError() + "), sound is off");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
  device->owners_.assign(Mix_AllocateChannels(CHANNELS), 0);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  for (auto& weak : chunks_) {
    if (auto holder = std::static_pointer_cast<ChunkHolder>(weak.lock())) {
      Mix_FreeChunk(holder->chunk);
      holder->chunk = nullptr;
    }
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
  auto holder = std::static_pointer_cast<ChunkHolder>(clip.DeviceData());
  if (!holder) {
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
    holder = std::make_shared<ChunkHolder>();
    holder->chunk = Mix_LoadWAV_RW(rw, 1);
    if (!holder->chunk) Log::Error("Audio: cannot decode " + clip.Path() + " (" + Mix_GetError() + ")");
    clip.DeviceData() = holder;
    chunks_.push_back(holder);
  }
  if (!holder->chunk) return 0;
  int channel = Mix_PlayChannel(-1, holder->chunk, loop && !oneShot ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(owners_.size())) {
    Log::Warning("Audio: no free channel for " + clip.Path());
    return 0;
  }
  Mix_Volume(channel, MixVolume(volume));
  VoiceId id = next_++;
  owners_[channel] = id;
  return id;
}

void MixerAudioDevice::Stop(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudioDevice::Pause(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudioDevice::Resume(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (size_t ch = 0; ch < owners_.size(); ++ch)
    if (owners_[ch] == voice) return static_cast<int>(ch);
  return -1;
}

}  // namespace engine
