// The reward fly-in (form 145): when rewards are added to the balances or the bag, copies of the
// reward's icon burst out of the place where it was shown and fly to the top bar's counter of
// that coin, or to the bag button for goods. One flight per opening; the form closes itself when
// the icons arrive. The rewards pop-up opens it for every reward it adds.
//
//   RewardClaimAnimationForm::OpenForm(&cell.object(), 1002, 50);   // diamonds from that cell
//
// Layout bindings: "RewardContent" (the carrier) with "RewardContent/RewardImage" (the main icon
// and the template of the extra ones); the targets "BagPosition", "StarPosition",
// "TicketPosition", "DiamondPosition".
#pragma once

#include "ui/AliveToken.h"
#include "ui/GoodsExtension.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/Math.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

struct RewardClaimAnimationFormData {
  platform::scene::SceneObject* StartPointRect = nullptr;
  platform::scene::Vec3 StartPosition{};
  Quorvel::GoodsType GoodsType = Quorvel::GoodsType::None;
  Quorvel::CoinType CoinType = Quorvel::CoinType::None;
  int RewardId = -1;
  int Num = 0;

  static RewardClaimAnimationFormData Create(platform::scene::SceneObject* rect, Quorvel::GoodsType goods, int num);
  static RewardClaimAnimationFormData Create(platform::scene::SceneObject* rect, Quorvel::CoinType coin, int num);
  static RewardClaimAnimationFormData Create(platform::scene::SceneObject* rect, int rewardId, int num);
};

class RewardClaimAnimationForm : public platform::scene::CloneableAs<RewardClaimAnimationForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "RewardClaimAnimationForm";
  static void RegisterType();

  // Nothing opens without a start rect.
  static std::optional<int> OpenForm(platform::scene::SceneObject* startRect, int rewardId, int num);
  static std::optional<int> OpenForm(platform::scene::SceneObject* startRect, GoodsType goodsType, int num);
  static std::optional<int> OpenForm(platform::scene::SceneObject* startRect, CoinType coinType, int num);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  // The scene's world position of an object's pivot, and moving an object so its pivot is there.
  static platform::scene::Vec3 WorldPosition(const platform::scene::SceneObject& object);
  static void SetWorldPosition(platform::scene::SceneObject& object, platform::scene::Vec3 world);

  const RewardClaimAnimationFormData& FormData() const { return formData; }
  platform::scene::Vec3 EndPosition() const { return endPosition; }
  platform::scene::SceneObject* RewardContent() const { return rewardContent; }
  // The icons of the running flight (the main one first) and the spare ones.
  std::vector<platform::scene::SceneObject*> FlyingIcons() const;
  std::size_t PoolSize() const { return imagePool.size(); }
  bool Flying() const { return m_Flying; }

  float startScale = 1.0F;

 private:
  platform::scene::Vec3 GetCoinPosition(int coinType) const;
  void OnGetRewardSprite(platform::scene::SpriteRef sprite, const std::string& name);
  void MoveToEndPosition(platform::scene::Vec3 target);
  void KillFlight();

  platform::scene::SceneObject* rewardContent = nullptr;
  platform::scene::SceneObject* bagPosition = nullptr;
  platform::scene::SceneObject* starPosition = nullptr;
  platform::scene::SceneObject* ticketPosition = nullptr;
  platform::scene::SceneObject* diamondPosition = nullptr;
  platform::scene::SceneObject* rewardImage = nullptr;
  RewardClaimAnimationFormData formData;
  std::vector<platform::scene::SceneObject*> cloneImage;
  std::vector<platform::scene::SceneObject*> imagePool;
  platform::scene::Vec3 startPosition{};
  platform::scene::Vec3 endPosition{};
  std::shared_ptr<platform::tween::Sequence> m_Sequence;
  AliveToken m_Alive;
  bool m_Flying = false;
  int m_Opening = 0;
};

}  // namespace Quorvel
