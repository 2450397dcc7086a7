-- Texts of the settings screen, one column per language code.

INSERT INTO LocalizedText ("key", es, en, zhs, fr, de, ja, pt, ru, it, cat, zhh) VALUES
  ('SETTINGS_TITLE', 'Ajustes', 'Settings', '设置', 'Réglages', 'Einstellungen', '設定', 'Configurações', 'Настройки', 'Impostazioni', 'Configuració', '設定'),
  ('SETTINGS_SOUND', 'Sonido', 'Sound', '音效', 'Son', 'Ton', '効果音', 'Som', 'Звук', 'Suoni', 'So', '音效'),
  ('SETTINGS_MUSIC', 'Música', 'Music', '音乐', 'Musique', 'Musik', '音楽', 'Música', 'Музыка', 'Musica', 'Música', '音樂'),
  ('SETTINGS_VIBRATION', 'Vibración', 'Vibration', '振动', 'Vibration', 'Vibration', '振動', 'Vibração', 'Вибрация', 'Vibrazione', 'Vibració', '震動'),
  ('SETTINGS_LANGUAGE', 'Idioma', 'Language', '语言', 'Langue', 'Sprache', '言語', 'Idioma', 'Язык', 'Lingua', 'Idioma', '語言'),
  ('SETTINGS_LEFT_HANDED', 'Zurdo', 'Left-handed', '左手模式', 'Gaucher', 'Linkshänder', '左利き', 'Canhoto', 'Левша', 'Mancino', 'Esquerrà', '左手模式'),
  ('SETTINGS_LARGE_TEXT', 'Texto grande', 'Large text', '大字体', 'Grand texte', 'Große Schrift', '大きな文字', 'Texto grande', 'Крупный текст', 'Testo grande', 'Text gran', '大字體'),
  ('SETTINGS_ON', 'SÍ', 'ON', '开', 'OUI', 'AN', 'オン', 'SIM', 'ВКЛ', 'SÌ', 'SÍ', '開'),
  ('SETTINGS_OFF', 'NO', 'OFF', '关', 'NON', 'AUS', 'オフ', 'NÃO', 'ВЫКЛ', 'NO', 'NO', '關'),
  ('SETTINGS_DONE', 'Listo', 'Done', '完成', 'OK', 'Fertig', '完了', 'Pronto', 'Готово', 'Fatto', 'Fet', '完成');
