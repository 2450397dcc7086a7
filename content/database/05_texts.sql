-- Screen texts by key, one column per language code; "{0}" marks a format argument.

INSERT INTO LocalizedText ("key", es, en, zhs, fr, de, ja, pt, ru, it, cat, zhh) VALUES
  ('LEVEL_TITLE', 'Nivel {0}', 'Level {0}', '第{0}关', 'Niveau {0}', 'Level {0}', 'レベル{0}', 'Nível {0}', 'Уровень {0}', 'Livello {0}', 'Nivell {0}', '第{0}關'),
  ('TAP_TO_START', 'Toca para empezar', 'Tap to start', '点击开始', 'Touchez pour commencer', 'Tippen zum Starten', 'タップしてスタート', 'Toque para começar', 'Нажмите, чтобы начать', 'Tocca per iniziare', 'Toca per començar', '點擊開始'),
  ('DRAW_BODY', 'Dibuja tu monstruo', 'Draw your monster', '画出你的怪物', 'Dessine ton monstre', 'Zeichne dein Monster', 'モンスターを描こう', 'Desenhe seu monstro', 'Нарисуй своего монстра', 'Disegna il tuo mostro', 'Dibuixa el teu monstre', '畫出你的怪物'),
  ('DRAW_WEAPON', 'Dibuja un arma', 'Draw a weapon', '画一把武器', 'Dessine une arme', 'Zeichne eine Waffe', '武器を描こう', 'Desenhe uma arma', 'Нарисуй оружие', 'Disegna un''arma', 'Dibuixa una arma', '畫一把武器'),
  ('YOU_WIN', '¡Victoria!', 'You win!', '胜利！', 'Victoire !', 'Gewonnen!', '勝利！', 'Vitória!', 'Победа!', 'Vittoria!', 'Victòria!', '勝利！'),
  ('YOU_LOSE', 'Has perdido', 'You lose', '失败', 'Perdu', 'Verloren', '負け', 'Você perdeu', 'Поражение', 'Hai perso', 'Has perdut', '失敗'),
  ('NO_THANKS', 'No, gracias', 'No, thanks', '不用了', 'Non merci', 'Nein, danke', 'いいえ', 'Não, obrigado', 'Нет, спасибо', 'No, grazie', 'No, gràcies', '不用了'),
  ('COINS_REWARD', '+{0} monedas', '+{0} coins', '+{0} 金币', '+{0} pièces', '+{0} Münzen', '+{0} コイン', '+{0} moedas', '+{0} монет', '+{0} monete', '+{0} monedes', '+{0} 金幣');
