// The greedy rectangle packer of a runtime atlas page: a page is a column of rows, each row a
// line of columns, each column again a stack of rows; a request goes into the lowest row that is
// tall enough and still has room, and a new row or column opens only when none has.
//
//   GreedyPacker packer(1024, 1024);
//   MRectInt place = packer.Insert(100, 50);   // x < 0: no room
//   packer.Remove(place);                       // the place can be taken again
#pragma once

#include "assets/MRectInt.h"

#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

class IBinaryPacker {
 public:
  virtual ~IBinaryPacker() = default;
  virtual MRectInt Insert(int width, int height) = 0;
  virtual bool Remove(const MRectInt& rect) = 0;
};

class Rectangle {
 public:
  explicit Rectangle(MRectInt rect) : position(rect) {}
  virtual ~Rectangle() = default;
  Rectangle(const Rectangle&) = delete;
  Rectangle& operator=(const Rectangle&) = delete;

  virtual Rectangle* Insert(int width, int height) = 0;
  virtual bool Remove(const MRectInt& rect) = 0;
  bool Contains(const MRectInt& rect) const;

  MRectInt position;
  bool used = false;
};

class Row;

class Column : public Rectangle {
 public:
  using Rectangle::Rectangle;
  Rectangle* Insert(int width, int height) override;
  bool Remove(const MRectInt& rect) override;
  int heightAvailable() const;

  std::optional<std::vector<std::unique_ptr<Row>>> rows;
};

class Row : public Rectangle {
 public:
  using Rectangle::Rectangle;
  Rectangle* Insert(int width, int height) override;
  bool Remove(const MRectInt& rect) override;
  int widthAvailable() const;

  std::optional<std::vector<std::unique_ptr<Column>>> columns;
};

class GreedyPacker : public IBinaryPacker {
 public:
  GreedyPacker(int width, int height);
  MRectInt Insert(int width, int height) override;
  bool Remove(const MRectInt& rect) override;

  Column root;
};

}  // namespace Quorvel
