// The base of every tab page of the home screen, the two tab events that connect the bottom tabs
// with the main form, and the home screen's book events.
//
//   class MyPage : public platform::scene::CloneableAs<MyPage, HomePageBase> {
//     MainMenu::PageType PageType() const override { return MainMenu::PageType::ProfileItem; }
//   };
//   // the tab host shows it with ShowPage<MyPage>(UIItemItemId::Profile, parent, onShow, data)
#pragma once

#include "ui/ItemLogicEx.h"

#include "platform/framework/Event.h"
#include "platform/framework/UserData.h"

namespace Quorvel {

enum class HomePageType {
  None = 0,
  DiscoverItem = 1,
  SingleDiscover = 2,
  Share = 3,
  CategoryItem = 4,
  MessageItem = 5,
  Reward = 6,
  ProfileItem = 7,
};

class ProcedureMenu;

class HomePageBase : public ItemLogicEx {
 public:
  HomePageBase() = default;

  // The tab this page serves (the single-book page answers DiscoverItem).
  virtual HomePageType PageType() const = 0;
  // The back key while this page is current; true when the page consumed it.
  virtual bool OnReturn();
  // The tab of this page, already current, was selected again with new user data.
  virtual void ReShow(const platform::UserData& userData);
  virtual void OnDipthChange();

 protected:
  HomePageBase(const HomePageBase& other) : ItemLogicEx(other) {}
};

// What a page's show may receive: the menu procedure and any value.
struct HomePageParams {
  HomePageParams(ProcedureMenu* procedureMenu, platform::UserData userData)
      : Menu(procedureMenu), UserData(std::move(userData)) {}
  ProcedureMenu* Menu = nullptr;
  platform::UserData UserData;
};

// A tab toggle has just been switched on: the main form changes page.
class OnToggleValueChangeEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.OnToggleValueChangeEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  static platform::Ref<OnToggleValueChangeEventArgs> Create(HomePageType type, platform::UserData userData);
  HomePageType Type = HomePageType::None;
  platform::UserData UserData;
};

// The main form selects a tab: the toggle of that tab switches itself on.
class OnChangeHomePageEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.OnChangeHomePageEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  static platform::Ref<OnChangeHomePageEventArgs> Create(HomePageType type, platform::UserData userData);
  HomePageType Type = HomePageType::None;
  platform::UserData UserData;
};

// A book joined or left the player's own books.
class UpdateMyBookListEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.UpdateMyBookListEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  static platform::Ref<UpdateMyBookListEventArgs> Create(int bookId, bool isInMyBook);
  int BookId = 0;
  bool IsInMyBook = false;
};

// A book's reading state changed (a reset, the end of reading); the user data is what the
// sender hands along (the reading procedure, at the end of reading; nothing after a reset).
class OnStoryDataUpdateEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.OnStoryDataUpdateEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  static platform::Ref<OnStoryDataUpdateEventArgs> Create(int storyId, platform::UserData userData = {});
  int StoryId = 0;
  platform::UserData UserData;
};

}  // namespace Quorvel
