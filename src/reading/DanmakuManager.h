// The danmaku strip of the in-reading overlay: short lines that grow in one after another, one
// every 1.6 s, at most five on screen; the reader's own lines go before the others. Items come
// from the "DanmakuItem" pool (five at most). SendDanmakuForm is where the reader writes one.
//
//   manager.SetData({{"What a twist!"}, {"Go Ada"}});   // shows them one by one
//   manager.SetPlayerData({"mine"});                      // goes next
#pragma once

#include "ui/GuiForm.h"

#include "platform/framework/ObjectPool.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

struct DanmakuData {
  std::string content;
};

// One line on the strip.
class DanmakuItem : public platform::scene::CopyableComponent<DanmakuItem> {
 public:
  DanmakuItem() = default;
  DanmakuItem(const DanmakuItem& other) : CopyableComponent(other) {}
  void SetData(const DanmakuData& data, std::function<void()> complete);
  void Stop();

  platform::scene::SceneObject* thisRectTransform = nullptr;
  platform::scene::SceneObject* contentRectTransform = nullptr;
  platform::scene::SceneObject* playerIconImage = nullptr;
  platform::scene::SceneObject* contentText = nullptr;
  float endHeight = 0.0F;
  platform::scene::Vec2 thisSizeDelta{};
  std::shared_ptr<platform::tween::Sequence> showSequence;
};

// The pool entry of one item: releasing it destroys the item.
class DanmakuItemObject {
 public:
  DanmakuItemObject(DanmakuItem* item, std::shared_ptr<bool> ownerAlive)
      : Target(item), m_OwnerAlive(std::move(ownerAlive)) {}
  ~DanmakuItemObject();
  DanmakuItem* Target = nullptr;

 private:
  std::shared_ptr<bool> m_OwnerAlive;
};

class DanmakuManager : public platform::scene::CopyableComponent<DanmakuManager> {
 public:
  static constexpr const char* PoolName = "DanmakuItem";
  static constexpr std::size_t kMaxOnScreen = 5;
  DanmakuManager();
  DanmakuManager(const DanmakuManager& other);
  ~DanmakuManager() override;

  void SetData(const std::vector<DanmakuData>& list);
  void SetPlayerData(const DanmakuData& data);
  std::size_t DanmakuCount() const { return danmakuDataQueue.size() + mydanmakuDataQueue.size(); }
  void ShowNextDanmaku();
  void PauseDanmaku();
  void ResumeDanmaku();
  void ClearData();
  void ClearDanmaku();
  bool IsRunning() const { return isRunning; }
  const std::deque<DanmakuItem*>& Items() const { return allDanmakuItems; }

  platform::scene::SceneObject* danmakuItemTemplate = nullptr;
  platform::scene::SceneObject* contentTransform = nullptr;

 private:
  void InitPool();
  void Unspawn(DanmakuItem* item);

  std::deque<DanmakuData> danmakuDataQueue;
  std::deque<DanmakuData> mydanmakuDataQueue;
  std::deque<DanmakuItem*> allDanmakuItems;
  platform::ObjectPool<DanmakuItemObject>* danmakuItemObjectPool = nullptr;
  std::unique_ptr<platform::ObjectPool<DanmakuItemObject>> m_OwnPool;
  std::map<const DanmakuItem*, DanmakuItemObject*> m_Entries;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  bool isRunning = false;
  bool isPause = false;
};

// Where the reader writes a line for the strip: the send button fires SendDanmakuEventArgs with
// the trimmed text and closes the form; an empty text sends nothing.
class SendDanmakuForm : public platform::scene::CloneableAs<SendDanmakuForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SendDanmakuForm";
  static constexpr const char* AssetName = "SendDanmakuForm";
  static void RegisterType();
  // Opens it in the pop-up group (it has no row of its own in the form table).
  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnSendDanmakuClick();
  void SetInputText(const std::string& text);

 private:
  bool m_Bound = false;
};

}  // namespace Quorvel
