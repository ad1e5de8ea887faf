#include "game/frame/SoundMgr.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/frame/LocalAssetMgr.h"

namespace game {

REGISTER_COMPONENT(SoundMgr, engine::Field("playCD", &SoundMgr::playCD));

void SoundMgr::Start() { MakeSources(); }

namespace {
engine::AudioSource* MakeSource(engine::Transform* parent, const char* name, bool loop) {
  engine::GameObject* child = engine::GameObject::Create(name, parent);
  auto* source = child->AddComponent<engine::AudioSource>();
  source->loop = loop;
  source->playOnAwake = false;
  return source;
}
}  // namespace

// Start, PlayMusic and PlaySound may come in any order; the early return keeps a later call from
// making a second pair.
void SoundMgr::MakeSources() {
  if (bgSource && soundSource) return;
  bgSource = MakeSource(GetTransform(), "musicBg", true);
  soundSource = MakeSource(GetTransform(), "soundGo", false);
}

void SoundMgr::PlayMusic(std::string_view name) {
  auto clip = LocalAssetMgr::Instance().Load_Music(std::string(name));
  if (!clip) return;
  // A call before the first frame must not be lost.
  MakeSources();
  // Back on the main screen from the shop, the menu loop goes on where it was.
  if (bgSource->Clip() == clip && bgSource->IsPlaying()) return;
  bgSource->SetClip(clip);
  bgSource->Play();
  engine::Log::Info("SoundMgr: music " + std::string(name));
}

void SoundMgr::StopMusic() {
  if (!bgSource || !bgSource->IsPlaying()) return;
  bgSource->Stop();
  engine::Log::Info("SoundMgr: music stopped");
}

void SoundMgr::PlaySound(std::string_view name) {
  float now = engine::Time::Now();
  auto last = playRecord.find(name);
  // A hair under playCD, so that a request exactly playCD later is not lost to float rounding.
  if (last != playRecord.end() && now - last->second < playCD - 1e-5f) return;
  // Only an accepted request renews the time, so steady repeats cannot silence a sound for good:
  // with playCD 0.1, requests at 0, 0.06 and 0.12 s are accepted at 0 and 0.12. The time is stored
  // before the clip loads, so a missing clip is looked up no more often than that.
  if (last == playRecord.end())
    playRecord.emplace(std::string(name), now);
  else
    last->second = now;
  auto clip = LocalAssetMgr::Instance().Load_Music(std::string(name));
  if (!clip) return;
  MakeSources();
  soundSource->PlayOneShot(clip);
}

float SoundMgr::GetMusicLength() {
  if (!bgSource) return 0;
  auto clip = bgSource->Clip();
  return clip ? clip->Length() : 0.0f;
}

// Takes effect only once the music source exists; a volume set earlier is not kept.
void SoundMgr::SetMusicVol(float vol, bool close) {
  if (bgSource) bgSource->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
  if (soundSource) soundSource->SetVolume(close ? 0.0f : vol);
}

}  // namespace game
