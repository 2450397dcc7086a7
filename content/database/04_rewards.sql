-- Reward sequences, in row order. Prize lists: nine or more comma-separated entries, each a coin amount,
-- a weapon item name (starting "Weapon") or a colour item name (starting "Color"); the second list
-- is used once every weapon and colour of the first is unlocked.

INSERT INTO Prize (prizeContent, prizeContentAfterLoop) VALUES
  ('10, 50, Color_Red, 20, 30, 10, 40, 20, 100', '10, 50, 20, 30, 10, 40, 20, 60, 100'),
  ('20, Weapon_Hammer, 10, 30, 50, 20, 10, 40, 80', '20, 10, 30, 50, 20, 10, 40, 60, 80'),
  ('10, 20, 30, Color_Blue, 40, 10, 20, 50, 100', '10, 20, 30, 40, 10, 20, 50, 60, 100'),
  ('30, 10, Weapon_Axe, 20, 60, 10, 30, 20, 150', '30, 10, 20, 60, 10, 30, 20, 40, 150');

-- The keep-or-lose items, offered one after the other.
INSERT INTO ProgressionUnlock (itemName) VALUES
  ('Weapon_Sword'),
  ('Color_Green'),
  ('Weapon_Spear'),
  ('Color_Yellow'),
  ('Weapon_Bow'),
  ('Color_Purple');
