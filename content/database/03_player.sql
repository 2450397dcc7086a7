-- The player's records: one row each of settings, game state and the first currency. The language is
-- empty until the first start sets the system's.

INSERT INTO UserSettings (playFabDataVersion, language, musicVolume, totalPlayedTime, fxVolume, musicMuted,
                          sessionNumber, partidaNumber, fxMuted, qualityLevel, allowVibration,
                          lastLogin, lastLoginQuest, lastGift, uniqueSessions)
VALUES (0, '', 1.0, 0, 1.0, 0, 0, 0, 0, 2, 1,
        '1970-01-01 00:00:00', '1970-01-01 00:00:00', '1970-01-01 00:00:00', 0);

INSERT INTO CurrentState (currentLevel) VALUES (1);

INSERT INTO Currency (code, amount) VALUES
  ('COINS', 0),
  ('GEMS', 0);

INSERT INTO Level (name) VALUES
  ('Meadow'), ('Crossroads'), ('Old Bridge'), ('Quarry'), ('Lava Steps'),
  ('Fortress'), ('Frozen Lake'), ('Canyon'), ('Harbour'), ('The Keep');

INSERT INTO DB_Collectable (type, tankTittle, waterMaterial, decorationStones, decorationPlants, decorationObject,
                            containingFishes, boughtDecoration, isUnlocked)
VALUES ('Tank', 'Starter Tank', 'Water_Clear', 'Stone_Round', 'Plant_Fern', 'Chest_Small', '', '', 1);
