// Registers the toolkit's widgets and text effects in the component factory, so that form
// layouts can place them with their design values:
//   TextSpacing: Spacing.
//   UITextOverflowAnimation: moveSpeed, overflowText (a path to the scrolled label).
//   UnderLine: none.
//   EmojiText: the properties of Text, and emojiAtlas (a texture name).
//   ButtonScaler: ScaleMultiple, ScaleTime.
//   CommonButton: none.
//   ToggleSwitchSprite: TargetImage (a path), OnSprite, OffSprite (sprite names).
//   ToggleTransPos: onPos, offPos ([x, y]), colorAnimation, onColor, offColor, spriteAnimation,
//     onBgSprite, offBgSprite (sprite names), target, colorTarget (paths), moveTime.
//   RewardItem: numTxt, iconImg (paths).
//   TextGradientColor: gradient, isVertical, isMultiplyTextColor, enabled.
//   MixGradient: mult, OffSet, colorDatas ([{"Percent": p, "Color": c}, ...]), enabled.
//   GradientMaskParameterCtr: m_Shader (a shader name), needCtrList (paths), the six floats.
//   CircleImage: sprite, color, raycastTarget, fillPercent, segements.
//   SweepLightAnimation: animationTime, intervalTime (the light is the object itself).
//   FreeFlowLayoutGroup: padding, childAlignment, SpacingX, SpacingY, ExpandHorizontalSpacing,
//     ChildForceExpandWidth, ChildForceExpandHeight.
//   LoopHorizontalScrollRect: the properties of ScrollRect.
//   GridRefreshScrollRect, VerticalRefreshScrollRect: refreshEnable, loadMoreEnable.
#pragma once

namespace Quorvel {

class WidgetComponentTypes {
 public:
  static void RegisterAll();
  // The frame animation alone (the launch screen comes before the forms).
  static void RegisterSpriteAnimation();
};

}  // namespace Quorvel
