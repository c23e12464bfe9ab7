// Layout pieces of the forms: a group that flows its children into rows like words in a
// paragraph (tags, chips), a growing text field, and the "typed/allowed" counter beside a field.
//
//   auto& tags = row.addComponent<FreeFlowLayoutGroup>();
//   tags.SpacingX = 12; tags.SpacingY = 12;
//   auto& grow = field.addComponent<InputFieldScaler>();     // 125 + text height, at most 380
//   auto& count = counter.addComponent<InputNumUpdate>();
//   count.inputField = &field.getComponent<InputField>(); count.sizeCountText = &label;
//   count.SetMaxCount(30);                                    // "0/30"
#pragma once

#include "platform/layout/Layout.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"
#include "platform/widgets/InputField.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class FreeFlowLayoutGroup : public platform::layout::LayoutGroup {
 public:
  FreeFlowLayoutGroup() = default;
  FreeFlowLayoutGroup(const FreeFlowLayoutGroup& other);
  std::unique_ptr<platform::scene::Component> clone() const override;

  float SpacingX = 0.0F;
  float SpacingY = 0.0F;
  bool ExpandHorizontalSpacing = false;
  bool ChildForceExpandWidth = false;
  bool ChildForceExpandHeight = false;

  void calculateLayoutInputHorizontal() override;
  void calculateLayoutInputVertical() override;
  void setLayoutHorizontal() override;
  void setLayoutVertical() override;
  float minHeight() const override { return _layoutHeight; }
  float preferredHeight() const override { return _layoutHeight; }
  float flexibleHeight() const override { return -1.0F; }
  float preferredWidth() const override { return -1.0F; }
  float flexibleWidth() const override { return -1.0F; }

  // Lays the rows out (placement passes) or only measures them; gives the total height.
  float SetLayout(float width, int axis, bool layoutInput);
  float LayoutHeight() const { return _layoutHeight; }

 protected:
  void collectSettings(std::vector<double>& out) const override;

 private:
  bool IsCenterAlign() const;
  bool IsRightAlign() const;
  bool IsMiddleAlign() const;
  bool IsLowerAlign() const;
  float CalculateRowVerticalOffset(float groupHeight, float yOffset, float currentRowHeight) const;
  void LayoutRow(const std::vector<platform::scene::SceneObject*>& contents, float rowWidth, float rowHeight,
                 float maxWidth, float xOffset, float yOffset, int axis);
  static void PlaceChild(platform::scene::SceneObject& child, int axis, float pos);

  float _layoutHeight = 0.0F;
  std::vector<platform::scene::SceneObject*> _rowList;
};

class InputFieldScaler : public platform::scene::CopyableComponent<InputFieldScaler>, public platform::scene::LayoutItem {
 public:
  InputFieldScaler() = default;
  InputFieldScaler(const InputFieldScaler& other);

  bool fixedWidth = true;
  bool keepInitWidthSize = true;
  bool autoRebuildAllLayoutGroup = false;
  float startHeight = 125.0F;
  float maxHeight = 380.0F;
  int priority = 1;

  // Binds to the field on the same object (when the component starts; tests may call it
  // after setting the switches).
  void Setup();
  void OnValueChanged(const std::string& text);
  void SetHeight();

  float minWidth() const override { return -1.0F; }
  float minHeight() const override { return -1.0F; }
  float flexibleWidth() const override { return -1.0F; }
  float flexibleHeight() const override { return -1.0F; }
  int layoutPriority() const override { return priority; }
  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  platform::scene::Text* TextComponent() const;
  void Listen(bool on);

  platform::widgets::InputField* _inputField = nullptr;
  platform::scene::Vec2 originalSize;
  mutable float _offsetHeight = 0.0F;
  mutable float _offsetTextComponentLeftRingt = 0.0F;
  bool m_SetUp = false;
  bool m_Listening = false;
  platform::widgets::InputField* m_Listened = nullptr;
  int m_Handle = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class InputNumUpdate : public platform::scene::CopyableComponent<InputNumUpdate> {
 public:
  platform::widgets::InputField* inputField = nullptr;
  platform::scene::Text* sizeCountText = nullptr;

  int MaxCount() const { return maxCount; }
  // Stores the limit and shows the field's current length (uncapped) against it.
  void SetMaxCount(int value);
  void OnValueChanged(const std::string& text);

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void Listen();
  int maxCount = 0;
  platform::widgets::InputField* m_Listened = nullptr;
  int m_Handle = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
