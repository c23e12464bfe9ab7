// The showcase's screens of the toolkit's effects and views, built in code so that the showcase
// program and the screen tests draw the same thing:
//   - effects: a two-colour gradient, many-stop gradients over an image and over texts, a mixed
//     gradient, circular images, a picture and its blurred copy, a flipped arrow, a light sweep,
//     a frame animation, a flattened stack of pictures, and the screen's exposure flash;
//   - views: the recycling grid of fixed cells, a centring pager, page tabs, free-flowing tags,
//     a growing text field with its character counter;
//   - refresh: a list with pull-to-refresh and load-more;
//   - nested: a vertical page of sideways book rows, each row handing drags that run mostly up
//     or down to the page.
#pragma once

#include "gallery/GalleryScenes.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/Text.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScrollRect.h"
#include "ui/DropTransferScrollRect.h"
#include "ui/FreeFlowLayout.h"
#include "ui/GradientEffects.h"
#include "ui/ImageEffects.h"
#include "ui/RefreshScrollRect.h"
#include "ui/SnapScrollViews.h"
#include "ui/UIWarpContent.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvel::Gallery {

// An object placed by its lower-left corner on its parent (anchors and pivot at the lower left).
inline platform::scene::SceneObject& PlaceAt(platform::scene::SceneObject& parent, const std::string& name,
                                             platform::scene::Rect at) {
  QV_HOOK(parent, name, at);
  auto& o = parent.createChild(name);
  // With both anchors on one point, sizeDelta is the object's real size and anchoredPosition the
  // place of its pivot. So {50, 1390, 650, 120} covers x 50 to 700 and y 1390 to 1510. A caller
  // that later changes the pivot must give the position again, as the circle, tabs and text field
  // do.
  o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0, 0};
  o.rect().anchoredPosition = {at.x, at.y};
  o.rect().sizeDelta = {at.width, at.height};
  return o;
}

// Adds an Image to an existing object rather than creating a child, and returns it so that the
// caller can go on to set a sprite. The grid's item callback later finds this same Image to
// recolour a cell.
inline platform::scene::Image& AddPanel(platform::scene::SceneObject& o, platform::scene::Color c) {
  QV_HOOK(o, c);
  auto& image = o.addComponent<platform::scene::Image>();
  image.color = c;
  return image;
}

// A centred label filling its parent.
inline platform::scene::Text& AddCentredLabel(platform::scene::SceneObject& parent, const std::string& text, int size,
                                              platform::scene::Color c) {
  QV_HOOK(parent, text, size, c);
  // The child's name is part of the contract: the recycling grid looks its text up with
  // find("label"), so renaming it here would leave the cells blank.
  auto& o = parent.createChild("label");
  o.rect().stretchToParent();
  auto& label = o.addComponent<platform::scene::Text>();
  label.setFontSize(size);
  label.color = c;
  label.setAlignment(platform::text::Alignment::MiddleCenter);
  // The label covers its whole parent, so it must not take the touches and drags meant for what
  // lies beneath it.
  label.raycastTarget = false;
  label.setText(text);
  return label;
}

// A picture made in memory: diagonal bands of four colours with white stripes, so that a blur
// shows at once.
inline platform::scene::TextureRef BandsPicture(int w, int h) {
  QV_HOOK(w, h);
  auto t = std::make_shared<platform::scene::Texture>();
  t->width = w;
  t->height = h;
  t->name = "gallery-bands";
  // Four bytes a pixel, red, green, blue and alpha: 160 x 120 needs 76800 bytes. Both sizes must
  // be positive.
  t->rgba.resize(static_cast<std::size_t>(w * h * 4));
  const std::uint8_t bands[4][3] = {{230, 70, 90}, {250, 190, 60}, {60, 170, 140}, {70, 100, 220}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixels with the same x + y share a diagonal. A band is 12 wide, its first 2 pixels white,
      // and the colours repeat after 48. For x = 30, y = 20 the sum is 50: d is 4, which wraps to
      // colour 0, and 50 % 12 is 2, just past the stripe.
      const int d = (x + y) / 12;
      const bool stripe = (x + y) % 12 < 2;
      const std::uint8_t* c = bands[d % 4];
      // Rows are packed with no padding: in a picture 160 wide, pixel (3, 2) starts at byte (2 *
      // 160 + 3) * 4 = 1292.
      const std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
      t->rgba[i] = stripe ? 255 : c[0];
      t->rgba[i + 1] = stripe ? 255 : c[1];
      t->rgba[i + 2] = stripe ? 255 : c[2];
      t->rgba[i + 3] = 255;
    }
  return t;
}

// Handles to the parts that a caller looks at or drives after the build. They are null until
// BuildEffectsScreen fills them in and own nothing, so copying the struct is cheap but does not
// keep the scene alive.
struct EffectsScreen {
  platform::scene::SceneObject* screen = nullptr;
  platform::scene::SceneObject* gradientBar = nullptr;
  platform::scene::SceneObject* stopsBar = nullptr;
  platform::scene::SceneObject* mixBar = nullptr;
  platform::scene::SceneObject* gradientText = nullptr;
  platform::scene::SceneObject* overallText = nullptr;
  platform::scene::SceneObject* circle = nullptr;
  platform::scene::SceneObject* sector = nullptr;
  platform::scene::SceneObject* original = nullptr;
  platform::scene::SceneObject* blurred = nullptr;
  platform::scene::SceneObject* arrow = nullptr;
  platform::scene::SceneObject* flippedArrow = nullptr;
  platform::scene::SceneObject* sweepCard = nullptr;
  platform::scene::SceneObject* sweepLight = nullptr;
  platform::scene::SceneObject* blendShown = nullptr;
  UISpriteAnimation* animation = nullptr;
  RawImageAutoBlend* blend = nullptr;
  ScreenEffect* flash = nullptr;
};

// Lays the samples out from top to bottom and returns their handles by value, which works because
// nothing in the scene points back at the struct. The flattened stack is merely prepared here: its
// picture appears after a separate call to BlendEffects.
inline EffectsScreen BuildEffectsScreen(platform::scene::SceneObject& root) {
  QV_HOOK(root);
  using platform::scene::Color;
  EffectsScreen e;
  auto& screen = root.createChild("toolkit-effects");
  screen.rect().stretchToParent();
  AddPanel(screen, kBackground);
  e.screen = &screen;
  AddLabel(screen, "title", {50, 1530, 650, 70}, 44, {}).setText("<b>Effects</b>");

  // A two-colour gradient from warm orange at the top to violet at the bottom.
  auto& bar = PlaceAt(screen, "gradient", {50, 1390, 650, 120});
  AddPanel(bar, Color::white());
  auto& gradient = bar.addComponent<Gradient>();
  gradient.topColor = {255, 170, 60, 255};
  gradient.bottomColor = {120, 60, 200, 255};
  AddCentredLabel(bar, "Gradient", 40, Color::white());
  e.gradientBar = &bar;

  // A many-stop gradient laid over a whole picture, left to right: a picture's quads are cut only
  // where a stop falls inside one, so over a plain image the end stops show at its corners.
  auto& stops = PlaceAt(screen, "stops", {50, 1270, 650, 100});
  AddPanel(stops, Color::white());
  auto& multi = stops.addComponent<ImageMultGradientColor>();
  multi.isVertical = false;
  multi.gradientColor = platform::scene::ColorGradient(
      {{{0.90F, 0.25F, 0.35F, 1.0F}, 0.0F}, {{0.15F, 0.65F, 0.60F, 1.0F}, 1.0F}});
  e.stopsBar = &stops;

  // A text whose every character runs from gold at its top to red at its bottom.
  auto& title = AddLabel(screen, "gradient-text", {50, 1150, 650, 100}, 80, {});
  title.setText("<b>Gradient text</b>");
  title.color = Color::white();
  // The gradient goes on the text's own object, reached through object(), since it has to alter
  // the drawing of that very text. A child object would have no text to colour.
  auto& perChar = title.object().addComponent<TextMultGradientColor>();
  perChar.gradientColor =
      platform::scene::ColorGradient({{{1.0F, 0.80F, 0.20F, 1.0F}, 0.0F}, {{0.85F, 0.15F, 0.25F, 1.0F}, 1.0F}});
  e.gradientText = &title.object();

  // One gradient across a whole line of text, left to right.
  auto& line = AddLabel(screen, "overall-text", {50, 1060, 650, 80}, 46, {});
  line.setText("<b>Across the whole line</b>");
  line.color = Color::white();
  auto& overall = line.object().addComponent<TextMultGradientColor>();
  // This flag makes the difference from the text above: the stops are spread over the line as a
  // whole instead of over single characters, so the middle stop at 0.5 falls about halfway along
  // the line.
  overall.isOverallGradient = true;
  overall.isVertical = false;
  overall.gradientColor = platform::scene::ColorGradient(
      {{{0.20F, 0.40F, 0.95F, 1.0F}, 0.0F}, {{0.60F, 0.30F, 0.85F, 1.0F}, 0.5F}, {{0.95F, 0.35F, 0.60F, 1.0F}, 1.0F}});
  e.overallText = &line.object();

  // A mixed gradient: one colour per vertex from stops along the width.
  auto& mixBar = PlaceAt(screen, "mix", {50, 980, 650, 60});
  AddPanel(mixBar, Color::white());
  auto& mix = mixBar.addComponent<MixGradient>();
  mix.mult = 1;
  mix.OffSet = 0.0F;
  mix.colorDatas = {{0.0F, {60, 200, 120, 255}}, {1.0F, {40, 90, 220, 255}}};
  e.mixBar = &mixBar;

  // Circular images: the app logo in a circle and a three-quarter sector.
  auto& circle = PlaceAt(screen, "circle", {50, 700, 240, 240});
  // The pivot moves from the corner to the centre, so the position has to become the centre as
  // well: 50 + 240 / 2 = 170 and 700 + 240 / 2 = 820. Without the second step the circle would
  // shift left and down by half its size.
  circle.rect().pivot = {0.5F, 0.5F};
  circle.rect().anchoredPosition = {170, 820};
  auto& round = circle.addComponent<CircleImage>();
  round.sprite = platform::scene::findSprite("Assets/GameMain/Sprites/Launch/Logo/app_logo.png");
  round.segements = 60;
  e.circle = &circle;
  // Just the size of this rectangle survives; the position is replaced below by the centre (410,
  // 820), level with the circle. The sector's square therefore covers x 310 to 510.
  auto& sector = PlaceAt(screen, "sector", {0, 0, 200, 200});
  sector.rect().pivot = {0.5F, 0.5F};
  sector.rect().anchoredPosition = {410, 820};
  auto& part = sector.addComponent<CircleImage>();
  part.color = {0.30F, 0.36F, 0.80F, 1.0F};
  part.fillPercent = 0.75F;
  part.segements = 48;
  e.sector = &sector;

  // A frame animation over the studio logo's three frames.
  auto& frames = PlaceAt(screen, "frames", {540, 740, 160, 160});
  auto& animation = frames.addComponent<UISpriteAnimation>();
  animation.preserveAspect = true;
  animation.raycastTarget = false;
  // The frames play in the order they are added here. Three frames at 3 a second make a loop of
  // one second.
  for (const char* name : {"Assets/GameMain/Sprites/Launch/Logo/studio_1.png", "Assets/GameMain/Sprites/Launch/Logo/studio_2.png",
                           "Assets/GameMain/Sprites/Launch/Logo/studio_3.png"})
    animation.SpriteFrames.push_back(platform::scene::findSprite(name));
  animation.Loop = true;
  animation.FPS = 3.0F;
  // Rewinding comes after the frames, loop and rate are set, so that the animation starts from a
  // complete list.
  animation.Rewind();
  e.animation = &animation;

  // A picture and its blurred copy.
  const platform::scene::TextureRef bands = BandsPicture(160, 120);
  auto& original = PlaceAt(screen, "original", {50, 420, 310, 240});
  original.addComponent<platform::scene::RawImage>().texture = bands;
  e.original = &original;
  auto& blurred = PlaceAt(screen, "blurred", {390, 420, 310, 240});
  auto& blur = blurred.addComponent<UIBlurRawImage>();
  blur.ShowBlur(bands, -1, 6, UIBlurRawImage::BlurType::Gauss);
  e.blurred = &blurred;

  // The same arrow twice, the second flipped upside down.
  for (int k = 0; k < 2; ++k) {
    auto& arrow = PlaceAt(screen, k == 0 ? "arrow" : "arrow-flipped", {50.0F + 110.0F * static_cast<float>(k), 250, 90, 90});
    auto& image = arrow.addComponent<platform::scene::Image>();
    image.sprite = platform::scene::findSprite("Assets/GameMain/Sprites/BookDetails/Icons/download.png");
    image.color = {0.25F, 0.30F, 0.45F, 1.0F};
    image.preserveAspect = true;
    if (k == 1) arrow.addComponent<UIFlippable>().SetVertical(true);
    (k == 0 ? e.arrow : e.flippedArrow) = &arrow;
  }

  // A card with a light bar sweeping across it.
  auto& card = PlaceAt(screen, "sweep-card", {290, 230, 260, 130});
  AddPanel(card, {0.22F, 0.26F, 0.42F, 1.0F});
  // The light bar is a child of the card and moves past its edges; the mask keeps it from showing
  // outside.
  card.addComponent<platform::scene::RectMask>();
  AddCentredLabel(card, "Light", 40, Color::white());
  // Created after the label, the bar is drawn over the word as well as over the card. It is as
  // high as the card, 130, and 70 wide.
  auto& light = card.createChild("light");
  light.rect().sizeDelta = {70, 130};
  auto& glow = light.addComponent<platform::scene::Image>();
  glow.color = {1.0F, 1.0F, 1.0F, 0.55F};
  glow.raycastTarget = false;
  auto& sweep = light.addComponent<SweepLightAnimation>();
  sweep.animationTime = 1.2F;
  sweep.intervalTime = 0.4F;
  e.sweepCard = &card;
  e.sweepLight = &light;

  // Two layers flattened into one picture, shown beside the card.
  auto& blendHolder = screen.createChild("blend");
  auto& blend = blendHolder.addComponent<RawImageAutoBlend>();
  auto& stack = PlaceAt(blendHolder, "stack", {580, 60, 120, 120});
  auto& baseLayer = stack.createChild("base");
  baseLayer.rect().stretchToParent();
  auto& topLayer = stack.createChild("top");
  topLayer.rect().stretchToParent();
  // On a stretched object sizeDelta is added to the parent's size, so the top layer is 120 - 40 =
  // 80 on a side and leaves a border of the base visible. It must follow stretchToParent, which
  // sets up the stretched anchors.
  topLayer.rect().sizeDelta = {-40, -40};
  blend.mContentRectTransform = &stack;
  // The order matters: base first, top second, matching the order in which BlendEffects passes its
  // two textures.
  blend.mRawImages = {&baseLayer.addComponent<platform::scene::RawImage>(), &topLayer.addComponent<platform::scene::RawImage>()};
  e.blend = &blend;
  // This image has no texture yet; the callback in BlendEffects supplies it.
  auto& shown = PlaceAt(screen, "blended", {580, 230, 120, 120});
  shown.addComponent<platform::scene::RawImage>();
  e.blendShown = &shown;

  AddLabel(screen, "caption", {50, 30, 650, 160}, 28, {})
      .setText("Circle, sector, frames; a picture and its blur;\nan arrow and its flip, a light sweep, a flattened stack");

  // The screen's exposure flash, over everything.
  auto& veil = screen.createChild("screen-effect");
  veil.rect().stretchToParent();
  e.flash = &veil.addComponent<ScreenEffect>();
  return e;
}

// The flattened stack: the picture of bands under a smaller copy of the studio logo's frame.
inline void BlendEffects(EffectsScreen& e) {
  QV_HOOK(e);
  // A struct that was never filled has no blend, and the call then does nothing.
  // BuildEffectsScreen sets `blend` and `blendShown` together, so one test covers both.
  if (e.blend == nullptr) return;
  platform::scene::SpriteRef top = platform::scene::findSprite("Assets/GameMain/Sprites/Launch/Logo/app_logo.png");
  // If the sprite is not found, the top layer's texture is null instead of being read through a
  // null sprite, and the request is still made.
  const platform::scene::TextureRef topTexture = top != nullptr ? top->texture : nullptr;
  // The callback gets a copy of this pointer, not a reference to `e`, so the struct may go away
  // before the result comes. The scene object itself must still be alive then.
  platform::scene::SceneObject* shown = e.blendShown;
  e.blend->GetBlendTexture({BandsPicture(120, 120), topTexture}, [shown](platform::scene::TextureRef t) {
    if (auto* raw = shown->getComponent<platform::scene::RawImage>()) raw->texture = std::move(t);
  });
}

// Besides handles, this struct holds results that callbacks write into. They keep the addresses of
// `centred` and `page`, so the struct must stay where it is while the screen lives; updates would
// not reach a copy.
struct ViewsScreen {
  platform::scene::SceneObject* screen = nullptr;
  UIWarpContent* warp = nullptr;
  platform::scene::SceneObject* warpContent = nullptr;
  platform::widgets::ScrollRect* warpScroll = nullptr;
  CenterOnChildScrollRect* pager = nullptr;
  platform::scene::SceneObject* pagerContent = nullptr;
  ScrollViewAutoMid* tabs = nullptr;
  platform::scene::SceneObject* tabsContent = nullptr;
  FreeFlowLayoutGroup* tags = nullptr;
  // One chip per tag, in the order of the tag list. The build appends without clearing, so pass a
  // fresh struct for each screen.
  std::vector<platform::scene::SceneObject*> chips;
  platform::widgets::InputField* field = nullptr;
  InputFieldScaler* fieldScaler = nullptr;
  platform::scene::Text* counter = nullptr;
  // -1 means that no callback has reported yet; afterwards this is the index last passed to the
  // pager's onCenter. `page` works likewise for the tabs.
  int centred = -1;
  int page = -1;
};

// Colours repeat after five, so 0, 5 and 10 look the same. The index must not be negative, because
// the remainder would be negative too and fall outside the array.
inline platform::scene::Color CellColour(int i) {
  QV_HOOK(i);
  const platform::scene::Color colours[] = {{0.95F, 0.55F, 0.45F, 1.0F}, {0.98F, 0.80F, 0.40F, 1.0F},
                                            {0.50F, 0.80F, 0.60F, 1.0F}, {0.45F, 0.65F, 0.95F, 1.0F},
                                            {0.75F, 0.55F, 0.90F, 1.0F}};
  return colours[i % 5];
}

// Fills `v`, which the pager's and the tabs' callbacks write to: it must outlive the screen.
inline void BuildViewsScreen(platform::scene::SceneObject& root, ViewsScreen& v) {
  QV_HOOK(root, v);
  using platform::scene::Color;
  auto& screen = root.createChild("toolkit-views");
  screen.rect().stretchToParent();
  AddPanel(screen, kBackground);
  v.screen = &screen;
  AddLabel(screen, "title", {50, 1530, 650, 70}, 44, {}).setText("<b>Lists and layouts</b>");

  // The recycling grid: 4 cells a line, 5 lines of items for 40 records.
  auto& gridView = PlaceAt(screen, "warp-grid", {50, 1060, 650, 440});
  AddPanel(gridView, kRowEven);
  gridView.addComponent<platform::scene::RectMask>();
  auto& gridScroll = gridView.addComponent<platform::widgets::ScrollRect>();
  gridScroll.horizontal = false;
  gridScroll.m_Inertia = false;
  auto& gridContent = gridView.createChild("content");
  // Anchored and pivoted at the top left, the content keeps its first line in place and grows
  // downwards when its height, 0 here, is set later.
  gridContent.rect().anchorMin = gridContent.rect().anchorMax = gridContent.rect().pivot = {0, 1};
  gridContent.rect().sizeDelta = {650, 0};
  gridScroll.content.set(&gridContent);
  // The template lives under a static root outside the screen, so it is never drawn as part of it
  // and outlasts any single build. Later builds find the finished cell by name and reuse it
  // instead of adding a second.
  static platform::scene::SceneObject templates("gallery-toolkit-templates");
  platform::scene::SceneObject* cell = templates.find("warp-cell");
  if (cell == nullptr) {
    cell = &templates.createChild("warp-cell");
    cell->rect().anchorMin = cell->rect().anchorMax = cell->rect().pivot = {0, 1};
    cell->rect().sizeDelta = {150, 95};
    AddPanel(*cell, Color::white());
    AddCentredLabel(*cell, "", 38, kTextColour);
  }
  auto& warp = gridView.addComponent<UIWarpContent>();
  warp.scrollRect = &gridScroll;
  warp.content = &gridContent;
  warp.goItemPrefab = cell;
  // Four cells with their gaps and the left padding take 10 + 4 * 150 + 3 * 10 = 640 of the 650
  // available. A fifth cell, or a wider gap, would no longer fit. The cell sizes repeat the
  // template's 150 by 95 and must change along with it.
  warp.maxPerLine = 4;
  warp.cellWidth = 150;
  warp.cellHeight = 95;
  warp.cellWidthSpace = 10;
  warp.cellHeightSpace = 10;
  warp.paddingLeft = 10;
  warp.paddingTop = 10;
  warp.paddingBottom = 10;
  // Cells are reused for other records while scrolling, so the callback must set everything that
  // depends on the index, here colour and number; whatever it left out would still show the
  // previous record. The index counts from 0 and the label from 1.
  warp.onInitializeItem = [](platform::scene::SceneObject& item, int index) {
    if (auto* image = item.getComponent<platform::scene::Image>()) image->color = CellColour(index);
    if (platform::scene::SceneObject* label = item.find("label"))
      label->getComponent<platform::scene::Text>()->setText(std::to_string(index + 1));
  };
  // Comes after the sizes, the template and the callback, since the grid needs them to fill its
  // cells. Forty records run from index 0 to 39 and make ten lines of four.
  warp.Init(40);
  v.warp = &warp;
  v.warpContent = &gridContent;
  v.warpScroll = &gridScroll;

  // A centring pager of three pages.
  auto& pagerView = PlaceAt(screen, "pager", {50, 830, 650, 200});
  pagerView.addComponent<platform::scene::RectMask>();
  AddPanel(pagerView, kRowOdd);
  auto& pager = pagerView.addComponent<CenterOnChildScrollRect>();
  auto& pagerContent = pagerView.createChild("content");
  pagerContent.rect().anchorMin = pagerContent.rect().anchorMax = pagerContent.rect().pivot = {0, 1};
  auto& grid = pagerContent.addComponent<platform::layout::GridLayoutGroup>();
  // A page is exactly as large as the pager's window, so one page fills it. With a single row, the
  // three pages give a content 3 * 650 = 1950 wide, which the fitter applies as the pages are laid
  // out.
  grid.cellSize = {650, 200};
  grid.constraint = platform::layout::GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  pagerContent.addComponent<platform::layout::ContentSizeFitter>().horizontalFit =
      platform::layout::ContentSizeFitter::Fit::PreferredSize;
  const char* pageNames[] = {"Tasks", "Events", "Rewards"};
  for (int k = 0; k < 3; ++k) {
    auto& page = pagerContent.createChild(pageNames[k]);
    // Starting at colour 2 uses colours 2, 3 and 4 for the pages, while the tabs below begin at 0.
    AddPanel(page, CellColour(k + 2));
    AddCentredLabel(page, std::string("Page ") + std::to_string(k + 1) + ": " + pageNames[k], 46, kTextColour);
  }
  pager.content.set(&pagerContent);
  pager.vertical = false;
  pager.m_Inertia = false;
  pager.SetDragForce(100);
  v.pager = &pager;
  v.pagerContent = &pagerContent;

  // Page tabs that settle on the page nearest the centre.
  auto& tabsView = PlaceAt(screen, "tabs", {50, 680, 650, 120});
  // As with the circle, a centred pivot calls for the centre as position: 50 + 650 / 2 = 375 and
  // 680 + 120 / 2 = 740.
  tabsView.rect().pivot = {0.5F, 0.5F};
  tabsView.rect().anchoredPosition = {375, 740};
  tabsView.addComponent<platform::scene::RectMask>();
  AddPanel(tabsView, kRowEven);
  auto& tabs = tabsView.addComponent<ScrollViewAutoMid>();
  auto& tabsContent = tabsView.createChild("content");
  auto& row = tabsContent.addComponent<platform::layout::HorizontalLayoutGroup>();
  // With control of the children off, the row keeps the size given to each page below. The width
  // of 650 appears in the page's rectangle, in its layout element and in the window, and the three
  // have to agree for a page to fill the window.
  row.childControlWidth = false;
  row.childControlHeight = false;
  row.childForceExpandWidth = false;
  tabsContent.addComponent<platform::layout::ContentSizeFitter>().horizontalFit =
      platform::layout::ContentSizeFitter::Fit::PreferredSize;
  const char* tabNames[] = {"Hot comments", "New comments", "My comments"};
  for (int k = 0; k < 3; ++k) {
    auto& page = tabsContent.createChild(tabNames[k]);
    page.rect().sizeDelta = {650, 120};
    page.addComponent<platform::layout::LayoutElement>().preferredWidthValue = 650;
    AddPanel(page, CellColour(k));
    AddCentredLabel(page, tabNames[k], 40, kTextColour);
    // The index follows the page's place in the row; reordering the names keeps the two in step,
    // but inserting a page by hand would not.
    page.addComponent<ScrollViewAutoMidItemBase>().index = k;
  }
  tabs.content.set(&tabsContent);
  tabs.vertical = false;
  tabs.m_Inertia = false;
  v.tabs = &tabs;
  v.tabsContent = &tabsContent;

  // Tags flowing into rows.
  auto& tagGroup = PlaceAt(screen, "tags", {50, 470, 650, 190});
  AddPanel(tagGroup, kRowEven);
  auto& flow = tagGroup.addComponent<FreeFlowLayoutGroup>();
  flow.SpacingX = 12;
  flow.SpacingY = 12;
  flow.padding = {12, 12, 12, 12};
  const std::vector<std::string> tags = {"Romance", "Mystery", "Fantasy", "Drama", "Werewolf", "Comedy",
                                         "Royal", "Thriller", "Slice of life", "Horror"};
  for (const std::string& tag : tags) {
    auto& chip = tagGroup.createChild(tag);
    // The width is estimated from the number of bytes, not measured: "Drama" gives 28 + 19 * 5 =
    // 123 and "Slice of life" 28 + 19 * 13 = 275. Letters that take several bytes in UTF-8 would
    // make a chip wider than it needs to be.
    chip.rect().sizeDelta = {static_cast<float>(28 + 19 * static_cast<int>(tag.size())), 50};
    auto& pill = chip.addComponent<platform::scene::Image>();
    pill.sprite = platform::scene::findSprite("Assets/GameMain/Sprites/Common/Button/pill.png");
    // Slicing stretches the middle of the pill and leaves its rounded ends alone, so one sprite
    // suits chips of different widths.
    pill.type = platform::scene::Image::Type::Sliced;
    pill.color = {0.86F, 0.90F, 0.98F, 1.0F};
    pill.raycastTarget = false;
    AddCentredLabel(chip, tag, 28, kTextColour);
    v.chips.push_back(&chip);
  }
  v.tags = &flow;

  // A text field that grows with its text, and its counter.
  auto& fieldObject = PlaceAt(screen, "field", {50, 230, 650, 150});
  // The pivot goes to the top left so that the field grows downwards from a fixed top edge. That
  // edge is at 440, 30 below the tags; with the lower-left pivot a growing field would run up into
  // them.
  fieldObject.rect().pivot = {0, 1};
  fieldObject.rect().anchoredPosition = {50, 440};
  AddPanel(fieldObject, Color::white());
  auto& field = fieldObject.addComponent<platform::widgets::InputField>();
  auto& textObject = fieldObject.createChild("text");
  textObject.rect().anchorMin = {0, 0};
  textObject.rect().anchorMax = {1, 1};
  // The text area is 40 narrower and 30 lower than the field, 610 by 120 at first, and follows the
  // field as it grows. The placeholder uses the same inset so that the hint sits where typed text
  // will appear.
  textObject.rect().sizeDelta = {-40, -30};
  auto& text = textObject.addComponent<platform::scene::Text>();
  text.setFontSize(32);
  text.color = kTextColour;
  text.raycastTarget = false;
  auto& hint = fieldObject.createChild("placeholder");
  hint.rect().stretchToParent();
  hint.rect().sizeDelta = {-40, -30};
  auto& hintText = hint.addComponent<platform::scene::Text>();
  hintText.setFontSize(32);
  hintText.color = {0.6F, 0.6F, 0.65F, 1.0F};
  hintText.setText("Tell readers about yourself");
  hintText.raycastTarget = false;
  // The field does not look for its parts by name; it takes the Text component for what is typed
  // and the whole object for the hint.
  field.textComponent.set(&text);
  field.placeholder.set(&hint);
  auto& scaler = fieldObject.addComponent<InputFieldScaler>();
  scaler.startHeight = 40.0F;
  scaler.maxHeight = 260.0F;
  v.field = &field;
  v.fieldScaler = &scaler;
  auto& count = AddLabel(screen, "counter", {500, 60, 200, 50}, 30, {});
  count.setAlignment(platform::text::Alignment::MiddleRight);
  auto& counter = count.object().addComponent<InputNumUpdate>();
  // The counter is given the field it reads and the text it writes before its maximum is set, so
  // that SetMaxCount finds both in place.
  counter.inputField = &field;
  counter.sizeCountText = &count;
  counter.SetMaxCount(120);
  v.counter = &count;

  // The callbacks are connected last, once the pages exist, and each captures the address of a
  // single number in `v` instead of the whole struct.
  pager.onCenter = [p = &v.centred](int index) { *p = index; };
  tabs.OnChangePage([p = &v.page](int index) { *p = index; });
}

// The callbacks set up by BuildRefreshScreen hold a reference to this struct, so it must stay in
// place as long as the list can be pulled.
struct RefreshScreen {
  platform::scene::SceneObject* screen = nullptr;
  platform::scene::SceneObject* view = nullptr;
  platform::scene::SceneObject* content = nullptr;
  platform::widgets::ScrollRect* scroll = nullptr;
  VerticalRefreshScrollRect* refresh = nullptr;
  // End actions of refreshes and loads share this list in the order they arrived. Whoever drives
  // the screen calls them to finish the work; the screen never calls them itself.
  std::vector<RefreshScrollRectBase::EndAction> pending;
  int refreshes = 0;
  int loads = 0;
};

// A list of twelve rows whose pull-down refresh and pull-up load-more wait for their end action.
inline void BuildRefreshScreen(platform::scene::SceneObject& root, RefreshScreen& r) {
  QV_HOOK(root, r);
  auto& screen = root.createChild("toolkit-refresh");
  screen.rect().stretchToParent();
  AddPanel(screen, kBackground);
  r.screen = &screen;
  AddLabel(screen, "title", {50, 1530, 650, 70}, 44, {}).setText("<b>Pull to refresh</b>");
  auto& view = PlaceAt(screen, "list", {50, 100, 650, 1400});
  AddPanel(view, kBackground);
  view.addComponent<platform::scene::RectMask>();
  auto& scroll = view.addComponent<platform::widgets::ScrollRect>();
  scroll.horizontal = false;
  scroll.m_Inertia = false;
  auto& content = view.createChild("content");
  // The content spans the view's width, with a sizeDelta of 0, and hangs from its top edge. Its
  // height comes from the fitter below, so rows extend downwards from the top.
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {0, 1};
  content.rect().sizeDelta = {0, 0};
  auto& rows = content.addComponent<platform::layout::VerticalLayoutGroup>();
  // The row heights come from each row's layout element because the group controls them. Forced
  // expansion is off so that spare space does not stretch the rows beyond kRowHeight.
  rows.childControlHeight = true;
  rows.childControlWidth = true;
  rows.childForceExpandHeight = false;
  rows.spacing = 8;
  content.addComponent<platform::layout::ContentSizeFitter>().verticalFit =
      platform::layout::ContentSizeFitter::Fit::PreferredSize;
  for (int i = 0; i < 14; ++i) {
    // Names count from 0 and texts from 1, so "row0" shows "Message 1" on the even colour.
    auto& row = content.createChild("row" + std::to_string(i));
    row.addComponent<platform::layout::LayoutElement>().preferredHeightValue = kRowHeight;
    AddPanel(row, i % 2 == 0 ? kRowEven : kRowOdd);
    AddCentredLabel(row, "Message " + std::to_string(i + 1), 38, kTextColour);
  }
  scroll.content.set(&content);
  auto& refresh = view.addComponent<VerticalRefreshScrollRect>();
  // The layout group is handed over before Init, which then starts with its references complete.
  // The first function passed to Init serves the refresh and the second the load; they have the
  // same type, so the compiler would not notice a swap.
  refresh.verticalLayoutGroup = &rows;
  refresh.Init(
      [&r](RefreshScrollRectBase::EndAction end) {
        ++r.refreshes;
        // The action is stored and not called, which keeps the refresh open until a caller runs
        // it. That gives a test time to look at the waiting state.
        r.pending.push_back(std::move(end));
      },
      [&r](RefreshScrollRectBase::EndAction end) {
        ++r.loads;
        r.pending.push_back(std::move(end));
      });
  r.view = &view;
  r.content = &content;
  r.scroll = &scroll;
  r.refresh = &refresh;
}

// `rows` and `rowContents` run in parallel, one entry per shelf from the top. The drag handlers
// write to the two counters by reference, so this struct must outlive the screen and not be moved.
struct NestedScreen {
  platform::scene::SceneObject* screen = nullptr;
  platform::scene::SceneObject* page = nullptr;
  platform::scene::SceneObject* pageContent = nullptr;
  std::vector<DropTransferScrollRect*> rows;
  std::vector<platform::scene::SceneObject*> rowContents;
  int handedDrags = 0;
  int ownDragStarts = 0;
};

// A vertical page of five shelves; every shelf is a sideways row of eight book tiles.
inline void BuildNestedScreen(platform::scene::SceneObject& root, NestedScreen& n) {
  QV_HOOK(root, n);
  using platform::scene::Color;
  auto& screen = root.createChild("toolkit-nested");
  screen.rect().stretchToParent();
  AddPanel(screen, kBackground);
  n.screen = &screen;
  AddLabel(screen, "title", {50, 1530, 650, 70}, 44, {}).setText("<b>Nested lists</b>");
  auto& pageView = PlaceAt(screen, "page", {0, 100, 750, 1400});
  AddPanel(pageView, kBackground);
  pageView.addComponent<platform::scene::RectMask>();
  auto& page = pageView.addComponent<platform::widgets::ScrollRect>();
  page.horizontal = false;
  page.m_Inertia = false;
  auto& pageContent = pageView.createChild("content");
  pageContent.rect().anchorMin = {0, 1};
  pageContent.rect().anchorMax = {1, 1};
  pageContent.rect().pivot = {0, 1};
  constexpr float kShelf = 420.0F;
  const char* shelves[] = {"Popular", "New", "Romance", "Mystery", "Fantasy"};
  // The shelves are placed by hand with no layout group, so the height is worked out here: 5 * 420
  // = 2100 in a window of 1400 leaves 700 to scroll. The 5 must match the shelf names and the
  // loop.
  pageContent.rect().sizeDelta = {0, kShelf * 5};
  page.content.set(&pageContent);
  const char* titles[] = {"Moonlit Vow", "Second Chance", "Royal Secret", "Night Shift",
                          "The Heir", "Wolf Bride", "Last Letter", "Summer Storm"};
  for (int k = 0; k < 5; ++k) {
    auto& shelf = pageContent.createChild(shelves[k]);
    shelf.rect().anchorMin = shelf.rect().anchorMax = shelf.rect().pivot = {0, 1};
    // Positions run down from the top edge: shelf 0 is at 0 and shelf 2 at -840.
    shelf.rect().anchoredPosition = {0, -kShelf * static_cast<float>(k)};
    shelf.rect().sizeDelta = {750, kShelf};
    AddLabel(shelf, "name", {50, 340, 650, 60}, 36, {}).setText(std::string("<b>") + shelves[k] + "</b>");
    // The row covers 20 to 330 within the shelf, just below the name at 340 to 400.
    auto& rowView = PlaceAt(shelf, "row", {0, 20, 750, 310});
    rowView.addComponent<platform::scene::RectMask>();
    AddPanel(rowView, kRowEven);
    auto& row = rowView.addComponent<DropTransferScrollRect>();
    // The row scrolls sideways and the page up and down, so the direction of a drag decides which
    // of the two should have it.
    row.vertical = false;
    row.m_Inertia = false;
    auto& rowContent = rowView.createChild("content");
    rowContent.rect().anchorMin = {0, 0};
    rowContent.rect().anchorMax = {0, 1};
    rowContent.rect().pivot = {0, 0.5F};
    // Eight steps of 230 after a margin of 50 make 1890. The last book starts at 50 + 7 * 230 =
    // 1660 and ends at 1860, which leaves 30 after it, the same as the gap between books.
    rowContent.rect().sizeDelta = {50 + 8 * 230.0F, 0};
    for (int b = 0; b < 8; ++b) {
      auto& book = PlaceAt(rowContent, titles[b], {50 + 230.0F * static_cast<float>(b), 20, 200, 270});
      // Adding the shelf number shifts the colours by one from shelf to shelf, so books straight
      // above one another differ. The largest index, 4 + 7 = 11, wraps to colour 1.
      AddPanel(book, CellColour(k + b));
      auto& label = AddCentredLabel(book, titles[b], 28, kTextColour);
      label.setAlignment(platform::text::Alignment::LowerCenter);
    }
    row.content.set(&rowContent);
    // `row` refers to the component in the scene and not to something local to the loop, so the
    // capture stays valid after this pass. A drag handed to the page is left out here.
    row.onBeginDragSignal.add([&n, &row](platform::scene::SceneObject*) {
      if (!row.IsParentDrag()) ++n.ownDragStarts;
    });
    // A handed drag is counted when it ends, so while one is under way neither counter has changed
    // for it. A drag the row keeps adds nothing here, having been counted at its start.
    row.onEndDragSignal.add([&n, &row](platform::scene::SceneObject*) {
      if (row.IsParentDrag()) ++n.handedDrags;
    });
    n.rows.push_back(&row);
    n.rowContents.push_back(&rowContent);
  }
  n.page = &pageView;
  n.pageContent = &pageContent;
}

}  // namespace Quorvel::Gallery
