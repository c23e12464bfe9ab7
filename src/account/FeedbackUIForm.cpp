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
  if (!m_Bound) {
    m_Bound = true;
    if (IClickWidget* remove = FormWidgets::FindClick(object(), "Delete")) remove->AddClickListener([this] { OnDeleteClick(); });
  }
  if (platform::scene::SceneObject* image = object().find("Image"))
    if (auto* raw = image->getComponent<platform::scene::RawImage>()) raw->texture = m_Texture2D;
  if (m_Texture2D != nullptr && m_Texture2D->height > 0) {
    const float ratio = static_cast<float>(m_Texture2D->width) / static_cast<float>(m_Texture2D->height);
    object().rect().sizeDelta = {std::clamp(kThumbnailHeight * ratio, 90.0F, 320.0F), kThumbnailHeight};
  }
}

void FeedbackLoadImageItem::ReleaseTexture() {
  QV_HOOK(this);
  m_Texture2D.reset();
  m_TextureMd5.clear();
  if (platform::scene::SceneObject* image = object().find("Image"))
    if (auto* raw = image->getComponent<platform::scene::RawImage>()) raw->texture = nullptr;
}

void FeedbackLoadImageItem::OnDeleteClick() {
  QV_HOOK(this);
  ReleaseTexture();
  std::function<void(FeedbackLoadImageItem&)> action = std::move(deleteAction);
  deleteAction = nullptr;
  if (action) action(*this);
}

// ---- the type sheet -----------------------------------------------------------------------------

void SelectTypePanel::Show(const std::vector<std::pair<int, std::string>>& problems,
                           std::function<void(int, const std::string&)> onChoose) {
  QV_HOOK(this, problems, onChoose);
  m_OnChoose = std::move(onChoose);
  m_Hiding = false;
  object().setActive(true);
  Recycle();
  platform::scene::SceneObject* content = object().find("Sheet/Content");
  platform::scene::SceneObject* prefab = content != nullptr ? content->find("Template") : nullptr;
  if (content == nullptr || prefab == nullptr) return;
  for (const auto& [id, name] : problems) {
    platform::scene::SceneObject* row = nullptr;
    if (!itemPool.empty()) {
      row = itemPool.front();
      itemPool.pop_front();
    } else {
      row = &prefab->cloneInto(*content);
    }
    row->setActive(true);
    if (ILabelWidget* label = FormWidgets::FindLabel(*row, "Text")) label->SetText(name);
    if (auto* toggle = row->getComponent<platform::widgets::Toggle>()) {
      toggle->onValueChanged.removeOwner(this);
      toggle->setIsOnWithoutNotify(false);
      toggle->setInteractable(true);
      const int problemId = id;
      const std::string problemName = name;
      toggle->onValueChanged.add([this, problemId, problemName](bool on) {
        if (on) OnRowChosen(problemId, problemName);
      }, this);
    }
    allItem.push_back(row);
  }
  platform::layout::LayoutRebuilder::rebuildImmediate(*content);
  platform::scene::SceneObject* sheet = object().find("Sheet");
  auto* bg = object().find("Bg") != nullptr ? object().find("Bg")->getComponent<platform::scene::Image>() : nullptr;
  platform::tween::TweenManager* tweens = Tweens();
  if (tweens != nullptr && sheet != nullptr) {
    tweens->kill(&sheet->rect());
    if (bg != nullptr) {
      tweens->kill(bg);
      bg->color.a = 0.0F;
      platform::tween::alphaTo(*tweens, *bg, 0.3F, playAniTime);
    }
    sheet->rect().anchoredPosition.y = contentHeight;
    platform::tween::anchorPosYTo(*tweens, *sheet, 0.0F, playAniTime);
  } else if (sheet != nullptr) {
    sheet->rect().anchoredPosition.y = 0.0F;
    if (bg != nullptr) bg->color.a = 0.3F;
  }
}

void SelectTypePanel::OnRowChosen(int id, const std::string& name) {
  QV_HOOK(this, id, name);
  if (m_Hiding) return;
  for (platform::scene::SceneObject* row : allItem)
    if (auto* toggle = row->getComponent<platform::widgets::Toggle>()) toggle->setInteractable(false);
  if (m_OnChoose) m_OnChoose(id, name);
  Hide();
}

void SelectTypePanel::Hide() {
  QV_HOOK(this);
  if (m_Hiding) return;
  m_Hiding = true;
  platform::scene::SceneObject* sheet = object().find("Sheet");
  auto* bg = object().find("Bg") != nullptr ? object().find("Bg")->getComponent<platform::scene::Image>() : nullptr;
  platform::tween::TweenManager* tweens = Tweens();
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto done = [this, alive] {
    if (alive.expired()) return;
    Recycle();
    m_Hiding = false;
    object().setActive(false);
  };
  if (tweens == nullptr || sheet == nullptr) return done();
  if (bg != nullptr) platform::tween::alphaTo(*tweens, *bg, 0.0F, playAniTime);
  platform::tween::anchorPosYTo(*tweens, *sheet, contentHeight, playAniTime)->onComplete(done);
}

void SelectTypePanel::Recycle() {
  QV_HOOK(this);
  for (platform::scene::SceneObject* row : allItem) {
    if (auto* toggle = row->getComponent<platform::widgets::Toggle>()) toggle->onValueChanged.removeOwner(this);
    row->setActive(false);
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
  if (width <= targetTextureWidth || height <= targetTextureWidth) return {width, height};
  const int shorter = std::min(width, height);
  const int longer = std::max(width, height);
  const int scaled = static_cast<int>(static_cast<double>(longer) / shorter * targetTextureWidth);
  return width >= height ? std::pair{scaled, targetTextureWidth} : std::pair{targetTextureWidth, scaled};
}

std::shared_ptr<platform::scene::Texture> FeedbackUIForm::MakeThumbnail(const platform::scene::Texture& picture) {
  QV_HOOK(picture);
  const auto [width, height] = ThumbnailSize(picture.width, picture.height);
  if (width != picture.width || height != picture.height) return UIExtension::ScaleTexture(picture, width, height);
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
  if (platform::scene::SceneObject* panel = object().find("TypePanel")) {
    selectTypePanel = &panel->getOrAddComponent<SelectTypePanel>();
    panel->setActive(false);
  }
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
  DetailsText({});
  UpdateSubmitLook();
}

void FeedbackUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  if (!m_FeedbackQuestionTypeData && !m_Loading) {
    m_Loading = true;
    std::weak_ptr<bool> alive = m_Alive.Watch();
    auto* request = WebRequestHelper::Create<GetFeedbackQuestionListWebRequest>();
    request->Request([this, alive](bool success, const std::shared_ptr<Proto::SCGetFeedbackQuestion>& answer, const std::string&) {
      if (alive.expired()) return;
      m_Loading = false;
      if (!success || answer == nullptr || !resultOk(*answer)) {
        Toast("Dialog.NetworkErrorContent");
        Close();
        return;
      }
      m_FeedbackQuestionTypeData.emplace(answer->question_data().begin(), answer->question_data().end());
    });
  }
  RebuildBody();
}

void FeedbackUIForm::onDestroy() {
  QV_HOOK(this);
  for (FeedbackLoadImageItem* item : allImageItem) item->ReleaseTexture();
  allImageItem.clear();
  GuiForm::onDestroy();
}

void FeedbackUIForm::RebuildBody() {
  QV_HOOK(this);
  if (platform::scene::SceneObject* body = object().find("Body")) platform::layout::LayoutRebuilder::rebuildImmediate(*body);
}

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
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Body/Type/Value")) label->SetText(text);
  if (platform::scene::SceneObject* placeholder = object().find("Body/Type/Placeholder")) placeholder->setActive(text.empty());
}

bool FeedbackUIForm::SubmitLooksDisabled() const {
  QV_HOOK(this);
  const platform::scene::SceneObject* gray = object().find("Submit/Gray");
  return gray != nullptr && gray->activeSelf();
}

void FeedbackUIForm::UpdateSubmitLook() {
  QV_HOOK(this);
  if (platform::scene::SceneObject* gray = object().find("Submit/Gray"))
    gray->setActive(currentSelectQuestionId < 0 || DetailsText().empty());
}

void FeedbackUIForm::OnTypeClick() {
  QV_HOOK(this);
  if (selectTypePanel == nullptr || !m_FeedbackQuestionTypeData) return;
  std::vector<std::pair<int, std::string>> problems;
  for (const Proto::QuestionData& question : *m_FeedbackQuestionTypeData) {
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
    UIExtension::OpenToast(GameEntry::UI(), CompositeFormat::Format(pattern, count).value_or(pattern));
    return;
  }
  std::weak_ptr<bool> alive = m_Alive.Watch();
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
    if (std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
    if (!alive.expired()) AddPicture(*picture);
  }, false);
}

void FeedbackUIForm::AddPicture(const platform::scene::Texture& picture) {
  QV_HOOK(this, picture);
  if (loadImageContent == nullptr || imageItem == nullptr) return;
  std::shared_ptr<platform::scene::Texture> thumbnail = MakeThumbnail(picture);
  if (thumbnail == nullptr) return;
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
  allImageItem.push_back(item);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  item->Init(std::move(thumbnail), md5, [this, alive](FeedbackLoadImageItem& removed) {
    if (!alive.expired()) RemoveImage(removed);
  });
  platform::layout::LayoutRebuilder::rebuildImmediate(*loadImageContent);
  RebuildBody();
}

void FeedbackUIForm::RemoveImage(FeedbackLoadImageItem& item) {
  QV_HOOK(this, item);
  item.object().setActive(false);
  imageItemPool.push_back(&item);
  allImageItem.erase(std::remove(allImageItem.begin(), allImageItem.end(), &item), allImageItem.end());
  if (loadImageContent != nullptr) platform::layout::LayoutRebuilder::rebuildImmediate(*loadImageContent);
}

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
        for (FeedbackLoadImageItem* item : std::vector<FeedbackLoadImageItem*>(allImageItem)) item->OnDeleteClick();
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
