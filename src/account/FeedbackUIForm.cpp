/*
 * Collects a problem type, a text and pictures from the user and sends them as one feedback
 * report. OnOpen requests the list of types, which OnTypeClick offers through SelectTypePanel; the
 * text comes back from InputFieldForm, and pictures arrive as file paths that become thumbnails in
 * AddPicture. OnSubmitClick reads what these steps left in currentSelectQuestionId, the details
 * field and allImageItem, and clears it all after a successful answer. Rows and thumbnails are
 * pooled and used again, so their Bind methods do their work once. Callbacks that may outlive the
 * form or the panel check an alive token first.
 */
#include "account/FeedbackUIForm.h"

#include "ui/FreeFlowLayout.h"
#include "platform/widgets/InputField.h"

#include "assets/TextureLoaderComponent.h"
#include "helpers/MD5Util.h"
#include "shell/CompositeFormat.h"
#include "home/CommonSelectForm.h"
#include "home/InputFieldForm.h"
#include "net/AccountWebRequests.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/text/Utf.h"
#include "platform/tween/SceneTweens.h"
#include "platform/widgets/Toggle.h"

#include <algorithm>
#include <filesystem>

namespace Quorvel {

namespace {

// Null without an application or a session; the type sheet then jumps to its end position instead
// of sliding.
platform::tween::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

void Toast(const char* key) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString(key)); }

constexpr float kThumbnailHeight = 180.0F;

}  // namespace

// ---- one thumbnail ------------------------------------------------------------------------------

void FeedbackLoadImageItem::Init(std::shared_ptr<platform::scene::Texture> texture, std::string md5,
                                 std::function<void(FeedbackLoadImageItem&)> onDelete) {
  QV_HOOK(this, texture, md5, onDelete);
  m_Texture2D = std::move(texture);
  m_TextureMd5 = std::move(md5);
  deleteAction = std::move(onDelete);
  // A newly cloned item has no image until Bind has looked it up, so this must come before the
  // texture is assigned.
  Bind();
  if (image != nullptr) image->texture = m_Texture2D;
  if (m_Texture2D != nullptr && m_Texture2D->height > 0) {
    // The casts prevent integer division. The height is fixed at 180 and the width follows the
    // picture within 90 to 320: 400 x 400 gives 180, 1000 x 250 would give 720 and is cut to 320,
    // and 100 x 400 would give 45 and is raised to 90.
    const float ratio = static_cast<float>(m_Texture2D->width) / static_cast<float>(m_Texture2D->height);
    object().rect().sizeDelta = {std::clamp(kThumbnailHeight * ratio, 90.0F, 320.0F), kThumbnailHeight};
  }
}

void FeedbackLoadImageItem::Bind() {
  QV_HOOK(this);
  // Pooled items pass through Init many times; without this flag each pass would add another
  // delete listener.
  if (m_Bound) return;
  m_Bound = true;
  if (platform::scene::SceneObject* picture = object().find("Image")) image = picture->getComponent<platform::scene::RawImage>();
  if (IClickWidget* remove = FormWidgets::FindClick(object(), "Delete")) remove->AddClickListener([this] { OnDeleteClick(); });
}

// Clears the widget's texture as well as the item's own, so a pooled item does not hold on to a
// picture that was removed.
void FeedbackLoadImageItem::ReleaseTexture() {
  QV_HOOK(this);
  m_Texture2D.reset();
  m_TextureMd5.clear();
  Bind();
  if (image != nullptr) image->texture = nullptr;
}

void FeedbackLoadImageItem::OnDeleteClick() {
  QV_HOOK(this);
  ReleaseTexture();
  // The action is moved out and the member cleared before the call. A repeated delete then finds
  // nothing to run, and the callback, which puts this item back in the pool, does not depend on
  // the member staying unchanged.
  std::function<void(FeedbackLoadImageItem&)> action = std::move(deleteAction);
  deleteAction = nullptr;
  if (action) action(*this);
}

// ---- a row of the type sheet --------------------------------------------------------------------

void FeedbackProblemItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  problemText = FormWidgets::FindLabel(object(), "Text");
  selectToggle = object().getComponent<platform::widgets::Toggle>();
}

void FeedbackProblemItem::SetData(Problem data, std::function<void(const Problem&)> click) {
  QV_HOOK(this, data, click);
  Bind();
  problem = std::move(data);
  onClick = std::move(click);
  if (problemText != nullptr) problemText->SetText(problem.second);
  // OnRowChosen makes the rows untappable before they go back to the pool, so a row used again
  // must be made tappable here.
  SetTappable(true);
}

void FeedbackProblemItem::SetTappable(bool tappable) {
  QV_HOOK(this, tappable);
  Bind();
  if (selectToggle != nullptr) selectToggle->setInteractable(tappable);
}

// Brings a reused row back to the unselected state. The toggle is reset without notice, and the
// listener is added afterwards, so that only a user's tap reports a choice. Removing the owner
// first keeps the listener single if enabling happens twice.
void FeedbackProblemItem::onEnable() {
  QV_HOOK(this);
  Bind();
  if (selectToggle == nullptr) return;
  selectToggle->onValueChanged.removeOwner(this);
  selectToggle->setIsOnWithoutNotify(false);
  selectToggle->onValueChanged.add([this](bool on) { OnToggleChanged(on); }, this);
}

void FeedbackProblemItem::onDisable() {
  QV_HOOK(this);
  if (selectToggle != nullptr) selectToggle->onValueChanged.removeOwner(this);
}

void FeedbackProblemItem::OnToggleChanged(bool on) {
  QV_HOOK(this, on);
  // Switching off also raises the event, but only switching on counts as a choice.
  if (on && onClick) onClick(problem);
}

// ---- the type sheet -----------------------------------------------------------------------------

void SelectTypePanel::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  m_ImageContentTrans = object().find("Sheet");
  contentRectTransform = object().find("Sheet/Content");
  itemPrefab = object().find("Sheet/Content/Template");
  if (platform::scene::SceneObject* bg = object().find("Bg")) bgImage = bg->getComponent<platform::scene::Image>();
}

void SelectTypePanel::Show(const std::vector<std::pair<int, std::string>>& problems,
                           std::function<void(int, const std::string&)> onChoose) {
  QV_HOOK(this, problems, onChoose);
  Bind();
  m_OnChoose = std::move(onChoose);
  m_Hiding = false;
  object().setActive(true);
  // Rows still shown from an earlier call go back to the pool first, so that they are used again
  // and not left standing beside the new ones.
  Recycle();
  if (contentRectTransform == nullptr || itemPrefab == nullptr) return;
  for (const auto& problem : problems) {
    FeedbackProblemItem* row = nullptr;
    // A new row is cloned only when the pool is empty, so the panel holds as many rows as the
    // longest list shown so far.
    if (!itemPool.empty()) {
      row = itemPool.front();
      itemPool.pop_front();
    } else {
      row = &itemPrefab->cloneInto(*contentRectTransform).getOrAddComponent<FeedbackProblemItem>();
    }
    // Activation comes first because it runs onEnable, which clears the toggle left on by the
    // previous choice.
    row->object().setActive(true);
    row->SetData(problem, [this](const FeedbackProblemItem::Problem& chosen) { OnRowChosen(chosen); });
    allItem.push_back(row);
  }
  platform::layout::LayoutRebuilder::rebuildImmediate(*contentRectTransform);
  platform::tween::TweenManager* tweens = Tweens();
  if (tweens != nullptr && m_ImageContentTrans != nullptr) {
    // A slide-out may still be running when the sheet is opened again. Left alone, its completion
    // would recycle the new rows and deactivate the panel.
    tweens->kill(&m_ImageContentTrans->rect());
    if (bgImage != nullptr) {
      tweens->kill(bgImage);
      bgImage->color.a = 0.0F;
      platform::tween::alphaTo(*tweens, *bgImage, 0.3F, playAniTime);
    }
    // The sheet is put at contentHeight and slides to 0, the reverse of the path Hide takes, while
    // the dimming goes from 0 to 0.3.
    m_ImageContentTrans->rect().anchoredPosition.y = contentHeight;
    platform::tween::anchorPosYTo(*tweens, *m_ImageContentTrans, 0.0F, playAniTime);
  } else if (m_ImageContentTrans != nullptr) {
    m_ImageContentTrans->rect().anchoredPosition.y = 0.0F;
    if (bgImage != nullptr) bgImage->color.a = 0.3F;
  }
}

void SelectTypePanel::OnRowChosen(const FeedbackProblemItem::Problem& problem) {
  QV_HOOK(this, problem);
  // Once the sheet is on its way out, a further choice is ignored, so that one showing reports one
  // type.
  if (m_Hiding) return;
  for (FeedbackProblemItem* row : allItem) row->SetTappable(false);
  // The row's pair is kept by the row, which the hiding recycles.
  const FeedbackProblemItem::Problem chosen = problem;
  if (m_OnChoose) m_OnChoose(chosen.first, chosen.second);
  Hide();
}

// Slides the sheet out, then recycles the rows and deactivates the panel. m_Hiding is true until
// that is done, so repeated calls, such as several taps on the background, start one slide only.
void SelectTypePanel::Hide() {
  QV_HOOK(this);
  if (m_Hiding) return;
  Bind();
  m_Hiding = true;
  platform::tween::TweenManager* tweens = Tweens();
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // Shared by the animated and the immediate way out, so both end in the same state. The token
  // guards against the panel being destroyed during the slide.
  auto done = [this, alive] {
    if (alive.expired()) return;
    Recycle();
    m_Hiding = false;
    object().setActive(false);
  };
  if (tweens == nullptr || m_ImageContentTrans == nullptr) return done();
  if (bgImage != nullptr) platform::tween::alphaTo(*tweens, *bgImage, 0.0F, playAniTime);
  platform::tween::anchorPosYTo(*tweens, *m_ImageContentTrans, contentHeight, playAniTime)->onComplete(done);
}

// Moves the shown rows to the back of the pool, while Show takes from the front. Deactivating a
// row also drops its toggle listener through onDisable.
void SelectTypePanel::Recycle() {
  QV_HOOK(this);
  for (FeedbackProblemItem* row : allItem) {
    row->object().setActive(false);
    itemPool.push_back(row);
  }
  allItem.clear();
}

// ---- the form -----------------------------------------------------------------------------------

void FeedbackUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<FeedbackUIForm>(TypeName);
}

std::optional<int> FeedbackUIForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::FeedbackUIForm);
}

std::pair<int, int> FeedbackUIForm::ThumbnailSize(int width, int height) {
  QV_HOOK(width, height);
  // A picture is scaled only when both sides exceed the limit. A long, narrow one with a single
  // side above it keeps its size.
  if (width <= targetTextureWidth || height <= targetTextureWidth) return {width, height};
  const int shorter = std::min(width, height);
  const int longer = std::max(width, height);
  // The shorter side becomes targetTextureWidth and the longer one keeps the proportion, with
  // fractions cut off. For 3000 x 1500 the ratio is 2, so the result is twice targetTextureWidth
  // wide and targetTextureWidth high. The division is done in double, as whole numbers would lose
  // the fraction of the ratio.
  const int scaled = static_cast<int>(static_cast<double>(longer) / shorter * targetTextureWidth);
  return width >= height ? std::pair{scaled, targetTextureWidth} : std::pair{targetTextureWidth, scaled};
}

std::shared_ptr<platform::scene::Texture> FeedbackUIForm::MakeThumbnail(const platform::scene::Texture& picture) {
  QV_HOOK(picture);
  const auto [width, height] = ThumbnailSize(picture.width, picture.height);
  if (width != picture.width || height != picture.height) return UIExtension::ScaleTexture(picture, width, height);
  // The caller's picture is only borrowed, so even one that needs no scaling is copied into a
  // texture the thumbnail can own.
  auto copy = std::make_shared<platform::scene::Texture>();
  copy->width = picture.width;
  copy->height = picture.height;
  copy->rgba = picture.rgba;
  copy->name = picture.name;
  return copy;
}

void FeedbackUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // The report text's field and its counter, with the report's limit.
  if (platform::scene::SceneObject* value = object().find("Body/Details/Value"))
    detailsInput = value->getComponent<platform::widgets::InputField>();
  if (platform::scene::SceneObject* count = object().find("Body/Details/Count")) {
    inputFieldUpdate = count->getComponent<InputNumUpdate>();
    if (inputFieldUpdate != nullptr) {
      inputFieldUpdate->inputField = detailsInput;
      inputFieldUpdate->sizeCountText = count->getComponent<platform::scene::Text>();
      inputFieldUpdate->SetMaxCount(detailsInputMaxCount);
    }
  }
  loadImageContent = object().find("Body/Images");
  imageItem = loadImageContent != nullptr ? loadImageContent->find("Template") : nullptr;
  if (imageItem != nullptr) imageItem->setActive(false);
  if (platform::scene::SceneObject* type = object().find("Body/Type/Value"))
    typeInputField = type->getComponent<platform::widgets::InputField>();
  if (platform::scene::SceneObject* panel = object().find("TypePanel")) {
    selectTypePanel = &panel->getOrAddComponent<SelectTypePanel>();
    selectTypePanel->Bind();
    panel->setActive(false);
  }
  bottomScrollRect = object().find("Body");
  if (platform::scene::SceneObject* gray = object().find("Submit/Gray")) mSubmitGrayImage = gray->getComponent<platform::scene::Image>();
  // Each path is paired with the method that handles its tap. The handler is copied into the
  // lambda by name because a structured binding cannot be captured directly in C++17, and the
  // table itself is gone when OnInit returns.
  const std::pair<const char*, void (FeedbackUIForm::*)()> taps[] = {
      {"Body/Type", &FeedbackUIForm::OnTypeClick}, {"Body/Details", &FeedbackUIForm::OnDetailsClick},
      {"Body/Images/Add", &FeedbackUIForm::OnAddImageClick}, {"Submit", &FeedbackUIForm::OnSubmitClick}};
  for (const auto& [path, handler] : taps)
    if (IClickWidget* click = FormWidgets::FindClick(object(), path)) click->AddClickListener([this, handler = handler] { (this->*handler)(); });
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* bg = FormWidgets::FindClick(object(), "TypePanel/Bg"))
    bg->AddClickListener([this] {
      if (selectTypePanel != nullptr) selectTypePanel->Hide();
    });
  // Puts the form in its empty state: the placeholder is shown and the submit control is gray,
  // since no type is chosen and there is no text.
  DetailsText({});
  UpdateSubmitLook();
}

void FeedbackUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The types are requested once and kept for later openings. m_Loading prevents a second request
  // when the form is reopened before the answer has come.
  if (!m_FeedbackQuestionTypeData && !m_Loading) {
    m_Loading = true;
    std::weak_ptr<bool> alive = m_Alive.Watch();
    auto* request = WebRequestHelper::Create<GetFeedbackQuestionListWebRequest>();
    request->Request([this, alive](bool success, const std::shared_ptr<Proto::SCGetFeedbackQuestion>& answer, const std::string&) {
      if (alive.expired()) return;
      // Cleared before the result is examined, so that after a failure, which closes the form, the
      // next opening can ask again.
      m_Loading = false;
      if (!success || answer == nullptr || !resultOk(*answer)) {
        Toast("Dialog.NetworkErrorContent");
        Close();
        return;
      }
      // An empty answer still fills the optional, so it counts as loaded and is not requested
      // again.
      m_FeedbackQuestionTypeData.emplace(answer->question_data().begin(), answer->question_data().end());
    });
  }
  RebuildBody();
}

void FeedbackUIForm::onDestroy() {
  QV_HOOK(this);
  // ReleaseTexture is used and not OnDeleteClick, because the latter leads to RemoveImage, which
  // would change allImageItem during this loop.
  for (FeedbackLoadImageItem* item : allImageItem) item->ReleaseTexture();
  allImageItem.clear();
  GuiForm::onDestroy();
}

void FeedbackUIForm::RebuildBody() {
  QV_HOOK(this);
  if (bottomScrollRect != nullptr) platform::layout::LayoutRebuilder::rebuildImmediate(*bottomScrollRect);
}

// Text and placeholder are changed together here, so set the details through this method and not
// on the field directly, or the two will disagree.
void FeedbackUIForm::DetailsText(const std::string& text) {
  QV_HOOK(this, text);
  // The field's counter follows its changes.
  if (detailsInput != nullptr) detailsInput->setText(text);
  if (platform::scene::SceneObject* placeholder = object().find("Body/Details/Placeholder")) placeholder->setActive(text.empty());
}

std::string FeedbackUIForm::DetailsText() const {
  QV_HOOK(this);
  return detailsInput != nullptr ? detailsInput->text() : std::string();
}

void FeedbackUIForm::TypeText(const std::string& text) {
  QV_HOOK(this, text);
  if (typeInputField != nullptr) typeInputField->setText(text);
  if (platform::scene::SceneObject* placeholder = object().find("Body/Type/Placeholder")) placeholder->setActive(text.empty());
}

bool FeedbackUIForm::SubmitLooksDisabled() const {
  QV_HOOK(this);
  return mSubmitGrayImage != nullptr && mSubmitGrayImage->object().activeSelf();
}

// Must be called after each change of the type or the text, as nothing else refreshes the gray
// picture. It sets the look only; OnSubmitClick makes its own checks. An id of 0 counts as chosen,
// since only negative ids mean none.
void FeedbackUIForm::UpdateSubmitLook() {
  QV_HOOK(this);
  if (mSubmitGrayImage != nullptr) mSubmitGrayImage->object().setActive(currentSelectQuestionId < 0 || DetailsText().empty());
}

void FeedbackUIForm::OnTypeClick() {
  QV_HOOK(this);
  // Until the types have arrived a tap does nothing.
  if (selectTypePanel == nullptr || !m_FeedbackQuestionTypeData) return;
  std::vector<std::pair<int, std::string>> problems;
  for (const Proto::QuestionData& question : *m_FeedbackQuestionTypeData) {
    // A repeated id is offered once, under its first name: ids 3, 5, 3 give the two rows 3 and 5.
    const bool known = std::any_of(problems.begin(), problems.end(), [&](const auto& p) { return p.first == question.question_id(); });
    if (!known) problems.emplace_back(question.question_id(), question.question_name());
  }
  std::weak_ptr<bool> alive = m_Alive.Watch();
  selectTypePanel->Show(problems, [this, alive](int id, const std::string& name) {
    if (alive.expired()) return;
    currentSelectQuestionId = id;
    TypeText(name);
    UpdateSubmitLook();
  });
}

// Two texts are kept apart. feedbackDetail follows each update from the input form and is what it
// shows when opened again, while the field on this page changes only on confirmation. Submitting
// reads the field, so unconfirmed typing is kept as a draft but not sent.
void FeedbackUIForm::OnDetailsClick() {
  QV_HOOK(this);
  InputFieldFormParams params;
  params.InputMaxCount = detailsInputMaxCount;
  params.ShowText = feedbackDetail;
  params.PlaceholderText = UILocalization::GetText("Feedback.QuestionDetailTip");
  std::weak_ptr<bool> alive = m_Alive.Watch();
  params.InputUpdate = [this, alive](const std::string& text) {
    if (!alive.expired()) feedbackDetail = text;
  };
  params.InputConfirm = [this, alive](const std::string& text) {
    if (alive.expired()) return;
    DetailsText(text);
    RebuildBody();
    UpdateSubmitLook();
  };
  InputFieldForm::OpenForm(std::move(params));
}

void FeedbackUIForm::OnAddImageClick() {
  QV_HOOK(this);
  if (static_cast<int>(allImageItem.size()) >= MaxImages) {
    const FormatArg count[] = {MaxImages};
    const std::string pattern = UILocalization::GetText("Feedback.ImageNumTip");
    // If the pattern cannot be formatted, the toast shows it unformatted.
    UIExtension::OpenToast(GameEntry::UI(), CompositeFormat::Format(pattern, count).value_or(pattern));
    return;
  }
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // Both choices copy this callback, so the alive check covers camera and album alike, however
  // late the path arrives.
  auto onPath = [this, alive](const std::string& path) {
    if (!alive.expired()) OnLoadAlbumImage(path);
  };
  CommonSelectParams params;
  params.SelectItemParams.emplace_back(UILocalization::GetString("Feedback.Camera"), [onPath] {
    platform::log::info("try open camera");
    if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->TakePhoto(onPath);
  });
  params.SelectItemParams.emplace_back(UILocalization::GetString("Feedback.Album"), [onPath] {
    platform::log::info("try open album");
    if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->PickPhoto(onPath);
  });
  CommonSelectForm::OpenForm(std::move(params));
}

// Turns a file path into a picture on the form. An empty path is logged and dropped, and so is a
// picture that cannot be read, whose file then stays in place.
void FeedbackUIForm::OnLoadAlbumImage(const std::string& path) {
  QV_HOOK(this, path);
  if (path.empty()) {
    platform::log::error("OnLoadAlbumImage null");
    return;
  }
  TextureLoaderComponent* loader = GameEntry::TextureLoader();
  if (loader == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  loader->LoadTexture(path, [this, alive, path](platform::scene::TextureRef picture) {
    if (picture == nullptr || picture->empty()) {
      platform::log::warning("The picture " + path + " could not be read.");
      return;
    }
    std::error_code ec;
    // The file is removed once its picture is loaded, even if the form is gone by then, which is
    // why the alive check comes after. The error code overloads keep a failed removal from
    // throwing.
    if (std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
    if (!alive.expired()) AddPicture(*picture);
  }, false);
}

void FeedbackUIForm::AddPicture(const platform::scene::Texture& picture) {
  QV_HOOK(this, picture);
  if (loadImageContent == nullptr || imageItem == nullptr) return;
  std::shared_ptr<platform::scene::Texture> thumbnail = MakeThumbnail(picture);
  if (thumbnail == nullptr) return;
  // The hash is taken from the thumbnail's pixels and not from the path, so the same picture
  // chosen again under another file name is still recognised and dropped.
  const std::string md5 = MD5Util::GetMD5(thumbnail->rgba);
  for (const FeedbackLoadImageItem* shown : allImageItem)
    if (shown->TextureMd5() == md5) return;
  FeedbackLoadImageItem* item = nullptr;
  if (!imageItemPool.empty()) {
    item = imageItemPool.front();
    imageItemPool.pop_front();
  } else {
    item = &imageItem->cloneInto(*loadImageContent).getOrAddComponent<FeedbackLoadImageItem>();
  }
  item->object().setActive(true);
  // The newest picture comes first.
  item->object().setSiblingIndex(0);
  // Appended at the end although it is displayed first, so this list runs from oldest to newest,
  // the reverse of the screen. The submitted pictures follow the order of this list.
  allImageItem.push_back(item);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  item->Init(std::move(thumbnail), md5, [this, alive](FeedbackLoadImageItem& removed) {
    if (!alive.expired()) RemoveImage(removed);
  });
  platform::layout::LayoutRebuilder::rebuildImmediate(*loadImageContent);
  RebuildBody();
}

// Runs as the item's delete action, after OnDeleteClick has released the texture. The item is
// hidden and pooled for AddPicture, not destroyed, so the pointer stays usable.
void FeedbackUIForm::RemoveImage(FeedbackLoadImageItem& item) {
  QV_HOOK(this, item);
  item.object().setActive(false);
  imageItemPool.push_back(&item);
  allImageItem.erase(std::remove(allImageItem.begin(), allImageItem.end(), &item), allImageItem.end());
  if (loadImageContent != nullptr) platform::layout::LayoutRebuilder::rebuildImmediate(*loadImageContent);
}

// Checks the type first and then the text, and names the first one missing in a toast. Pictures
// are optional. The form is cleared only in the success branch, so after a network error the user
// can submit the same report again.
void FeedbackUIForm::OnSubmitClick() {
  QV_HOOK(this);
  if (currentSelectQuestionId < 0) return Toast("Feedback.QuestionTypeTip");
  const std::string text = DetailsText();
  if (text.empty()) return Toast("Feedback.QuestionDetailNoneTip");
  std::vector<platform::scene::TextureRef> pictures;
  for (const FeedbackLoadImageItem* item : allImageItem)
    if (item->Texture() != nullptr) pictures.push_back(item->Texture());
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<SubmitFeedBackWebRequest>();
  request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCAddFeedback>& answer, const std::string&) {
        if (alive.expired()) return;
        if (!success || answer == nullptr || !resultOk(*answer)) return Toast("Dialog.NetworkErrorContent");
        // The loop runs over a copy because each OnDeleteClick leads to RemoveImage, which erases
        // the item from allImageItem.
        for (FeedbackLoadImageItem* item : std::vector<FeedbackLoadImageItem*>(allImageItem)) item->OnDeleteClick();
        // The draft is cleared along with the field; otherwise the input form would open with the
        // text already sent.
        feedbackDetail.clear();
        DetailsText({});
        TypeText({});
        currentSelectQuestionId = -1;
        UpdateSubmitLook();
        Toast("Feedback.Ok");
        Close();
      },
      currentSelectQuestionId, text, pictures);
}

}  // namespace Quorvel
