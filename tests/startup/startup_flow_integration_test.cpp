// The start-up from the login to the home screen against the local server: the nine data items,
// their retries and the one network dialog, a lost connection, the scene change and the main
// form.
#include "StartupWorld.h"

#include "startup/AppConfigDataItems.h"
#include "startup/AppConfig_CheckGotoReadDataItem.h"
#include "shell/Constant.h"

#include <algorithm>
#include <typeinfo>

namespace startup {
namespace {

using Quorvel::LoadStatusEnum;
using FlowTest = StartupTest;

bool atHome(platform::UIComponent* ui, Quorvel::ProcedureMenu* menu) {
  return Quorvel::MainForm::Instance() != nullptr && ui->getUIForm(menu->MainUIFormSerialId()) != nullptr &&
         menu->MenuForm() == Quorvel::MainForm::Instance();
}

TEST_F(FlowTest, TheNineItemsStartInOrderInOneFrameAndTheStartUpReachesTheHomeScreen) {
  start();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureDownloadAppConfig>(); }));
  auto* appConfig = procedureOf<Quorvel::ProcedureDownloadAppConfig>();
  const auto& list = appConfig->PreloadDataList;
  ASSERT_EQ(list.size(), 9u);
  const std::vector<const std::type_info*> order = {
      &typeid(Quorvel::AppConfig_GetStoreDataItem),      &typeid(Quorvel::AppConfig_InitBagDataItem),
      &typeid(Quorvel::AppConfig_RequestHomeDataItem),   &typeid(Quorvel::AppConfig_TableIndexDataItem),
      &typeid(Quorvel::AppConfig_CheckGotoReadDataItem), &typeid(Quorvel::AppConfig_PrivacyPolicy),
      &typeid(Quorvel::AppConfig_GetDiamondCardState),   &typeid(Quorvel::AppConfig_CheckClaimVipRewards),
      &typeid(Quorvel::AppConfig_GetTaskData)};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(typeid(*list[i]), *order[i]) << "item " << i;
  // In the entry frame every item has started except the table index, which waits in None for
  // both store lists; the bag and the VIP claim of a player without VIP have already succeeded.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i == 3) {
      EXPECT_FALSE(list[i]->IsStart());
      EXPECT_EQ(list[i]->LoadStatus, LoadStatusEnum::None);
    } else {
      EXPECT_TRUE(list[i]->IsStart()) << "item " << i;
      EXPECT_NE(list[i]->LoadStatus, LoadStatusEnum::None) << "item " << i;
    }
  }
  EXPECT_EQ(list[1]->LoadStatus, LoadStatusEnum::Success);
  EXPECT_EQ(list[7]->LoadStatus, LoadStatusEnum::Success);

  // All nine succeed, the home scene loads and the home procedure opens the main form.
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureMenu>(); }));
  EXPECT_EQ(scenes->getLoadedSceneAssetNames(), std::vector<std::string>{"Assets/GameMain/Scenes/Menu.scene"});
  EXPECT_EQ(procedures->owner().GetInt(Quorvel::Constant::ProcedureData::NextSceneId), 1);
  ASSERT_TRUE(pumpUntil([&] { return atHome(ui, procedureOf<Quorvel::ProcedureMenu>()); }));
  Quorvel::MainForm* form = Quorvel::MainForm::Instance();
  EXPECT_EQ(procedureOf<Quorvel::ProcedureMenu>()->MenuForm(), form);
  EXPECT_EQ(dynamic_cast<Quorvel::ProcedureMenu*>(form->Procedure()), procedureOf<Quorvel::ProcedureMenu>());
  // The home screen is drawn: a top bar with its settings button and a tab bar of five tabs.
  platform::scene::SceneObject& root = form->object();
  ASSERT_NE(root.find("TopBar"), nullptr);
  EXPECT_TRUE(root.find("TopBar")->activeInHierarchy());
  EXPECT_TRUE(root.find("TopBar/TopSetting")->activeSelf());
  EXPECT_FALSE(root.find("TopBar/TopBack")->activeSelf());
  ASSERT_NE(root.find("TabBar"), nullptr);
  EXPECT_EQ(root.find("TabBar")->childCount(), 5u);
  // The tab host arrived and opened the discover tab.
  ASSERT_TRUE(pumpUntil([&] { return form->Host() != nullptr; }));
  EXPECT_EQ(form->CurrentPage(), Quorvel::MainMenu::PageType::DiscoverItem);
  // The store lists reached the store, and no dialog was needed.
  EXPECT_NE(purchase->StoreProductList(), nullptr);
  EXPECT_NE(purchase->StoreGiftPackList(), nullptr);
  EXPECT_TRUE(openDialogs().empty());
}

TEST_F(FlowTest, AnItemFailingFourTimesRaisesExactlyOneRetryDialogAndItsRetryRecovers) {
  // The home data fail four times: the first try and three automatic retries.
  fault("v1/structure/bookstore", "result", 4);
  start();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureDownloadAppConfig>(); }));
  auto* appConfig = procedureOf<Quorvel::ProcedureDownloadAppConfig>();
  ASSERT_TRUE(pumpUntil([&] { return !openDialogs().empty(); }));
  pumpFor(0.5);
  ASSERT_EQ(openDialogs().size(), 1u);
  EXPECT_EQ(requestsTo("v1/structure/bookstore"), 4);
  EXPECT_EQ(appConfig->PreloadDataList[2]->CurrentRetryTimes, 3);
  EXPECT_TRUE(appConfig->m_ShowRetry);
  Quorvel::CommonDialogForm* dialog = openDialogs().front();
  EXPECT_FALSE(dialog->object().find("Panel/CancelButton")->activeSelf()) << "a single retry button";
  dialog->OnConfirmButtonClick();
  // The retry recovers, and no second dialog ever opens.
  int dialogsAfter = 0;
  ASSERT_TRUE(pumpUntil([&] {
    dialogsAfter += openDialogs().empty() ? 0 : 1;
    return isCurrent<Quorvel::ProcedureMenu>();
  }));
  EXPECT_EQ(dialogsAfter, 0);
  EXPECT_EQ(requestsTo("v1/structure/bookstore"), 5);
}

TEST_F(FlowTest, TwoItemsFailingForGoodShareOneDialogAtATime) {
  fault("v1/structure/bookstore", "result", 0);
  fault("v1/activity/diamond_card/info", "http_status", 0);
  start();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureDownloadAppConfig>(); }));
  auto* appConfig = procedureOf<Quorvel::ProcedureDownloadAppConfig>();
  const auto exhausted = [&] {
    return appConfig->PreloadDataList[2]->CurrentRetryTimes >= 3 && appConfig->PreloadDataList[6]->CurrentRetryTimes >= 3;
  };
  // Retrying each dialog as it comes: never more than one is open.
  int confirms = 0;
  std::size_t most = 0;
  ASSERT_TRUE(pumpUntil([&] {
    const auto open = openDialogs();
    most = std::max(most, open.size());
    if (!open.empty() && confirms < 4) {
      open.front()->OnConfirmButtonClick();
      ++confirms;
    }
    return confirms >= 4 && exhausted();
  }, 60.0));
  EXPECT_EQ(most, 1u);
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureDownloadAppConfig>()) << "no way past the items without their data";
  // Once the server answers again, the next retries bring the player home.
  clearFaults();
  ASSERT_TRUE(pumpUntil([&] {
    for (Quorvel::CommonDialogForm* d : openDialogs()) d->OnConfirmButtonClick();
    return isCurrent<Quorvel::ProcedureMenu>();
  }, 60.0));
}

TEST_F(FlowTest, ALostConnectionDuringTheItemsEndsInTheNetworkDialogNeverAHang) {
  // The connection is lost for every operation after the login.
  for (const char* path : {"v1/app_pay/pay_product_list", "v1/app_pay/pay_package_list", "v1/structure/bookstore",
                           "v1/activity/diamond_card/info", "v1/user/get_package_props", "v1/achieve/record_achievement",
                           "v1/task/get_task_info", "v1/app/boot_select"})
    fault(path, "drop", 0);
  start();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureDownloadAppConfig>(); }));
  ASSERT_TRUE(pumpUntil([&] { return !openDialogs().empty(); }, 60.0)) << "the start-up hangs without a dialog";
  pumpFor(0.3);
  EXPECT_EQ(openDialogs().size(), 1u);
  EXPECT_TRUE(isCurrent<Quorvel::ProcedureDownloadAppConfig>());
  // The connection comes back; retrying every dialog that comes brings the player home.
  clearFaults();
  ASSERT_TRUE(pumpUntil(
      [&] {
        for (Quorvel::CommonDialogForm* d : openDialogs()) d->OnConfirmButtonClick();
        return isCurrent<Quorvel::ProcedureMenu>();
      },
      60.0));
}

TEST_F(FlowTest, TheStoreRetrySendsOnlyTheListStillMissing) {
  start();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureDownloadAppConfig>(); }));
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureMenu>(); }));
  // The package list fails a moment after the product list has arrived: a failure cancels the
  // other list's request, so the order must be fixed for the kept list to be there.
  control("faults", Json{{"path", "v1/app_pay/pay_package_list"}, {"kind", "result"}, {"times", 1},
                         {"result", 1}, {"delay_ms", 1000}});
  clearRequests();
  Quorvel::AppConfig_GetStoreDataItem item;
  item.Start();
  ASSERT_TRUE(pumpUntil([&] { return item.LoadStatus != LoadStatusEnum::Loading; }));
  EXPECT_EQ(item.LoadStatus, LoadStatusEnum::Error);
  ASSERT_NE(item.m_StoreProductList, nullptr) << "the list that arrived stays";
  item.Retry();
  ASSERT_TRUE(pumpUntil([&] { return item.LoadStatus != LoadStatusEnum::Loading; }));
  EXPECT_EQ(item.LoadStatus, LoadStatusEnum::Success);
  EXPECT_EQ(requestsTo("v1/app_pay/pay_product_list"), 1);
  EXPECT_EQ(requestsTo("v1/app_pay/pay_package_list"), 2);
}

TEST_F(FlowTest, AMissingSceneRowOpensTheRetryDialogAndTheRetryLoadsTheScene) {
  Quorvel::ProcedureChangeScene::SetSceneAssetNameLookup([](int) { return std::nullopt; });
  start();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureChangeScene>(); }));
  ASSERT_TRUE(pumpUntil([&] { return !openDialogs().empty(); }));
  EXPECT_NE(logText().find("Can not load scene '1' from data table."), std::string::npos);
  Quorvel::ProcedureChangeScene::SetSceneAssetNameLookup({});
  openDialogs().front()->OnConfirmButtonClick();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureMenu>(); }));
}

TEST_F(FlowTest, LeavingReadingGoesHomeWithTheBookDetailsAskedForOnce) {
  std::vector<int> detailsOpened;
  Quorvel::StartupServices services;
  services.OpenChapterDescForm = [&](int bookId, bool fromMain, bool chapterEnd) {
    EXPECT_TRUE(fromMain);
    EXPECT_TRUE(chapterEnd);
    detailsOpened.push_back(bookId);
  };
  installStartupServices(services);
  start();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureMenu>(); }));
  ASSERT_TRUE(pumpUntil([&] { return atHome(ui, procedureOf<Quorvel::ProcedureMenu>()); }));
  Quorvel::MainForm* home = Quorvel::MainForm::Instance();
  const int homeSerial = procedureOf<Quorvel::ProcedureMenu>()->MainUIFormSerialId();
  // Into the reading scene by hand, then out of it as the reading controller would leave.
  procedures->owner().SetData(Quorvel::Constant::ProcedureData::NextSceneId, 2);
  procedures->owner().ChangeState<Quorvel::ProcedureChangeScene>();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureMain>(); }));
  EXPECT_FALSE(ui->hasUIForm(homeSerial)) << "the home form closes with its procedure";
  EXPECT_EQ(Quorvel::MainForm::Instance(), home) << "its instance stays for the next opening";
  auto* reading = procedureOf<Quorvel::ProcedureMain>();
  reading->ChapterEnd();
  reading->SetNextStory(7);
  reading->GotoMenu();
  ASSERT_TRUE(pumpUntil([&] { return isCurrent<Quorvel::ProcedureMenu>(); }));
  ASSERT_TRUE(pumpUntil([&] { return !detailsOpened.empty(); }));
  pumpFor(0.2);
  EXPECT_EQ(detailsOpened, std::vector<int>{7});
  EXPECT_FALSE(procedures->owner().HasData(Quorvel::Constant::ProcedureData::FromProcedureMain));
  EXPECT_FALSE(procedures->owner().HasData(Quorvel::Constant::ProcedureData::NextStoryId));
  EXPECT_EQ(scenes->getLoadedSceneAssetNames(), std::vector<std::string>{"Assets/GameMain/Scenes/Menu.scene"});
  // The same main form instance opens again.
  ASSERT_TRUE(pumpUntil([&] { return atHome(ui, procedureOf<Quorvel::ProcedureMenu>()); }));
  EXPECT_EQ(Quorvel::MainForm::Instance(), home);
  EXPECT_TRUE(ui->hasUIForm(procedureOf<Quorvel::ProcedureMenu>()->MainUIFormSerialId()));
}

}  // namespace
}  // namespace startup
