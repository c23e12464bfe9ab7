// The entries of the three profile showcases (books, cards, achievements), each both a slot of a
// showcase and a candidate row of its picker: a picture, a title, a selected mark. A slot with
// id -1 is free.
//
// Layout bindings (children of the item's object): "Icon" (raw image: cover or card picture),
// "None" (image shown for a free slot), "Badge" (image: the achievement badge), "Title" (label,
// optional), "Selected" (the mark of a chosen row). A tap on the object's button is OnClick.
#pragma once

#include "ui/LoopScrollItem.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "user_home.pb.h"

#include <functional>
#include <memory>
#include <string>

namespace Quorvel {

struct MCardInfo;

// An achievement as its showcase keeps it.
struct SimpleAchievement {
  int AchieveId = -1;
  std::string AchieveName;
  std::string Icon;
  std::string IconMd5;
};

class ProfileSelectItemBase : public platform::scene::CloneableAs<ProfileSelectItemBase, LoopScrollItem> {
 public:
  using SelectAction = std::function<void(int id, bool isRow, bool newState)>;
  ProfileSelectItemBase() = default;
  ProfileSelectItemBase(const ProfileSelectItemBase& other) : CloneableAs(other) {}
  ~ProfileSelectItemBase() override;

  void InitShow(int id, const std::string& icon, const std::string& iconMd5, const std::string& title, bool click,
                SelectAction selectCallback);
  void SetNullState(bool canClick, std::function<void()> emptySelect);
  void SetListItemData(int id, const std::string& icon, const std::string& iconMd5, const std::string& title,
                       bool isSelected, SelectAction selectCallback);
  void OnClick();
  void ChangeState();
  int ItemId() const { return itemId; }
  bool IsSelected() const { return isSelected; }
  bool ClickAble() const { return clickAble; }
  // Whether a picture was asked for or is shown (tests).
  bool ShowsPicture() const { return m_ShowsPicture; }

  // Returns whether a picture is coming.
  virtual bool SetIconImage(const std::string& icon, const std::string& md5);
  virtual void SetNoneIconImage();
  virtual void OnSelectChange(bool enabled);
  void OnRelease() override;

 protected:
  void awake() override;
  void SetTitle(const std::string& title);
  void ShowTexture(platform::scene::TextureRef texture);
  int Rebind() { return ++m_Binding; }
  bool IsCurrent(int binding) const { return binding == m_Binding; }

  platform::scene::SceneObject* selectedTransform = nullptr;
  int itemId = -1;
  bool clickAble = false;
  bool isSelected = false;
  bool isListItem = false;
  bool m_ShowsPicture = false;
  SelectAction selectAction;
  std::function<void()> emptySelectAction;
  int m_Binding = 0;
  int m_ClickHandle = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

 private:
  void ShowSelectedMark(bool on);
};

// The part of a candidate row record every picker reads: the entry's id, its selected flag and
// the picker's select handler.
class ProfileSelectItemData : public LoopScrollItemData {
 public:
  ProfileSelectItemData(int dataIndex, ProfileSelectItemBase::SelectAction selectCallback)
      : LoopScrollItemData(dataIndex), SelectCallback(std::move(selectCallback)) {}
  virtual int EntryId() const = 0;
  virtual bool Selected() const = 0;
  virtual void FlipSelected() = 0;
  ProfileSelectItemBase::SelectAction SelectCallback;
};

class ProfileMyBookItemData : public ProfileSelectItemData {
 public:
  ProfileMyBookItemData(int dataIndex, Proto::DestCollectBookInfo book, bool isSelect, ProfileSelectItemBase::SelectAction select)
      : ProfileSelectItemData(dataIndex, std::move(select)), ItemData(std::move(book)), IsSelect(isSelect) {}
  int EntryId() const override { return ItemData.book_id(); }
  bool Selected() const override { return IsSelect; }
  void FlipSelected() override;
  Proto::DestCollectBookInfo ItemData;
  bool IsSelect = false;
};

class ProfileMyCardItemData : public ProfileSelectItemData {
 public:
  ProfileMyCardItemData(int dataIndex, Proto::DestCardDetail card, bool isInitSelected, ProfileSelectItemBase::SelectAction select)
      : ProfileSelectItemData(dataIndex, std::move(select)), CardDetail(std::move(card)), IsInitSelected(isInitSelected) {}
  int EntryId() const override { return CardDetail.card_id(); }
  bool Selected() const override { return IsInitSelected; }
  void FlipSelected() override;
  Proto::DestCardDetail CardDetail;
  bool IsInitSelected = false;
};

class ProfileAchievementItemData : public ProfileSelectItemData {
 public:
  ProfileAchievementItemData(int dataIndex, SimpleAchievement achievement, bool isSelect, ProfileSelectItemBase::SelectAction select)
      : ProfileSelectItemData(dataIndex, std::move(select)), ItemData(std::move(achievement)), IsSelect(isSelect) {}
  int EntryId() const override { return ItemData.AchieveId; }
  bool Selected() const override { return IsSelect; }
  void FlipSelected() override;
  SimpleAchievement ItemData;
  bool IsSelect = false;
};

// A book: its cover; a row binds a ProfileMyBookItemData.
class ProfileMyBookItem : public platform::scene::CloneableAs<ProfileMyBookItem, ProfileSelectItemBase> {
 public:
  ProfileMyBookItem() = default;
  ProfileMyBookItem(const ProfileMyBookItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  bool SetIconImage(const std::string& icon, const std::string& md5) override;
  void SetNoneIconImage() override;

 private:
  // The picture of a free slot ("None").
  platform::scene::SceneObject* noneIconTexture2D = nullptr;
};

// A card: its thumbnail from the card catalogue; a row binds a ProfileMyCardItemData.
class ProfileMyCardItem : public platform::scene::CloneableAs<ProfileMyCardItem, ProfileSelectItemBase> {
 public:
  ProfileMyCardItem() = default;
  ProfileMyCardItem(const ProfileMyCardItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  // Draws the card's own thumbnail from the card catalogue, whatever address it is given.
  bool SetIconImage(const std::string& icon, const std::string& md5) override;
  void SetNoneIconImage() override;
  int m_bookId = 0;

 private:
  void ShowCard(const MCardInfo& card, int binding);
  // The catalogue's record of the shown card, reused while the id stays the same.
  std::shared_ptr<const MCardInfo> cardInfo;
  // The picture of a free slot ("None").
  platform::scene::SceneObject* noneTexture = nullptr;
};

// An achievement: its badge; a row binds a ProfileAchievementItemData.
class ProfileAchievementItem : public platform::scene::CloneableAs<ProfileAchievementItem, ProfileSelectItemBase> {
 public:
  ProfileAchievementItem() = default;
  ProfileAchievementItem(const ProfileAchievementItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  // Shows the achievement's badge; always a picture.
  bool SetIconImage(const std::string& icon, const std::string& md5) override;
  void SetNoneIconImage() override;

 private:
  // The image of a free slot ("None") and the name of its empty picture.
  platform::scene::SceneObject* achievementIconImage = nullptr;
  std::string noneSprite;
};

}  // namespace Quorvel
