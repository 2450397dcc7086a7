-- Names of levels 11 to 40, in play order (levels 1 to 10 in 03_player.sql).
INSERT INTO Level (name) VALUES
  ('Boxing Ring'), ('Shove Hill'), ('Jumping Jacks'), ('Mole Field'), ('Coin Garden'),
  ('Sharpshooters'), ('Swarm'), ('Powder Keg'), ('Weed Patch'), ('The Horde'),
  ('Splitters'), ('The Wall'), ('The Bridge'), ('The Tower'), ('Treasure Plaza'),
  ('Pillar Hall'), ('Blade Corridor'), ('River Crossing'), ('Lava Cross'), ('Giants'' Gate'),
  ('Wall Raid'), ('The Ring'), ('Volcano Field'), ('Tower Siege'), ('Far Bank'),
  ('Lava Lanes'), ('The Maze'), ('Blades and Fire'), ('Bridge Under Fire'), ('Last Stand');
