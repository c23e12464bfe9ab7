// The feedback form (form 113): a question type from the server's list, a text of up to 300
// characters and up to three pictures from the camera or the photo album, sent as one report.
// Pictures are reduced when they are added (the shorter side to 500 when both sides are larger),
// a picture already shown is not added twice, and the picture file handed over by the camera or
// album is deleted once it has been read. What was entered stays when the form closes until the
// report has been sent.
//
// Layout bindings: "Top/Back"; under "Body": "Type" (tapped to choose, label "Type/Value"),
// "Details" (tapped to write, label "Details/Value", counter "Details/Count"), "Images" (the row
// of thumbnails: template "Images/Template" with "Image" and "Delete", and the add button
// "Images/Add"); "Submit" with its disabled look "Submit/Gray"; the type panel "TypePanel" with
// "Bg", the sheet "Sheet" and its rows' parent "Sheet/Content" (template "Sheet/Content/Template",
// a toggle with "Text").
//
//   FeedbackUIForm::OpenForm();
#pragma once

#include "account/AccountForms.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/Texture.h"

#include "proto/MessageContract.h"
#include "feedback.pb.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::scene {
class Image;
class RawImage;
}

namespace platform::widgets {
class InputField;
class Toggle;
}

namespace Quorvel {

class InputNumUpdate;

class FeedbackLoadImageItem : public platform::scene::CopyableComponent<FeedbackLoadImageItem> {
 public:
  FeedbackLoadImageItem() = default;
  // A thumbnail made from the template holds no picture of its own yet.
  FeedbackLoadImageItem(const FeedbackLoadImageItem&) : CopyableComponent() {}
  void Init(std::shared_ptr<platform::scene::Texture> texture, std::string md5, std::function<void(FeedbackLoadImageItem&)> onDelete);
  void OnDeleteClick();
  const std::string& TextureMd5() const { return m_TextureMd5; }
  const std::shared_ptr<platform::scene::Texture>& Texture() const { return m_Texture2D; }
  // Drops the picture (the thumbnail shows nothing).
  void ReleaseTexture();

 private:
  void Bind();
  platform::scene::RawImage* image = nullptr;
  std::string m_TextureMd5;
  std::shared_ptr<platform::scene::Texture> m_Texture2D;
  std::function<void(FeedbackLoadImageItem&)> deleteAction;
  bool m_Bound = false;
};

// One row of the question-type sheet: the type's name on a toggle. While the row is shown its
// toggle starts off and a switch on hands the row's type to the sheet.
class FeedbackProblemItem : public platform::scene::CopyableComponent<FeedbackProblemItem> {
 public:
  using Problem = std::pair<int, std::string>;
  FeedbackProblemItem() = default;
  // A row made from the template finds its own label and toggle.
  FeedbackProblemItem(const FeedbackProblemItem&) : CopyableComponent() {}
  void SetData(Problem data, std::function<void(const Problem&)> click);
  void SetTappable(bool tappable);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void Bind();
  void OnToggleChanged(bool on);
  ILabelWidget* problemText = nullptr;
  platform::widgets::Toggle* selectToggle = nullptr;
  Problem problem;
  std::function<void(const Problem&)> onClick;
  bool m_Bound = false;
};

// The sheet of question types: one toggle row per type; choosing one hides the sheet.
class SelectTypePanel : public platform::scene::CopyableComponent<SelectTypePanel> {
 public:
  SelectTypePanel() = default;
  SelectTypePanel(const SelectTypePanel&) : CopyableComponent() {}
  static constexpr float contentHeight = -960.0F;
  static constexpr float playAniTime = 0.3F;
  // Finds the sheet's parts (once; the form calls it when it makes the panel).
  void Bind();
  void Show(const std::vector<std::pair<int, std::string>>& problems, std::function<void(int, const std::string&)> onChoose);
  void Hide();
  std::size_t ShownRows() const { return allItem.size(); }
  std::size_t PooledRows() const { return itemPool.size(); }
  platform::scene::SceneObject* Row(std::size_t i) const { return i < allItem.size() ? &allItem[i]->object() : nullptr; }

 private:
  void OnRowChosen(const FeedbackProblemItem::Problem& problem);
  void Recycle();
  platform::scene::SceneObject* contentRectTransform = nullptr;
  platform::scene::SceneObject* m_ImageContentTrans = nullptr;
  platform::scene::SceneObject* itemPrefab = nullptr;
  platform::scene::Image* bgImage = nullptr;
  std::deque<FeedbackProblemItem*> itemPool;
  std::vector<FeedbackProblemItem*> allItem;
  bool m_Bound = false;
  std::function<void(int, const std::string&)> m_OnChoose;
  bool m_Hiding = false;
  AliveToken m_Alive;
};

class FeedbackUIForm : public platform::scene::CloneableAs<FeedbackUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "FeedbackUIForm";
  static constexpr int detailsInputMaxCount = 300;
  static constexpr int targetTextureWidth = 500;
  static constexpr int MaxImages = 3;
  static void RegisterType();
  static std::optional<int> OpenForm();
  // The size a picture of that size is reduced to.
  static std::pair<int, int> ThumbnailSize(int width, int height);
  // The reduced copy the form keeps of a loaded picture.
  static std::shared_ptr<platform::scene::Texture> MakeThumbnail(const platform::scene::Texture& picture);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

  void OnTypeClick();
  void OnDetailsClick();
  void OnAddImageClick();
  void OnSubmitClick();
  // A picture file handed over by the camera or the album.
  void OnLoadAlbumImage(const std::string& path);
  void AddPicture(const platform::scene::Texture& picture);

  int CurrentQuestionId() const { return currentSelectQuestionId; }
  const std::vector<FeedbackLoadImageItem*>& Images() const { return allImageItem; }
  const std::vector<Proto::QuestionData>* Questions() const {
    return m_FeedbackQuestionTypeData ? &*m_FeedbackQuestionTypeData : nullptr;
  }
  bool SubmitLooksDisabled() const;
  SelectTypePanel* TypePanel() const { return selectTypePanel; }

 protected:
  void onDestroy() override;

 private:
  void UpdateSubmitLook();
  void RebuildBody();
  void RemoveImage(FeedbackLoadImageItem& item);
  void DetailsText(const std::string& text);
  std::string DetailsText() const;
  void TypeText(const std::string& text);

  platform::widgets::InputField* detailsInput = nullptr;
  platform::scene::SceneObject* loadImageContent = nullptr;
  platform::scene::SceneObject* imageItem = nullptr;
  platform::widgets::InputField* typeInputField = nullptr;
  InputNumUpdate* inputFieldUpdate = nullptr;
  SelectTypePanel* selectTypePanel = nullptr;
  // The form's body, whose layout is rebuilt when it opens and after each change of its texts.
  platform::scene::SceneObject* bottomScrollRect = nullptr;
  platform::scene::Image* mSubmitGrayImage = nullptr;
  std::vector<FeedbackLoadImageItem*> allImageItem;
  std::deque<FeedbackLoadImageItem*> imageItemPool;
  std::optional<std::vector<Proto::QuestionData>> m_FeedbackQuestionTypeData;
  int currentSelectQuestionId = -1;
  std::string feedbackDetail;
  bool m_Loading = false;
  AliveToken m_Alive;
};

}  // namespace Quorvel
