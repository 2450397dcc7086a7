-- Tables of the game database. Each table bears the name of its record type and one column per
-- record property; `id` is the primary key SQLite assigns on insert. Booleans are INTEGER 0/1,
-- date-times are TEXT "YYYY-MM-DD HH:MM:SS" (UTC).

CREATE TABLE GameSettings (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  idName TEXT,
  value REAL
);

CREATE TABLE RSettings (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT,
  value TEXT
);

CREATE TABLE EaseConfig (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT,
  modSpeedIncrement REAL,
  minFillingTime REAL
);

CREATE TABLE UserSettings (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  playFabDataVersion INTEGER,
  language TEXT,
  musicVolume REAL,
  totalPlayedTime REAL,
  fxVolume REAL,
  musicMuted INTEGER,
  sessionNumber INTEGER,
  partidaNumber INTEGER,
  fxMuted INTEGER,
  qualityLevel INTEGER,
  allowVibration INTEGER,
  lastLogin TEXT,
  lastLoginQuest TEXT,
  lastGift TEXT,
  uniqueSessions INTEGER
);

CREATE TABLE Currency (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  code TEXT,
  amount INTEGER
);

CREATE TABLE CurrentState (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  currentLevel INTEGER
);

CREATE TABLE Prize (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  prizeContent TEXT,
  prizeContentAfterLoop TEXT
);

CREATE TABLE ProgressionUnlock (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  itemName TEXT
);

CREATE TABLE LocalizedText (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  "key" TEXT,
  es TEXT,
  en TEXT,
  zhs TEXT,
  fr TEXT,
  de TEXT,
  ja TEXT,
  pt TEXT,
  ru TEXT,
  it TEXT,
  cat TEXT,
  zhh TEXT
);

CREATE TABLE Level (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT
);

CREATE TABLE DB_Collectable (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  type TEXT,
  tankTittle TEXT,
  waterMaterial TEXT,
  decorationStones TEXT,
  decorationPlants TEXT,
  decorationObject TEXT,
  containingFishes TEXT,
  boughtDecoration TEXT,
  isUnlocked INTEGER
);
