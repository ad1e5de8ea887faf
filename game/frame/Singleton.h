// The plain singleton base of the game's managers: one instance of T, made with
// its parameterless constructor the first time anyone asks, kept until the process ends.
#pragma once

namespace game {

// Marks plain singletons; it has no members.
class ISingleton {
 public:
  ISingleton() = default;
};

template <class T>
class Singleton : public ISingleton {
 public:
  // Created on first use. Never destroyed: a manager may still be reached
  // from another static's destructor at process exit.
  static T& Instance() {
    if (!_instance) _instance = new T();
    return *_instance;
  }

 protected:
  Singleton() = default;

 private:
  static inline T* _instance = nullptr;
};

}  // namespace game
