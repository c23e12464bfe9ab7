// The achievement badge: one level of a group as its icon with a ribbon naming the group, in
// colour when earned and grey when not; and the progress badge, whose coloured copy rises over
// the grey one as the level's progress grows. Both sit on a badge object of the layouts:
// "Content" (scaled to fit the badge) with "Icon" and "Ribbon", and for the progress badge
// "Content/Mask" with its own "Icon" and "Ribbon".
//
//   auto& badge = object.getOrAddComponent<AchievementItem>();
//   badge.SetData(11, 1101, /*isGray*/ false, /*withRibbon*/ true);
//   object.getOrAddComponent<AchievementLibraryItem>().SetData(11, 1102, 0.4F);
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Math.h"

#include <string>

namespace Quorvel {

class AchievementItem : public SpriteLoaderBehaviour {
 public:
  virtual void SetData(int groupId, int achievementId, bool isGray, bool withRibbon);
  void SetGray(float g);
  void Release();

  const std::string& SpriteName() const { return m_SpriteName; }
  const std::string& RibbonText() const;
  platform::scene::Color TextOriginColor() const { return m_TextOriginColor; }

 protected:
  void onEnable() override;
  void FitContent();
  platform::scene::SceneObject* Find(const char* path);
  // Finds the badge's parts on first use.
  void Bind();

  // The badge content (scaled to fit the badge), its icon and its ribbon text.
  platform::scene::SceneObject* m_ContentRectTrans = nullptr;
  platform::scene::SceneObject* m_Image = nullptr;
  platform::scene::SceneObject* m_LevelText = nullptr;
  bool m_Bound = false;
  std::string m_SpriteName;
  platform::scene::Color m_TextOriginColor{1, 1, 1, 1};
};

class AchievementLibraryItem : public AchievementItem {
 public:
  using AchievementItem::SetData;
  void SetData(int groupId, int achievementId, float progress);
  float MaskTopInset() const { return m_TopInset; }

 private:
  // The coloured badge above the grey one, the mask around it and its ribbon text.
  platform::scene::SceneObject* m_MMaskImage = nullptr;
  platform::scene::SceneObject* m_MMask2d = nullptr;
  platform::scene::SceneObject* m_MMaskLevelText = nullptr;
  float m_TopInset = 0;
};

}  // namespace Quorvel
