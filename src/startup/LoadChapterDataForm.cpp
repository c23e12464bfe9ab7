/*
 * Drives the chapter loading screen: opening it resets the bar, starts the tips and requests the
 * book's cover, and closing it stops the tips and releases the back action. UpdateProgress sets a
 * target, OnUpdate moves the shown value towards it frame by frame, and the busy flag falls once
 * the two agree. The cover arrives in a callback and passes through FitCover, which measures from
 * the layout's own rectangle. Widgets are looked up in OnInit and may be null, so each use checks
 * its pointer.
 */
#include "startup/LoadChapterDataForm.h"

#include "home/MainForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/StartupServices.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "platform/widgets/Slider.h"

#include <array>
#include <cmath>

namespace Quorvel {

namespace {
constexpr float kBarUnitsPerSecond = 4.0F;
constexpr double kTipSeconds = 6.0;
}  // namespace

void LoadChapterDataForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<LoadChapterDataForm>(TypeName);
}

void LoadChapterDataForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  if (platform::scene::SceneObject* s = root.find("Slider")) slider = s->getComponent<platform::widgets::Slider>();
  infoTxt = FormWidgets::FindLabel(root, "InfoText");
  progressTxt = FormWidgets::FindLabel(root, "ProgressText");
  backBtn = root.find("BackButton");
  coverBlurBgImage = root.find("CoverBlurBg");
  if (platform::scene::SceneObject* cover = root.find("Cover")) {
    coverBgImage = cover->getComponent<platform::scene::RawImage>();
  }
  // The listener is added once per form object; with a second one, after another OnInit, one click
  // would run OnBackBtnClick twice.
  if (IClickWidget* back = FormWidgets::ClickOf(backBtn); back != nullptr && !m_BackBound) {
    back->AddClickListener([this] { OnBackBtnClick(); });
    m_BackBound = true;
  }
}

void LoadChapterDataForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The pointer form of any_cast gives null instead of throwing, so user data without an int opens
  // the screen for book 0.
  const int* bookId = std::any_cast<int>(&userData);
  currentStoryId = bookId != nullptr ? *bookId : 0;
  if (backBtn != nullptr) backBtn->setActive(false);
  if (coverBlurBgImage != nullptr) coverBlurBgImage->setActive(false);
  if (coverBgImage != nullptr) {
    coverBgImage->texture = defaultTexture;
    FitCover(defaultTexture.get());
  }
  UpdateProgress(0.0F);
  if (platform::Application* app = GameEntry::Base()) {
    // A form opened again without a close still has its tip routine; left running, two loops would
    // write to the same label.
    if (m_TipRoutine != 0) app->routines().stop(m_TipRoutine);
    m_TipRoutine = app->routines().start(this, TipRoutine());
  }
  // Cleared before ShowNormalBg, which returns at once while the flag is set and would skip this
  // book's cover.
  m_IsSetCover = false;
  m_IsBusy = false;
  currentProgress = 0.0F;
  targetProgress = 0.0F;
  ShowNormalBg(currentStoryId);
  HideBackBtn();
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::LoadChapterDataForm), currentStoryId);
}

void LoadChapterDataForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (platform::Application* app = GameEntry::Base(); app != nullptr && m_TipRoutine != 0) {
    app->routines().stop(m_TipRoutine);
  }
  m_TipRoutine = 0;
  backAction = nullptr;
  GuiForm::OnClose(isShutdown, userData);
}

void LoadChapterDataForm::UpdateProgress(float value) {
  QV_HOOK(this, value);
  targetProgress = value;
  // Zero is a restart and is drawn at once; any other lower value is drawn by the next OnUpdate,
  // in one drop.
  if (value == 0.0F) {
    currentProgress = 0.0F;
    UpdateProgressBar(0.0F);
  }
  if (targetProgress > currentProgress) m_IsBusy = true;
}

void LoadChapterDataForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (currentProgress < targetProgress) {
    // The step follows the real elapsed time. At 60 frames a second it is 4 / 60, about 0.067, so
    // going from 0 to 0.5 takes eight updates: seven full steps reach 0.467 and the eighth lands
    // exactly on the target.
    const float step = kBarUnitsPerSecond * static_cast<float>(realElapseSeconds);
    if (targetProgress - currentProgress > step) {
      currentProgress += step;
    } else {
      currentProgress = targetProgress;
    }
    UpdateProgressBar(currentProgress);
    // Busy stays true through the update that reaches the target; the next one clears it, after
    // the full value has been drawn.
    return;
  }
  if (currentProgress > targetProgress) {
    currentProgress = targetProgress;
    UpdateProgressBar(currentProgress);
  }
  m_IsBusy = false;
}

std::string LoadChapterDataForm::FormatProgress(float value) {
  QV_HOOK(value);
  const std::array<FormatArg, 1> args{FormatArg(static_cast<double>(value))};
  return CompositeFormat::Format("{0:P0}", args).value_or(std::string());
}

void LoadChapterDataForm::UpdateProgressBar(float value) {
  QV_HOOK(this, value);
  // The root lifts the low end: 0.25 shows as 0.5, while 0 and 1 stay the same. Negative values
  // become 0 first, as their root would be NaN.
  const float shown = std::sqrt(std::max(0.0F, value));
  if (slider != nullptr) slider->setValueWithoutNotify(shown);
  if (progressTxt != nullptr) progressTxt->SetText(FormatProgress(shown));
}

void LoadChapterDataForm::ShowNormalBg(int bookId) {
  QV_HOOK(this, bookId);
  if (m_IsSetCover) return;
  BookDataComponent* books = GameEntry::BookData();
  const BookData* book = books != nullptr ? books->GetBookDataById(bookId) : nullptr;
  if (book == nullptr || book->CoverLoading.empty()) return;
  // Set before the picture arrives, so repeated calls start one load per opening, even if it
  // fails. An unknown book or an empty address leaves the flag false, and a later call can try
  // again.
  m_IsSetCover = true;
  GetTextureLoader()->LoadTextureFromURL(book->CoverLoading, book->CoverLoadingMD5,
                                         [this](platform::scene::TextureRef texture) {
                                           if (coverBgImage == nullptr) return;
                                           if (texture != nullptr && !texture->empty()) coverBgImage->texture = texture;
                                           FitCover(coverBgImage->texture.get());
                                         });
}

void LoadChapterDataForm::FitCover(const platform::scene::Texture* texture) {
  QV_HOOK(this, texture);
  if (coverBgImage == nullptr || texture == nullptr || texture->empty()) return;
  platform::scene::RectTransform& rect = coverBgImage->object().rect();
  // The layout's values are recorded once and put back before each measurement; otherwise an area
  // shrunk for a wide picture would become the frame of the next.
  if (!m_CoverDesign) m_CoverDesign = std::make_pair(rect.sizeDelta, rect.anchoredPosition);
  rect.sizeDelta = m_CoverDesign->first;
  rect.anchoredPosition = m_CoverDesign->second;
  const platform::scene::Rect area = rect.rect();
  if (area.width <= 0.0F || area.height <= 0.0F) return;
  const float picture = static_cast<float>(texture->width) / static_cast<float>(texture->height);
  const float frame = area.width / area.height;
  if (picture > frame) {
    // A picture wider than the area (a banner with the book's title in it) is shown whole across
    // the area's width, in the middle of its height: cutting its sides would cut the title.
    const float height = area.width / picture;
    // The full uvRect undoes the crop of an earlier tall picture. In an area of 1000 x 2000, a
    // picture of 1000 x 500 gets height 500: sizeDelta.y falls by 1500 and the position by 750.
    coverBgImage->uvRect = {0.0F, 0.0F, 1.0F, 1.0F};
    rect.sizeDelta.y += height - area.height;
    rect.anchoredPosition.y -= (area.height - height) / 2.0F;
  } else {
    // A taller picture keeps its proportions and fills the area: the part that does not fit is
    // cut off evenly at the top and the bottom.
    const float shown = picture / frame;
    // In the same area a picture of 1000 x 2500 has ratio 0.4 against 0.5, so 0.8 of its height
    // shows, from 0.1 to 0.9.
    coverBgImage->uvRect = {0.0F, (1.0F - shown) / 2.0F, 1.0F, shown};
  }
}

void LoadChapterDataForm::ShowBackBtn() {
  QV_HOOK(this);
  if (backBtn != nullptr) backBtn->setActive(true);
}

void LoadChapterDataForm::HideBackBtn() {
  QV_HOOK(this);
  if (backBtn != nullptr) backBtn->setActive(false);
}

bool LoadChapterDataForm::IsBackButtonShown() const {
  QV_HOOK(this);
  return backBtn != nullptr && backBtn->activeSelf();
}

void LoadChapterDataForm::SetBackDel(std::function<void()> action) {
  QV_HOOK(this, action);
  backAction = std::move(action);
}

void LoadChapterDataForm::OnBackBtnClick() {
  QV_HOOK(this);
  // A home screen still standing is brought up to date (it reloads the home data).
  if (MainForm::Instance() != nullptr) StartupServices::Current().LoadHomeData(nullptr);
  if (backAction) backAction();
}

std::string LoadChapterDataForm::ProgressText() const {
  QV_HOOK(this);
  return progressTxt != nullptr ? progressTxt->GetText() : std::string();
}

std::string LoadChapterDataForm::TipText() const {
  QV_HOOK(this);
  return infoTxt != nullptr ? infoTxt->GetText() : std::string();
}

// The loop has no end of its own: OnClose or the next OnOpen stops it. Without a tip the label
// keeps its text until the next round.
platform::Routine LoadChapterDataForm::TipRoutine() {
  for (;;) {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const std::optional<std::string> tip = builtin != nullptr ? builtin->GetNextRemindTip() : std::nullopt;
    if (infoTxt != nullptr && tip) infoTxt->SetText(*tip);
    co_await platform::wait::seconds(kTipSeconds);
  }
}

}  // namespace Quorvel
