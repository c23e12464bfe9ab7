// What the layout system asks of a component that has a size of its own (a text's or an image's
// preferred size, a layout element's designed sizes, a layout group's combined children).
// Sizes below 0 mean "no opinion" along that axis; among the items of one object the highest
// layout priority with an opinion wins.
#pragma once

namespace platform::scene {

class LayoutItem {
 public:
  virtual ~LayoutItem() = default;

  // Called before the sizes of an axis are read, children before parents, so an item can
  // compute and cache its sizes.
  virtual void calculateLayoutInputHorizontal() {}
  virtual void calculateLayoutInputVertical() {}

  virtual float minWidth() const { return -1.0F; }
  virtual float preferredWidth() const { return -1.0F; }
  virtual float flexibleWidth() const { return -1.0F; }
  virtual float minHeight() const { return -1.0F; }
  virtual float preferredHeight() const { return -1.0F; }
  virtual float flexibleHeight() const { return -1.0F; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace platform::scene
