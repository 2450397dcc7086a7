-- Texts of sharing and of the rating prompt, by key, one column per language code; "{0}" marks a format argument.

INSERT INTO LocalizedText ("key", es, en, zhs, fr, de, ja, pt, ru, it, cat, zhh) VALUES
  ('SHARE', 'Compartir', 'Share', '分享', 'Partager', 'Teilen', 'シェア', 'Partilhar', 'Поделиться', 'Condividi', 'Comparteix', '分享'),
  ('SHARE_SAVED', 'Repetición guardada en {0}', 'Replay saved to {0}', '回放已保存到 {0}', 'Replay enregistré dans {0}', 'Wiederholung gespeichert unter {0}', 'リプレイを保存しました：{0}', 'Replay guardado em {0}', 'Повтор сохранён: {0}', 'Replay salvato in {0}', 'Repetició desada a {0}', '重播已儲存到 {0}'),
  ('SHARE_FAILED', 'No se pudo grabar la repetición', 'The replay could not be recorded', '无法录制回放', 'Le replay n''a pas pu être enregistré', 'Die Wiederholung konnte nicht aufgenommen werden', 'リプレイを録画できませんでした', 'Não foi possível gravar o replay', 'Не удалось записать повтор', 'Impossibile registrare il replay', 'No s''ha pogut gravar la repetició', '無法錄製重播'),
  ('RATE_TITLE', '¿Te gusta el juego?', 'Enjoying the game?', '喜欢这个游戏吗？', 'Le jeu vous plaît ?', 'Gefällt dir das Spiel?', 'ゲームは楽しい？', 'Está gostando do jogo?', 'Нравится игра?', 'Ti piace il gioco?', 'T''agrada el joc?', '喜歡這個遊戲嗎？'),
  ('RATE_SUBTITLE', 'Tócanos las estrellas', 'Give us a few stars', '给我们打几颗星吧', 'Donnez-nous quelques étoiles', 'Gib uns ein paar Sterne', '星で評価してね', 'Dê-nos algumas estrelas', 'Поставьте нам звёзды', 'Dacci qualche stella', 'Dona''ns unes quantes estrelles', '給我們打幾顆星吧'),
  ('RATE_BUTTON', 'Valorar', 'Rate', '评分', 'Noter', 'Bewerten', '評価する', 'Avaliar', 'Оценить', 'Vota', 'Valora', '評分'),
  ('RATE_LATER', 'Más tarde', 'Later', '以后再说', 'Plus tard', 'Später', 'あとで', 'Mais tarde', 'Позже', 'Più tardi', 'Més tard', '以後再說'),
  ('RATE_THANKS', '¡Gracias!', 'Thank you!', '谢谢！', 'Merci !', 'Danke!', 'ありがとう！', 'Obrigado!', 'Спасибо!', 'Grazie!', 'Gràcies!', '謝謝！');
