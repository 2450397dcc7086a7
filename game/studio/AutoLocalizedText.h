// Fills the text element beside it with its key's text in the player's language, formatted and upper-cased on demand.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace ZelvoGames {

// API
//   localizedKey, isUppercase, args         configuration (content)
//   shrinkToFit (true)                      the element best-fits its box from its own size down
//   SetLocalizedKey(key)                    stores the key and refreshes
//   Format(args)                            stores the arguments and refreshes
//   Refresh()                               key -> DbManager::Localize -> "{0}", "{1}"... replaced -> upper case
//   textComponent()                         the Text on this object, found on first use
//   Show(element, key, args, fallback)      code-set labels: key and arguments through the component beside
//                                           the element (added when missing), so a language change re-applies
// Nothing changes when the key is empty, has no row (the lookup logs the error) or has no text in the
// player's language.
class AutoLocalizedText : public engine::Behaviour {
  ENGINE_COMPONENT(AutoLocalizedText, engine::Behaviour)
 public:
  std::string localizedKey;
  bool isUppercase = false;
  std::vector<std::string> args;
  // Translations run longer than English: the element shrinks its text (down to about half its size) rather
  // than overflow its box. Off keeps the element's own sizing.
  bool shrinkToFit = true;

  void Start() override { Refresh(); }

  void SetLocalizedKey(const std::string& key);
  void Format(const std::vector<std::string>& arguments);
  void Refresh();
  engine::Text* textComponent();

  // `element` shows `key`'s text formatted with `arguments`. Without a game database (or a text for the key)
  // it shows `fallback` formatted the same way, so a label never stays stale.
  static void Show(engine::Text* element, const std::string& key, std::vector<std::string> arguments,
                   const std::string& fallback);

  // "{n}" replaced by arguments[n]; a placeholder without an argument stays as written.
  static std::string FormatText(const std::string& text, const std::vector<std::string>& arguments);
  // Upper case of UTF-8 text: ASCII, Latin-1 letters and Cyrillic.
  static std::string ToUpper(const std::string& text);

 private:
  // The finished text of the key: looked up, formatted and cased; empty when nothing is to be shown.
  std::string Resolve(const std::string& text) const;
  void Write(engine::Text& element, std::string text);
  engine::Ref<engine::Text> text_;
};

}  // namespace ZelvoGames
