// A shop item button as other rooms read it: its item name, whether it is still locked (a locked item is not
// selected for drawing), and for a ready-made weapon the template it stands for.
#pragma once
#include <string>

namespace engine {
class GameObject;
}

class IShopItem {
 public:
  virtual ~IShopItem() = default;
  virtual bool IsItemLocked() const = 0;
  virtual std::string ItemName() const = 0;
  virtual engine::GameObject* ItemTemplate() const = 0;  // the ready-made weapon; null for a colour
};
