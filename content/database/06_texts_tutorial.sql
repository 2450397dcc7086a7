-- Texts of the developer panel and the colour gift, by key, one column per language code.

INSERT INTO LocalizedText ("key", es, en, zhs, fr, de, ja, pt, ru, it, cat, zhh) VALUES
  ('DEV_TITLE', 'Desarrollador', 'Developer', '开发者', 'Développeur', 'Entwickler', '開発者', 'Desenvolvedor', 'Разработчик', 'Sviluppatore', 'Desenvolupador', '開發者'),
  ('DEV_PREV_LEVEL', 'Anterior', 'Prev', '上一关', 'Préc.', 'Zurück', '前へ', 'Anterior', 'Назад', 'Prec.', 'Anterior', '上一關'),
  ('DEV_RESTART', 'Reiniciar', 'Restart', '重来', 'Rejouer', 'Neustart', 'リスタート', 'Reiniciar', 'Заново', 'Riavvia', 'Reinicia', '重來'),
  ('DEV_NEXT_LEVEL', 'Siguiente', 'Next', '下一关', 'Suiv.', 'Weiter', '次へ', 'Próximo', 'Далее', 'Succ.', 'Següent', '下一關'),
  ('DEV_AUTO_RIG', 'Montaje automático', 'Automatic rigging', '自动绑定', 'Montage automatique', 'Automatisches Riggen', '自動リギング', 'Montagem automática', 'Автосборка', 'Rigging automatico', 'Muntatge automàtic', '自動綁定'),
  ('DEV_KEEP_RIG_COLOR', 'Mantener color del montaje', 'Keep rig colour', '保留绑定颜色', 'Garder la couleur du montage', 'Rig-Farbe behalten', 'リグの色を残す', 'Manter cor da montagem', 'Оставить цвет сборки', 'Mantieni colore del rig', 'Mantén el color del muntatge', '保留綁定顏色'),
  ('DEV_HOLD_TIME', 'Espera del joystick', 'Joystick hold time', '摇杆按住时间', 'Maintien du joystick', 'Joystick-Haltezeit', 'スティック長押し時間', 'Espera do joystick', 'Удержание джойстика', 'Attesa del joystick', 'Espera del joystick', '搖桿按住時間'),
  ('DEV_UNLOCK_ALL', 'Desbloquear todo', 'Unlock all', '全部解锁', 'Tout débloquer', 'Alles freischalten', 'すべて解放', 'Desbloquear tudo', 'Открыть всё', 'Sblocca tutto', 'Desbloqueja-ho tot', '全部解鎖'),
  ('TUTO_GIFT_COLOR', '¡Color gratis!', 'A free colour!', '免费颜色！', 'Couleur offerte !', 'Gratis-Farbe!', '新しい色をプレゼント！', 'Cor grátis!', 'Цвет в подарок!', 'Colore in regalo!', 'Color de regal!', '免費顏色！');
