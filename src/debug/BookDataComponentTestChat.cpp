// Test-chat mode and the graph walk of the book data component: the tester's way to see every row
// of a chapter in table order, and to find the rows of a chapter that its flow reaches twice.
#include "story/BookDataComponent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <filesystem>

namespace Quorvel {

void BookDataComponent::InitTestChat() {
  QV_HOOK(this);
  TestChat = true;
  curChatIndex = 0;
}

void BookDataComponent::EndTestChat() {
  QV_HOOK(this);
  TestChat = false;
}

const DRChat* BookDataComponent::TestGetNextChat() {
  QV_HOOK(this);
  if (currentChatsData == nullptr || curChatIndex < 0 || static_cast<std::size_t>(curChatIndex) >= currentChatsData->count())
    return nullptr;
  const std::vector<const DRChat*> rows = currentChatsData->getAllDataRows();
  return rows[static_cast<std::size_t>(curChatIndex++)];
}

ChatDataPtr BookDataComponent::TestGetNextChatData() {
  QV_HOOK(this);
  // The first row starts the chapter as reading does, from no row before it (a row is not its own
  // predecessor: that would fade the screen out and in for nothing while reading starts).
  const DRChat* previous =
      curChatIndex > 0 && currentChatData != nullptr && currentChatData->chat != nullptr ? currentChatData->chat.get() : nullptr;
  const DRChat* row = TestGetNextChat();
  ChatDataPtr step;
  try {
    step = GetChatData(row, previous);
  } catch (const std::exception& e) {
    platform::log::error(std::string("The test step could not be built: ") + e.what());
    step = GetChatData(nullptr, nullptr);
  }
  if (step != nullptr && step->chat != nullptr) currentChatData = step;
  return step;
}

void BookDataComponent::GetChapterChat(int bookId, int chapterId) {
  QV_HOOK(this, bookId, chapterId);
  testChatAssetName = ChatUtility::GetChatDataTableName(chapterId);
  testSelectAssetName = ChatUtility::GetSelectDataTableName(chapterId);
  testChatAssetPath = ChatUtility::GetBookPersistentPath(bookId, testChatAssetName, false);
  std::error_code ec;
  const bool himl = !std::filesystem::exists(testChatAssetPath, ec);
  if (himl) testChatAssetPath = ChatUtility::GetBookPersistentPath(bookId, testChatAssetName, true);
  testSelectAssetPath = ChatUtility::GetBookPersistentPath(bookId, testSelectAssetName, himl);
  platform::DataTableComponent* tables = Tables();
  testChatsData = tables != nullptr ? tables->getDataTable<DRChat>(testChatAssetPath) : nullptr;
  if (testChatsData == nullptr) {
    platform::log::error("chat table failed to load!!!" + std::to_string(chapterId));
    return;
  }
  testSelectsData = tables->getDataTable<DRSelect>(testSelectAssetPath);
  if (testSelectsData == nullptr) {
    platform::log::error("select table failed to load!!!" + std::to_string(chapterId));
    return;
  }
  m_ChatNodes.clear();
  const std::vector<const DRChat*> rows = testChatsData->getAllDataRows();
  if (rows.empty()) return;
  m_ChatNodes.push_back(std::make_unique<ChatLinkNode>());
  firstChatLinkNode = m_ChatNodes.back().get();
  firstChatLinkNode->CurrentChat = rows.front();
  curChatIndex = 0;
  chatIds.clear();
  preChoices.clear();
  preChoicesNode = nullptr;
  CalNextChat(firstChatLinkNode, nullptr);
}

bool BookDataComponent::CalNextChat(ChatLinkNode* node, ChatLinkNode* parent) {
  QV_HOOK(this, node, parent);
  if (node == nullptr || node->CurrentChat == nullptr) return false;
  const DRChat& row = *node->CurrentChat;
  if (std::find(chatIds.begin(), chatIds.end(), row.Id()) != chatIds.end()) {
    platform::log::error("duplicate chat node");
    return false;
  }
  chatIds.push_back(row.Id());
  node->NextChats.clear();
  // Targets and next rows come from the open chapter's table, without the cursor's error logs.
  // A jump below 1 is no jump (rows without a label carry 0): the reader flows on to the next
  // row, which step 5 below adds, so such a choice adds no successor of its own.
  const auto byJump = [this](int jumpId) -> const DRChat* {
    if (jumpId < 1 || currentChatsData == nullptr) return nullptr;
    return currentChatsData->getDataRow([jumpId](const DRChat& r) { return r.SkipId == jumpId; });
  };
  const auto makeNode = [this](const DRChat* chat) {
    m_ChatNodes.push_back(std::make_unique<ChatLinkNode>());
    m_ChatNodes.back()->CurrentChat = chat;
    return m_ChatNodes.back().get();
  };
  if (row.ChoiceId != 0) {
    if (testSelectsData != nullptr) {
      for (const DRSelect* option : testSelectsData->getDataRows([&](const DRSelect& s) { return s.SelectGroupId == row.ChoiceId; })) {
        if (const DRChat* target = byJump(option->SkipChatId)) node->NextChats.push_back(makeNode(target));
      }
    }
    // The walk may grow the successor list of an earlier node, never this one's while it is read.
    const std::vector<ChatLinkNode*> successors = node->NextChats;
    for (ChatLinkNode* next : successors) CalNextChat(next, node);
  } else if (row.FollowingId != 0) {
    if (const DRChat* target = byJump(row.FollowingId)) {
      ChatLinkNode* next = makeNode(target);
      node->NextChats.push_back(next);
      CalNextChat(next, node);
    }
  } else {
    const std::string& runText = row.PreChoices;
    if (!runText.empty() && preChoices.empty()) {
      preChoices = runText;
      preChoicesNode = parent;
      if (parent != nullptr) parent->NextChats.push_back(node);
    } else if (!runText.empty() && preChoices != runText) {
      preChoices = runText;
      if (preChoicesNode != nullptr) preChoicesNode->NextChats.push_back(node);
    } else if (runText.empty() && !preChoices.empty()) {
      preChoices.clear();
      if (preChoicesNode != nullptr) preChoicesNode->NextChats.push_back(node);
    }
  }
  const DRChat* following = currentChatsData != nullptr ? currentChatsData->getDataRow(row.Id() + 1) : nullptr;
  if (following == nullptr) return false;
  ChatLinkNode* next = makeNode(following);
  node->NextChats.push_back(next);
  return CalNextChat(next, node);
}

}  // namespace Quorvel
