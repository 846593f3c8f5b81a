#pragma once

#include <string>
#include <vector>

namespace peer {

// What a payload field holds on the wire.
enum class FieldKind {
  Long,       // 4 bytes, signed little-endian
  Text,       // `width` bytes of GB2312, zero-filled
  CardList,   // 84 bytes: count, card[20]
  CardGroup,  // 24 bytes: type, huXi, card[4]
  GroupList,  // 176 bytes: num, totalPoint, CardGroup[7]
  Record,     // a nested layout
  Rest,       // the rest of the payload, unchanged (webcam frames)
};

struct Layout;

struct Field {
  std::string name;
  FieldKind kind = FieldKind::Long;
  int width = 0;  // Text only
  int count = 0;  // 0: one value; n > 0: an array of n values
  const Layout* record = nullptr;
  bool optional = false;  // trailing: written only when given, read only when the bytes are there
};

struct Layout {
  std::string name;
  std::vector<Field> fields;

  // Bytes of every field that is not optional.
  int size() const;
  const Field* field(const std::string& fieldName) const;
};

enum class Direction { ToClient, ToServer };

int fieldSize(const Field& field);  // one element: arrays multiply by count; Rest counts 0

// The layout of a main/sub command in one direction; nullptr when the peer knows none.
const Layout* findLayout(int main, int sub, Direction direction);

// Every known (main, sub, direction, layout), for listings and tests.
struct LayoutEntry {
  int main;
  int sub;
  Direction direction;
  const Layout* layout;
};
const std::vector<LayoutEntry>& allLayouts();

}  // namespace peer
