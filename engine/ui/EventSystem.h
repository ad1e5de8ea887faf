// Routes pointer input to the user interface. The host feeds presses, moves
// and releases at screen points (pixels, bottom-left origin); the event system
// finds the top-most element under the point and tells the element that takes it.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class InputField;

enum class Key { Backspace, Enter, Escape };

// Routing:
// - A press hits the top-most element under the point: root canvases from the
//   top one down, within a canvas from the last drawn element back. An element
//   is hit when it is active, its Image, RawImage or Text is enabled with
//   raycastTarget set, the canvas groups above it block raycasts, and the
//   point is inside its rect. Alpha does not matter: an invisible image catches presses.
// - From the hit element up, the nearest Button, InputField or EventTrigger
//   takes the press (PointerDown); the nearest EventTrigger takes the drags.
// - Moves of a pressed pointer are drags once it has gone dragThreshold pixels
//   from the press point: BeginDrag, then Drag on every move, each with its
//   delta since the previous event of that pointer.
// - The release goes to the element that took the press (PointerUp); it is a
//   click when the element under the release resolves to that same element;
//   then EndDrag. A button that is not interactable takes presses and clicks
//   and does nothing with them, so nothing below it reacts either.
// - A press anywhere ends the edit of the focused input field, unless it is on that field.
class EventSystem {
 public:
  static EventSystem& Get();

  void PointerDown(Vec2 screenPoint, int pointerId = 0);
  void PointerMove(Vec2 screenPoint, int pointerId = 0);  // a drag while pressed; ignored otherwise
  void PointerUp(Vec2 screenPoint, int pointerId = 0);
  // A press and a release at the same point.
  void TapAt(Vec2 screenPoint, int pointerId = 0);
  // Taps the centre of the element at path, through the same routing (so
  // whatever covers the element gets the tap). The path starts at a window
  // under a root canvas ("Dialog/Panel/OkButton") or at the canvas
  // itself ("MenuCanvas/Dialog/Panel/OkButton"); canvases are tried
  // from the top. False, with a log line, when no active element is there.
  bool Tap(std::string_view path);
  // The active element the path names (as for Tap), or null.
  GameObject* FindElement(std::string_view path) const;

  // Keyboard input for the focused input field.
  void TypeText(std::string_view utf8);
  void PressKey(Key key);
  InputField* Focused() const { return focused_.Get(); }
  void SetFocused(InputField* field);

  // The top-most element hit at the point, or null.
  GameObject* Raycast(Vec2 screenPoint) const;
  bool IsPointerDown(int pointerId = 0) const;

  // Pixels a pressed pointer must travel before its moves are drags.
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  void Reset();  // forgets pressed pointers and the focus (tests, scene switches)

  // Every press, move, release, text and key fed in from outside, as it comes
  // (a tap is its press and its release); what the event system or a listener
  // feeds back in while one is handled is not told again. One observer; an
  // empty function removes it.
  struct Input {
    enum class Kind { Down, Move, Up, Text, Key };
    Kind kind = Kind::Down;
    Vec2 point{0, 0};
    int pointerId = 0;
    std::string_view text;  // Text only
    Key key = Key::Enter;   // Key only
  };
  void SetInputObserver(std::function<void(const Input&)> observer) { observer_ = std::move(observer); }

 private:
  EventSystem() = default;
  // Tells the observer about input that comes from outside; nested input is the handling's own.
  class Feed {
   public:
    Feed(EventSystem& events, const Input& input);
    ~Feed() { --events_.feeding_; }
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;

   private:
    EventSystem& events_;
  };
  struct Pointer {
    PointerEventData data;
    Vec2 lastPosition{0, 0};
    bool eligibleForClick = false;
  };
  std::map<int, Pointer> pointers_;
  Ref<InputField> focused_;
  float dragThreshold_ = 10;
  std::function<void(const Input&)> observer_;
  int feeding_ = 0;
};

}  // namespace engine::ui
