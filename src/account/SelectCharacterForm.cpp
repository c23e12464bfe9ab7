/*
 * Offers suggested books as cards and passes the id of the tapped one to the caller's callback.
 * OpenForm packs the books and the callback into a shared parameter object; OnOpen removes the old
 * cards, clones the template once per book and has a SelectCharacterItem fill each clone. A tap
 * goes from the clone's click listener through the item to OnItemClick and the callback, and is
 * then reported to the statistics. Pictures arrive asynchronously, so their callback checks the
 * item's alive token before it touches the card.
 */
#include "account/SelectCharacterForm.h"

#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"

namespace Quorvel {
namespace {

// Splits at each bar and keeps empty pieces: "ab|c" finds the bar at 2, takes "ab", restarts at 3
// and takes "c". "a||b" gives three pieces with an empty one in the middle, and an empty text
// gives one empty piece, which is why Init tests for an empty tag first.
std::vector<std::string> splitTags(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return pieces;
}

}  // namespace

// ---- a chip ----------------------------------------------------------------------------------

SelectCharacterTagItem::SelectCharacterTagItem(platform::scene::SceneObject& chip) : m_Object(&chip) {
  mBgRectTrans = chip.find("Bg");
  if (platform::scene::SceneObject* text = chip.find("Bg/Text")) mText = text->getComponent<platform::scene::Text>();
}

void SelectCharacterTagItem::SetData(const std::string& text) {
  QV_HOOK(this, text);
  platform::scene::Text* label = mText;
  float width = 0.0F;
  if (label != nullptr) {
    // The text has to be set before the width is read, because the preferred width depends on it.
    label->setText(text);
    width = label->preferredWidth();
  }
  // A text exactly 116 wide still gets the narrow chip and 117 gets the wide one. Without a label
  // the width stays 0, which also picks the narrow size.
  const float w = width <= 116.0F ? 150.0F : 230.0F;
  if (mBgRectTrans != nullptr) mBgRectTrans->rect().sizeDelta = {w, 48.0F};
  // The chip takes its background's size, so the row places the next one after it.
  m_Object->rect().sizeDelta = {w, 48.0F};
}

float SelectCharacterTagItem::BackgroundWidth() const {
  QV_HOOK(this);
  return mBgRectTrans != nullptr ? mBgRectTrans->rect().sizeDelta.x : 0.0F;
}

// ---- a card ----------------------------------------------------------------------------------

SelectCharacterItem::SelectCharacterItem(platform::scene::SceneObject& card) : m_Object(&card) {
  mText = FormWidgets::FindLabel(card, "Title");
  mTagContent = card.find("Tags");
  // One helper is made per child, in child order, so mTagItems[i] belongs to child(i). Init relies
  // on this pairing.
  if (mTagContent != nullptr)
    for (std::size_t i = 0; i < mTagContent->childCount(); ++i) mTagItems.emplace_back(mTagContent->child(i));
  mAgeLimit17Obj = card.find("Age");
  if (platform::scene::SceneObject* picture = card.find("Picture")) m_image = picture->getComponent<platform::scene::RawImage>();
}

// Title, tags and age marker are set at once, while the picture follows when the loader calls
// back. A card without a picture view, or a call without a loader, ends before the loading step
// with the rest already filled.
void SelectCharacterItem::Init(const Proto::DestHobby& hobby, std::function<void(int)> onClick, int index,
                               TextureLoader* textures) {
  QV_HOOK(this, hobby, onClick, index, textures);
  m_OnItemClick = std::move(onClick);
  m_BookId = hobby.book_id();
  m_Title = hobby.title();
  if (mText != nullptr) mText->SetText(hobby.title());
  platform::scene::SceneObject* tagRow = mTagContent;
  if (tagRow != nullptr) tagRow->setActive(!hobby.book_tag().empty());
  // Every chip is switched off first, so that only those that receive a piece below are seen.
  if (tagRow != nullptr)
    for (std::size_t i = 0; i < tagRow->childCount(); ++i) tagRow->child(i).setActive(false);
  if (!hobby.book_tag().empty()) {
    const std::vector<std::string> pieces = splitTags(hobby.book_tag());
    // Pieces beyond the number of chips are dropped: six tags on a row of four chips show the
    // first four. tagRow needs no null test inside the loop, since mTagItems is empty when the row
    // is missing.
    for (std::size_t i = 0; i < pieces.size() && i < mTagItems.size(); ++i) {
      tagRow->child(i).setActive(true);
      mTagItems[i].SetData(pieces[i]);
    }
  }
  m_Index = index;
  // The marker needs exactly 17; a minimum age of 16 or 18 leaves it hidden.
  if (mAgeLimit17Obj != nullptr) mAgeLimit17Obj->setActive(hobby.minimum_age() == 17);
  platform::scene::RawImage* raw = m_image;
  if (raw == nullptr || textures == nullptr) return;
  platform::scene::SceneObject* picture = &raw->object();
  // The load callback holds plain pointers into the card, so it tests this watch before it uses
  // them.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // The picture keeps its own shape inside the box the layout gives it.
  const platform::scene::Vec2 box = picture->rect().sizeDelta;
  textures->LoadTextureFromURL(hobby.image_url(), hobby.image_md5(), [raw, picture, box, alive](platform::scene::TextureRef texture) {
    if (alive.expired() || texture == nullptr || texture->width <= 0 || texture->height <= 0) return;
    // With a box of 300 by 400 (ratio 0.75), a 600 by 600 texture has aspect 1, so the width rules
    // and the picture becomes 300 by 300. A 300 by 600 texture has aspect 0.5, so the height rules
    // and it becomes 200 by 400.
    const float aspect = static_cast<float>(texture->width) / static_cast<float>(texture->height);
    raw->texture = std::move(texture);
    // A box without a positive size gives no ratio to fit to; the texture is still shown, and the
    // size is left alone.
    if (box.x <= 0 || box.y <= 0) return;
    picture->rect().sizeDelta = box.x / box.y > aspect ? platform::scene::Vec2{box.y * aspect, box.y}
                                                       : platform::scene::Vec2{box.x, box.x / aspect};
  });
}

// The choice is passed on first, then the tap is reported twice: once under the book's title and
// once under the card's place in the list, both with the book id.
void SelectCharacterItem::OnClick() {
  QV_HOOK(this);
  if (m_OnItemClick) m_OnItemClick(m_BookId);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("openScreen", m_Title, {}, -1, m_BookId);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("first_start", SelectCharacterForm::PlaceName(m_Index), {}, -1,
                                                       m_BookId);
}

// ---- the form --------------------------------------------------------------------------------

void SelectCharacterForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SelectCharacterForm>(TypeName);
}

// The parameters are wrapped as a shared pointer, and OnOpen casts to that same shared pointer
// type; the two must stay in step or the form opens with no cards.
std::optional<int> SelectCharacterForm::OpenForm(std::vector<Proto::DestHobby> hobbies, std::function<void(int)> callback) {
  QV_HOOK(hobbies, callback);
  auto params = std::make_shared<SelectCharacterFormParams>();
  params->DestHobbys = std::move(hobbies);
  params->OnSelectOkCallback = std::move(callback);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectCharacterForm, platform::UserData(params));
}

std::string SelectCharacterForm::PlaceName(int index) {
  QV_HOOK(index);
  static constexpr const char* kNames[] = {"one", "two", "three", "four"};
  // Index 0 gives "one" and 3 gives "four"; 4, like a negative index, falls outside the table and
  // gives "other".
  return index >= 0 && index < 4 ? kNames[index] : "other";
}

void SelectCharacterForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  mItemContentTrans = object().find("List/Content");
  mItemPrefab = object().find("List/Template");
  // The template stays hidden and serves only as the source for clones, so OnOpen has to activate
  // each clone itself.
  if (mItemPrefab != nullptr) mItemPrefab->setActive(false);
}

void SelectCharacterForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* params = std::any_cast<std::shared_ptr<SelectCharacterFormParams>>(&userData);
  // A missing or foreign payload is replaced by empty parameters, so the code below can read the
  // book list without a null test and simply shows no cards.
  m_SelectCharacterFormParams = params != nullptr ? *params : std::make_shared<SelectCharacterFormParams>();
  // The objects go before the items: each click listener holds a plain pointer to its item, so an
  // item must not be freed while its card can still be tapped.
  for (const auto& item : m_Items) item->object().destroy();
  m_Items.clear();
  platform::scene::SceneObject* content = mItemContentTrans;
  platform::scene::SceneObject* card = mItemPrefab;
  // Whatever else sits under the content is removed as well, from the last child back, so the
  // clones are its only children and follow the order of the books.
  if (content != nullptr && card != nullptr) {
    while (content->childCount() > 0) content->child(content->childCount() - 1).destroy();
    int index = 0;
    for (const Proto::DestHobby& hobby : m_SelectCharacterFormParams->DestHobbys) {
      platform::scene::SceneObject& cell = card->cloneInto(*content);
      cell.setActive(true);
      auto item = std::make_shared<SelectCharacterItem>(cell);
      item->Init(hobby, [this](int bookId) { OnItemClick(bookId); }, index++, GetTextureLoader());
      // The listener keeps this plain pointer, and m_Items holds the owning one, which keeps the
      // item in place until the next opening destroys its card.
      SelectCharacterItem* raw = item.get();
      if (IClickWidget* click = FormWidgets::ClickOf(&cell)) click->AddClickListener([raw] { raw->OnClick(); });
      m_Items.push_back(std::move(item));
    }
  }
  platform::Application* app = GameEntry::Base();
  // Without an application or a session there is no loop time to read, so 0 is reported.
  const int seconds = app != nullptr && app->hasSession() ? static_cast<int>(app->loop().time()) : 0;
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::SelectCharacterForm), seconds);
}

void SelectCharacterForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  GuiForm::OnClose(isShutdown, userData);
}

void SelectCharacterForm::OnItemClick(int bookId) {
  QV_HOOK(this, bookId);
  // Opening without parameters or with an empty callback is allowed; the tap then chooses nothing.
  if (m_SelectCharacterFormParams && m_SelectCharacterFormParams->OnSelectOkCallback)
    m_SelectCharacterFormParams->OnSelectOkCallback(bookId);
}

}  // namespace Quorvel
