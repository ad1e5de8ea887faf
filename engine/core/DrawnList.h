// The enabled components of one kind that the renderer draws, in the order
// they were enabled, so that a frame goes through them instead of walking the
// scene to find them. A component that leaves leaves a hole, filled once the
// holes outnumber the rest: joining and leaving cost O(1) amortised and the
// order is kept.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class T>
class DrawnList {
 public:
  // slot is the member's own record of where it stands (-1 when out).
  static void Join(T* member, int& slot) {
    if (slot >= 0) return;
    State& s = Get();
    slot = static_cast<int>(s.items.size());
    s.items.push_back({member, &slot});
  }
  static void Leave(int& slot) {
    if (slot < 0) return;
    State& s = Get();
    s.items[static_cast<size_t>(slot)] = {};
    ++s.holes;
    slot = -1;
    // Filled here too, not only by a walk: headless nothing walks the list,
    // and each level's renderers would leave their holes behind for good.
    if (s.walking == 0 && s.holes * 2 >= s.items.size()) Compact(s);
  }
  // Calls f for each member the scene's walk would find: not being destroyed
  // and not under a root on its way out.
  template <class F>
  static void ForEach(F&& f) {
    State& s = Get();
    if (s.holes > 0 && s.holes * 2 >= s.items.size()) Compact(s);
    ++s.walking;  // a member leaving meanwhile leaves its hole until the walk is over
    for (size_t i = 0; i < s.items.size(); ++i) {
      T* member = s.items[i].member;
      if (!member || member->IsDestroying() || !member->Enabled()) continue;
      if (member->GetTransform()->Root()->GetGameObject()->IsDestroying()) continue;
      f(member);
    }
    --s.walking;
  }

 private:
  struct Entry {
    T* member = nullptr;
    int* slot = nullptr;
  };
  struct State {
    std::vector<Entry> items;
    size_t holes = 0;
    int walking = 0;
  };
  // Never destroyed: members may leave from destructors run at exit.
  static State& Get() {
    static State* state = new State;
    return *state;
  }
  static void Compact(State& s) {
    size_t kept = 0;
    for (const Entry& e : s.items)
      if (e.member) {
        *e.slot = static_cast<int>(kept);
        s.items[kept++] = e;
      }
    s.items.resize(kept);
    s.holes = 0;
  }
};

}  // namespace engine
