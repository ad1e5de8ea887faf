#include "engine/audio/MixerAudioDevice.h"

#include <SDL_mixer.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/platform/Sdl.h"

namespace engine {
namespace {

constexpr int FREQUENCY = 44100;
constexpr int BUFFER_SAMPLES = 1024;

// The SDL_mixer calls the device makes. On the desktop the library (and the
// dozen decoders and sound servers it pulls in) is loaded when a sound card
// is first opened, so a headless run never maps it; the browser links it in.
struct MixerApi {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Paused) Paused;
};

#ifdef __EMSCRIPTEN__
const MixerApi* LoadMixer(std::string&) {
  static const MixerApi api{&Mix_Init,       &Mix_Quit,         &Mix_OpenAudio,        &Mix_CloseAudio, &Mix_AllocateChannels,
                            &Mix_LoadWAV_RW, &Mix_FreeChunk,    &Mix_PlayChannelTimed, &Mix_Volume,     &Mix_HaltChannel,
                            &Mix_Pause,      &Mix_Resume,       &Mix_Playing,          &Mix_Paused};
  return &api;
}
#else
constexpr const char* MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0";

template <class F>
bool Find(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

bool FindAll(void* library, MixerApi& api) {
  return Find(library, "Mix_Init", api.Init) && Find(library, "Mix_Quit", api.Quit) &&
         Find(library, "Mix_OpenAudio", api.OpenAudio) && Find(library, "Mix_CloseAudio", api.CloseAudio) &&
         Find(library, "Mix_AllocateChannels", api.AllocateChannels) && Find(library, "Mix_LoadWAV_RW", api.LoadWAV_RW) &&
         Find(library, "Mix_FreeChunk", api.FreeChunk) && Find(library, "Mix_PlayChannelTimed", api.PlayChannelTimed) &&
         Find(library, "Mix_Volume", api.Volume) && Find(library, "Mix_HaltChannel", api.HaltChannel) &&
         Find(library, "Mix_Pause", api.Pause) && Find(library, "Mix_Resume", api.Resume) &&
         Find(library, "Mix_Playing", api.Playing) && Find(library, "Mix_Paused", api.Paused);
}

// Loaded once and kept: chunks and the mixer's own thread may outlive any device.
const MixerApi* LoadMixer(std::string& error) {
  static MixerApi api;
  static const bool loaded = [] {
    void* library = dlopen(MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    return library && FindAll(library, api);
  }();
  if (!loaded) error = std::string(MIXER_LIBRARY) + " cannot be loaded";
  return loaded ? &api : nullptr;
}
#endif

// Set once a device has opened; every chunk and channel call goes through them.
const MixerApi* mix = nullptr;
const SdlApi* sdl = nullptr;

// A decoded clip. The device frees it on close, before the mixer goes, even
// when a cached clip still holds the holder.
struct ChunkHolder {
  Mix_Chunk* chunk = nullptr;
  ~ChunkHolder() {
    if (chunk) mix->FreeChunk(chunk);
  }
};

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  std::string error;
  const MixerApi* api = LoadMixer(error);
  if (!api) {
    Log::Warning("Audio: no SDL_mixer (" + error + "), sound is off");
    return nullptr;
  }
  sdl = Sdl::Api();
  if (!sdl) return nullptr;
  mix = api;
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio subsystem (") + sdl->GetError() + "), sound is off");
    return nullptr;
  }
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
    Log::Warning(std::string("Audio: cannot open the sound card (") + sdl->GetError() + "), sound is off");
    mix->Quit();
    // SDL's audio stays up: quitting it waits for its device-watching thread to
    // wake (a tenth of a second at start-up), and it holds no device.
    return nullptr;
  }
  std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
  device->owners_.assign(mix->AllocateChannels(CHANNELS), 0);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  mix->HaltChannel(-1);
  for (auto& weak : chunks_) {
    if (auto holder = std::static_pointer_cast<ChunkHolder>(weak.lock())) {
      mix->FreeChunk(holder->chunk);
      holder->chunk = nullptr;
    }
  }
  mix->CloseAudio();
  mix->Quit();
  sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
  auto holder = std::static_pointer_cast<ChunkHolder>(clip.DeviceData());
  if (!holder) {
    SDL_RWops* rw = sdl->RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
    holder = std::make_shared<ChunkHolder>();
    holder->chunk = mix->LoadWAV_RW(rw, 1);
    if (!holder->chunk) Log::Error("Audio: cannot decode " + clip.Path() + " (" + sdl->GetError() + ")");
    clip.DeviceData() = holder;
    chunks_.push_back(holder);
  }
  if (!holder->chunk) return 0;
  int channel = mix->PlayChannelTimed(-1, holder->chunk, loop && !oneShot ? -1 : 0, -1);
  if (channel < 0 || channel >= static_cast<int>(owners_.size())) {
    Log::Warning("Audio: no free channel for " + clip.Path());
    return 0;
  }
  mix->Volume(channel, MixVolume(volume));
  VoiceId id = next_++;
  owners_[channel] = id;
  return id;
}

void MixerAudioDevice::Stop(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) mix->HaltChannel(ch);
}

void MixerAudioDevice::Pause(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) mix->Pause(ch);
}

void MixerAudioDevice::Resume(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) mix->Resume(ch);
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (int ch = ChannelOf(voice); ch >= 0) mix->Volume(ch, MixVolume(volume));
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && mix->Playing(ch) && !mix->Paused(ch);
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (size_t ch = 0; ch < owners_.size(); ++ch)
    if (owners_[ch] == voice) return static_cast<int>(ch);
  return -1;
}

}  // namespace engine
