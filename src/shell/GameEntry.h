// The entry object: the one place every class reaches a component through.
//
// When it starts it fills one static property per component from the framework's component
// registry, framework components first, then the application's. A component the registry lacks
// leaves its property null.
#pragma once

#include "platform/framework/Event.h"
#include "platform/framework/ObjectPool.h"
#include "platform/framework/WebRequestComponent.h"

namespace Quorvel {

class MyWebRequestComponent;
class BagComponent;
class CardComponent;
class PlayerComponent;
class PurchaseComponent;
class RedDotComponent;

class GameEntry {
 public:
  // Framework components.
  static platform::EventComponent* Event();
  static platform::ObjectPoolComponent* ObjectPool();
  static platform::WebRequestComponent* WebRequest();

  // Application components.
  static MyWebRequestComponent* MyWebRequest();
  static PlayerComponent* Player();
  static BagComponent* Bag();
  static CardComponent* Card();
  static PurchaseComponent* Purchase();
  static RedDotComponent* RedDotSystem();

  // Engine callback, once when the entry object starts: fills the table.
  void Start();
  // Engine callback when the entry object goes with its scene: empties the table, so that no
  // property points at a component of the scene that is gone.
  void OnDestroy();

 private:
  static void InitBuiltinComponents();
  static void InitCustomComponents();

  static platform::EventComponent* s_Event;
  static platform::ObjectPoolComponent* s_ObjectPool;
  static platform::WebRequestComponent* s_WebRequest;
  static MyWebRequestComponent* s_MyWebRequest;
  static PlayerComponent* s_Player;
  static BagComponent* s_Bag;
  static CardComponent* s_Card;
  static PurchaseComponent* s_Purchase;
  static RedDotComponent* s_RedDotSystem;
};

}  // namespace Quorvel
