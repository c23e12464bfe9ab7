// The event system of one screen: it takes touches (from the window, where the mouse is a
// touch, or from tests), text and keys, and the back key, queues them, and once per frame turns
// them into pointer events for the components under the pointer.
//
// A press goes to the nearest down handler above the object under the pointer (or, when none,
// the press belongs to the nearest click handler); the nearest drag handler hears a potential
// drag. Moving farther than the drag threshold from the press begins the drag; when the drag
// handler is not the object that took the press, that object gets its pointer-up and the press
// is no longer a click. A release sends pointer-up, then click (when the click handler under the
// pointer is the one found at the press and the press is still eligible), then end-drag. Enter
// and exit follow the objects under a pressed pointer; a release exits them all.
//
// Objects under a canvas group that is not interactable take no pointer events: the search for
// a handler passes over them to their parents.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Display.h"

#include <deque>
#include <map>
#include <string>
#include <variant>

namespace platform::input {

class EventSystem {
 public:
  explicit EventSystem(scene::SceneObject& root);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Input, queued in order and delivered by the next process(). Touch ids tell fingers apart;
  // a down for an id that is already down releases it first; moves and ups of unknown ids are
  // ignored.
  void touchDown(int id, scene::Vec2 position);
  void touchMove(int id, scene::Vec2 position);
  void touchUp(int id, scene::Vec2 position);
  // A wheel or trackpad scroll at a position: delta y > 0 when the wheel turns up, away from the
  // reader (a scroll view then shows what lies above).
  void scroll(scene::Vec2 position, scene::Vec2 delta);
  // Text and editing keys go to the selected object.
  void typeText(std::string utf8);
  void pressKey(Key key);
  // The phone's back key (Escape on the desktop).
  void pressBackKey();
  // A letter key of a keyboard ('a' to 'z', either case). While a text field is being edited the
  // key belongs to its typing and is not reported.
  void pressLetterKey(char letter);

  // Queues one event of the window (or a headless display): the mouse is touch 0, Escape the
  // back key. Answers false for a request to quit, which is not the event system's to handle.
  bool feed(const render::InputEvent& event);

  // Delivers everything queued. Called once per frame (attach() does that).
  void process();
  // Processes input every frame of the loop at the given order; detach() (or destruction)
  // stops it. The loop must outlive the attachment.
  void attach(MainLoop& loop, int order = frame_order::kInput);
  void detach();

  // True during the frame in which the back key was pressed (until the next process()).
  bool backKeyPressed() const { return m_backKey; }
  // True during the frame in which the letter's key was pressed outside typing.
  bool letterKeyPressed(char letter) const;
  // The primary pointer (the first finger or the mouse) in the last processed frame.
  bool pointerPressedThisFrame() const { return m_pressedThisFrame; }
  bool pointerReleasedThisFrame() const { return m_releasedThisFrame; }
  bool isPointerDown(int id = 0) const { return m_pointers.count(id) != 0; }
  scene::Vec2 lastPointerPosition() const { return m_lastPosition; }

  // Screen units a pressed pointer must move before a drag begins.
  float dragThreshold() const { return m_dragThreshold; }
  void setDragThreshold(float units);

  // The selected object (an input field being edited), or none. Changing it tells the old
  // one's deselect handlers and the new one's select handlers.
  scene::SceneObject* selected() const { return m_selected; }
  void setSelected(scene::SceneObject* object);

  // The event system whose screen holds the object, or none.
  static EventSystem* of(const scene::SceneObject& object);

  // The object of the topmost raycast target under a screen point, or none.
  scene::SceneObject* raycast(scene::Vec2 position) const;
  scene::SceneObject& root() const { return m_root; }

 private:
  struct Touch {
    enum class Kind { Down, Move, Up } kind;
    int id;
    scene::Vec2 position;
  };
  struct Scroll {
    scene::Vec2 position, delta;
  };
  struct Text {
    std::string utf8;
  };
  struct KeyPress {
    Key key;
  };
  struct BackKey {};
  struct LetterKey {
    int index;  // 0 for 'a'
  };
  using Input = std::variant<Touch, Scroll, Text, KeyPress, BackKey, LetterKey>;

  void handle(const Touch& t);
  void press(int id, scene::Vec2 position);
  void move(PointerEventData& data, scene::Vec2 position);
  void release(int id, scene::Vec2 position);
  void updateHover(PointerEventData& data, scene::SceneObject* target);
  void forgetDestroyed();
  bool isPrimary(int id) const;

  scene::SceneObject& m_root;
  std::deque<Input> m_queue;
  std::map<int, PointerEventData> m_pointers;
  scene::SceneObject* m_selected = nullptr;
  float m_dragThreshold = 10.0F;
  scene::Vec2 m_lastPosition;
  int m_primaryId = -1;
  bool m_backKey = false;
  unsigned m_letterKeys = 0;  // bit i: the i-th letter's key this frame
  bool m_pressedThisFrame = false;
  bool m_releasedThisFrame = false;
  MainLoop* m_loop = nullptr;
  int m_updater = 0;
};

}  // namespace platform::input
