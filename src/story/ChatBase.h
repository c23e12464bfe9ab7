// What a reading holds that does not depend on its screens: the chat-type strategies, the
// automatic reader, the ordered upload (ChatUploadQueue) and the reading statistic. Chat derives
// from it and adds the forms, the step loop and the chapter end.
#pragma once

#include "story/ChatStrategy.h"
#include "story/ChatUploadQueue.h"
#include "story/StoryRows.h"

#include "platform/framework/UserData.h"

#include <functional>
#include <memory>
#include <string>

namespace Quorvel {

class ReadingProcedure;

class ChatBase {
 public:
  ChatBase() = default;
  virtual ~ChatBase();
  ChatBase(const ChatBase&) = delete;
  ChatBase& operator=(const ChatBase&) = delete;

  virtual void Initialize(const platform::UserData& userData);
  virtual void OnUpdate(double elapseSeconds, double realElapseSeconds);
  virtual void OnLeave(bool isForce);
  virtual void OnSetAutoReadGodModel(bool) {}

  void InitUploadData();
  void InitAutoRead();
  void InitChatContent();
  void SetAutoReadGodModel(bool isActive);
  void RobotNextChat();
  void ShowNetErrorBackHomeDialog(std::function<void()> cancelAction, std::function<void()> retryAction);

  void UpdateChatInfo(int bookId, int chapterId, int talkId, bool chapterEnd);
  void UpdateSelectInfo(int bookId, int chapterId, int talkId, const DRSelect& select);
  void UpdateRoleInfo(int bookId, int chapterId, int talkId, int roleId, const std::string& name);
  void CheckUpdateAll(std::function<void(bool)> callback);
  void Statistics(int storyId, int chapterId, int chatId, const DRSelect* select, bool chapterEnd, bool back, bool save,
                  float currentProgress, bool isPurchaseSelect);

  StrategyContent* ChatStrategyContent() const { return chatStrategyContent.get(); }
  bool IsInRobot() const { return isInRobot; }
  bool GodRobot() const { return godRobot; }

 protected:
  void RunRobot(double realElapseSeconds);

  std::unique_ptr<StrategyContent> chatStrategyContent;
  ReadingProcedure* procedureMain = nullptr;
  bool isInRobot = false;
  bool blockRobot = false;
  bool godRobot = false;
  float robotTime = 0.0F;
  float robotNextTime = 0.5F;
  std::function<void()> OnBackCall;
};

}  // namespace Quorvel
