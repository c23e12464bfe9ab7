// The patch-hosted form, the mature-content and privacy notices, the location reply, and the
// entity template.
#include "UITestSupport.h"
#include "platform/framework/Entity.h"
#include "shell/DataRecords.h"
#include "shell/EntityTemplate.h"
#include "story/ChatGame.h"
#include "platform/core/Log.h"
#include "platform/widgets/Button.h"
#include "ui/ClickWidgets.h"
#include "ui/NoticeForms.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Quorvel;
using uitest::World;

// Every line logged while it lives.
struct LogLines {
  std::string text;
  int handle = platform::log::addSink([this](platform::log::Level, std::string_view line) {
    text += std::string(line) + "\n";
  });
  ~LogLines() { platform::log::removeSink(handle); }
  bool has(std::string_view part) const { return text.find(part) != std::string::npos; }
};

// A logic that writes down what its form tells it.
class RecordingLogic : public IPatchFormLogic {
 public:
  std::vector<std::string> calls;
  const PatchUIFormParams* initParams = nullptr;
  std::any openData;
  void OnInit(PatchUIForm&, const platform::UserData& userData) override {
    calls.push_back("init");
    initParams = std::any_cast<PatchUIFormParams>(&userData);
  }
  void OnOpen(PatchUIForm&, const platform::UserData& userData) override {
    calls.push_back("open");
    openData = userData;
  }
  void OnFormDestroy(PatchUIForm&) override { calls.push_back("destroy"); }
  void OnAppPause(PatchUIForm&, bool pause) override { calls.push_back(pause ? "pause" : "resume"); }
  void OnClose(PatchUIForm&, bool, const platform::UserData&) override { calls.push_back("close"); }
  void OnUpdate(PatchUIForm&, double, double) override { calls.push_back("update"); }
};

TEST(PatchHostedForm, ForwardsEveryStepToItsLogic) {
  World w;
  auto logic = std::make_shared<RecordingLogic>();
  PatchUIFormParams params;
  params.userData = std::string("page data");
  params.FormLogic = logic;
  const platform::UserData data = params;
  platform::scene::SceneObject& o = w.scene.root().createChild("PatchUIForm");
  auto& form = o.addComponent<PatchUIForm>();
  form.OnInit(data);
  ASSERT_NE(logic->initParams, nullptr) << "the logic gets the parameters record itself";
  EXPECT_EQ(std::any_cast<std::string>(logic->initParams->userData), "page data");
  form.OnOpen(data);
  EXPECT_NE(std::any_cast<PatchUIFormParams>(&logic->openData), nullptr) << "and the same user data as the form";
  form.OnUpdate(0.1, 0.1);
  w.app->pause();
  w.app->resume();
  form.OnClose(false, data);
  o.destroy();
  w.step();
  EXPECT_EQ(logic->calls, (std::vector<std::string>{"init", "open", "update", "pause", "resume", "close", "destroy"}));
  logic->openData.reset();  // it holds the record that holds the logic
}

TEST(PatchHostedForm, WithoutALogicItIsABareFormAndLogicTypesComeByName) {
  World w;
  LogLines logs;
  platform::scene::SceneObject& o = w.scene.root().createChild("PatchUIForm");
  auto& form = o.addComponent<PatchUIForm>();
  form.OnInit(platform::UserData(42));
  form.OnOpen(platform::UserData(42));
  form.OnUpdate(0.1, 0.1);
  EXPECT_EQ(form.FormLogic(), nullptr);
  form.OnInit(platform::UserData(PatchUIFormParams{}));
  EXPECT_EQ(form.FormLogic(), nullptr) << "a record with no logic behaves the same";

  form.mLogicTypeName = "";
  form.InitFormLogic();
  EXPECT_EQ(form.FormLogic(), nullptr);
  EXPECT_NE(logs.text.find("script is null "), std::string::npos);
  form.mLogicTypeName = "Quorvel.NoSuchForm";
  form.InitFormLogic();
  EXPECT_NE(logs.text.find("type is null Quorvel.NoSuchForm"), std::string::npos);
  EXPECT_EQ(form.FormLogic(), nullptr);

  form.mLogicTypeName = "Quorvel.TestUIForm";
  form.InitFormLogic();
  ASSERT_NE(std::dynamic_pointer_cast<TestUIForm>(form.FormLogic()), nullptr);
  auto& button = o.createChild("Button").addComponent<platform::widgets::Button>();
  form.FormLogic()->OnOpen(form, {});
  EXPECT_NE(logs.text.find("TestUIForm222"), std::string::npos);
  button.onClick.invoke();
  EXPECT_EQ(std::dynamic_pointer_cast<TestUIForm>(form.FormLogic())->Clicks(), 1);
}

TEST(MatureContentNotice, ReportsTheAnswerAndClosesEitherWay) {
  World w;
  std::optional<bool> answer;
  ASSERT_TRUE(MatureContentForm::OpenForm([&](bool yes) { answer = yes; }).has_value());
  w.run(1.0);
  auto* form = dynamic_cast<MatureContentForm*>(UIExtension::GetUIForm(w.ui, UIFormId::MatureContentForm));
  ASSERT_NE(form, nullptr);
  EXPECT_NE(form->object().find("Panel/YesButton"), nullptr);
  form->OnYesClick();
  EXPECT_EQ(answer, true);
  w.run(1.0);
  EXPECT_FALSE(UIExtension::HasUIForm(w.ui, UIFormId::MatureContentForm));

  // Without an action it still closes and asks nobody.
  ASSERT_TRUE(MatureContentForm::OpenForm(nullptr).has_value());
  w.run(1.0);
  form = dynamic_cast<MatureContentForm*>(UIExtension::GetUIForm(w.ui, UIFormId::MatureContentForm));
  ASSERT_NE(form, nullptr);
  form->OnNoClick();
  w.run(1.0);
  EXPECT_FALSE(UIExtension::HasUIForm(w.ui, UIFormId::MatureContentForm));
  EXPECT_EQ(answer, true);
}

TEST(LocationReply, ReadsItsKeysAndLeavesMissingOnesEmpty) {
  const auto full = Baidulocation::FromJson(R"({"status":0,"result":{"formatted_address":"1 Main St","cityCode":131,
      "addressComponent":{"country":"Spain","country_code":34,"province":"Madrid","city_level":2,"street":7}}})");
  ASSERT_TRUE(full.has_value());
  ASSERT_TRUE(full->result.has_value());
  EXPECT_EQ(full->result->formatted_address, "1 Main St");
  EXPECT_EQ(full->result->cityCode, 131);
  ASSERT_TRUE(full->result->addressComponent.has_value());
  EXPECT_EQ(full->result->addressComponent->country, "Spain");
  EXPECT_EQ(full->result->addressComponent->country_code, 34);
  EXPECT_EQ(full->result->addressComponent->province, "Madrid");
  EXPECT_EQ(full->result->addressComponent->street, "") << "a key of the wrong kind is left empty";
  EXPECT_EQ(full->result->addressComponent->town, "");

  const auto noResult = Baidulocation::FromJson(R"({"status":302})");
  ASSERT_TRUE(noResult.has_value());
  EXPECT_EQ(noResult->status, 302);
  EXPECT_FALSE(noResult->result.has_value()) << "readers must test for the result";
  EXPECT_FALSE(Baidulocation::FromJson("{not json").has_value());
  EXPECT_FALSE(Baidulocation::FromJson("[1,2]").has_value());
}

TEST(EntityTemplate, SerialIdsCountDownAndEntitiesComeFromTheirTable) {
  World w;
  LogLines logs;
  platform::EntityComponent entities;
  entities.setRoot(&w.scene.root());
  EntityExtension::ResetSerialIdForTests();
  EXPECT_EQ(EntityExtension::GenerateSerialId(&entities), -1);
  EXPECT_EQ(EntityExtension::GenerateSerialId(&entities), -2);
  EXPECT_EQ(EntityExtension::GenerateSerialId(&entities), -3);

  auto data = std::make_shared<EntityData>(-3, 7);
  data->SetPosition({40, 60, 0});
  const auto make = [] { return std::make_unique<Entity>(); };
  EntityExtension::ShowEntity(&entities, make, "Heroes", 0, data);
  EXPECT_EQ(entities.count(), 0U);
  EXPECT_NE(logs.text.find("Can not load entity id '7' from data table."), std::string::npos);

  ASSERT_NE(w.tables->createDataTable<DREntity>("Entity", "", "\t7\thero\tHero\n"), nullptr);
  EntityExtension::ShowEntity(&entities, make, "Heroes", 0, data);
  Entity* entity = EntityExtension::GetGameEntity(&entities, -3);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->Id(), -3);
  EXPECT_EQ(entity->Data(), data);
  EXPECT_EQ(entity->name(), "[Entity -3]");
  EXPECT_EQ(entity->assetName(), "Assets/GameMain/Entities/Hero.layout");
  EXPECT_FLOAT_EQ(entity->object().rect().anchoredPosition.x, 40.0F);
  EXPECT_EQ(EntityExtension::GetGameEntity(&entities, 5), nullptr);

  EntityExtension::ShowEntity(&entities, make, "Heroes", 0, nullptr);
  EXPECT_NE(logs.text.find("Data is invalid."), std::string::npos);
  entities.showEntity(-9, make, "x", "Heroes", 0, platform::UserData(3));
  EXPECT_NE(logs.text.find("Entity data is invalid."), std::string::npos);
  EXPECT_EQ(EntityExtension::GetGameEntity(&entities, -9)->Data(), nullptr);
  entities.shutdown();
}

TEST(GameModes, TheBaseClearsGameOverAndTheChatModeOwnsItsController) {
  GameBase base;
  base.GameOver = true;
  base.Initialize();
  EXPECT_FALSE(base.GameOver);
  base.Tick(0.1, 0.1);
  base.Leave(false);
  base.Shutdown();
  ChatGame chat;
  EXPECT_EQ(chat.Controller(), nullptr);
  chat.Initialize();
  EXPECT_NE(chat.Controller(), nullptr);
}

}  // namespace
