// Background music and one-shot sounds on the persistent start-up object,
// with a short guard that drops repeats of the same sound.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/template/ComponentRegistry.h"
#include "game/frame/SingletonMonoBehavior.h"

namespace game {

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
 public:
  COMPONENT_TYPE();

  engine::Ref<engine::AudioSource> soundSource;  // one-shots, on the child "soundGo"
  engine::Ref<engine::AudioSource> bgSource;     // looping music, on the child "musicBg"
  std::map<std::string, float, std::less<>> playRecord;  // game time each sound was last accepted
  float playCD = 0.1f;  // minimum seconds between two plays of the same sound

  void Start() override;  // makes the two sources

  // "Sound/" + name from its start, looping, replacing any other music; the
  // track already playing goes on undisturbed. A missing clip changes nothing.
  // Logs "SoundMgr: music <name>".
  void PlayMusic(std::string_view name);
  void StopMusic();  // logs "SoundMgr: music stopped" when music was playing
  // Once on top of what plays, unless the same name was accepted less than
  // playCD ago (then it is dropped). A missing clip plays nothing.
  void PlaySound(std::string_view name);
  float GetMusicLength();  // seconds of the music clip, 0 without one
  void SetMusicVol(float vol, bool close);  // 0 when close
  void SetSoundVo(float vol, bool close);

 private:
  void MakeSources();
};

}  // namespace game
