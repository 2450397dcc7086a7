/*
 * Turns a key into finished text and writes it to a Text element: look up, fill in arguments,
 * upper-case, write. Refresh and Show share Resolve and Write but differ when no text is found:
 * Refresh leaves the element alone, while Show writes its fallback. Show also stores the key and
 * arguments on the component, so a later Refresh works from the same values.
 */
#include "game/studio/AutoLocalizedText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/studio/DbManager.h"

namespace ZelvoGames {

ENGINE_DEFINE_COMPONENT(AutoLocalizedText) {
  f.Field("localizedKey", &AutoLocalizedText::localizedKey)
      .Field("isUppercase", &AutoLocalizedText::isUppercase)
      .Field("args", &AutoLocalizedText::args)
      .Field("shrinkToFit", &AutoLocalizedText::shrinkToFit)
      .Method("SetLocalizedKey", &AutoLocalizedText::SetLocalizedKey)
      .Method("Refresh", &AutoLocalizedText::Refresh);
}

namespace {

// The lead byte holds the high bits and each following byte six more: U+0416 becomes D0 96.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Works by fixed offsets, so letters whose capital lies elsewhere, such as U+00FF, come back
// unchanged. 0xF7 is the division sign, not a letter. Example: U+0451 minus 0x50 is U+0401.
char32_t UpperOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1: à..þ
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;             // Cyrillic а..я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;             // Cyrillic ѐ..џ
  return c;
}

}  // namespace

std::string AutoLocalizedText::ToUpper(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // Two-byte sequences hold every letter changed here; anything else is copied as it is.
    if (b >= 0xC0 && b < 0xE0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      // Five bits come from the lead byte and six from the next: D0 B6 gives 0x436, which UpperOf
      // turns into 0x416.
      const char32_t c = (char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      AppendUtf8(out, UpperOf(c));
      i += 2;
    } else if (b < 0x80) {
      out += static_cast<char>(UpperOf(b));
      ++i;
    } else {
      // Longer sequences pass through here one byte at a time, so they come out intact.
      out += text[i];
      ++i;
    }
  }
  return out;
}

std::string AutoLocalizedText::FormatText(const std::string& text, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      std::size_t end = i + 1;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      // The length limit allows at most three digits, which keeps the number well within what
      // stoul can hold.
      if (end > i + 1 && end < text.size() && text[end] == '}' && end - i <= 4) {
        const std::size_t n = std::stoul(text.substr(i + 1, end - i - 1));
        if (n < arguments.size()) {
          out += arguments[n];
          // Leaves i on the closing brace for the loop to step past. The inserted argument is not
          // scanned again, so a "{1}" inside it stays as text.
          i = end;
          continue;
        }
      }
    }
    // Also reached for an index without an argument: with two arguments, "{2}" is copied character
    // by character.
    out += text[i];
  }
  return out;
}

engine::Text* AutoLocalizedText::textComponent() {
  if (!text_ && gameObject()) text_ = gameObject()->GetComponent<engine::Text>();
  return text_.get();
}

void AutoLocalizedText::SetLocalizedKey(const std::string& key) {
  localizedKey = key;
  Refresh();
}

void AutoLocalizedText::Format(const std::vector<std::string>& arguments) {
  args = arguments;
  Refresh();
}

std::string AutoLocalizedText::Resolve(const std::string& text) const {
  if (text.empty()) return {};
  // Arguments go in before the casing, so they are upper-cased along with the text.
  std::string out = args.empty() ? text : FormatText(text, args);
  return isUppercase ? ToUpper(out) : out;
}

void AutoLocalizedText::Refresh() {
  if (localizedKey.empty()) return;
  DbManager* db = DbManager::get();
  if (!db) {
    engine::Debug::LogWarning("AutoLocalizedText " + localizedKey + ": there is no game database");
    return;
  }
  const std::string text = Resolve(db->Localize(localizedKey));
  if (text.empty()) return;
  if (engine::Text* element = textComponent()) Write(*element, text);
}

void AutoLocalizedText::Write(engine::Text& element, std::string text) {
  constexpr float kSmallest = 0.55f;  // of the element's own size: smaller stops being readable on a phone
  // Runs once per element, since it turns best fit on itself. An element that already best-fits
  // keeps its own limits.
  if (shrinkToFit && !element.resizeTextForBestFit) {
    element.resizeTextForBestFit = true;
    element.resizeTextMaxSize = element.fontSize;
    // Size 30 gives 16.5, floored to 16; size 12 gives 6, raised to the floor of 8.
    element.resizeTextMinSize = std::max(8.f, std::floor(element.fontSize * kSmallest));
  }
  element.text = std::move(text);
}

void AutoLocalizedText::Show(engine::Text* element, const std::string& key, std::vector<std::string> arguments,
                             const std::string& fallback) {
  if (!element) return;
  engine::GameObject* go = element->gameObject();
  AutoLocalizedText* label = go->GetComponent<AutoLocalizedText>();
  if (!label) label = go->AddComponent<AutoLocalizedText>();
  label->localizedKey = key;
  label->args = std::move(arguments);
  // An empty key skips the database, so the label goes straight to the fallback.
  DbManager* db = key.empty() ? nullptr : DbManager::get();
  std::string text = db ? label->Resolve(db->Localize(key)) : std::string();
  // The fallback goes through Resolve too, so it gets the same arguments and casing. If it is
  // empty as well, the element is cleared.
  if (text.empty()) text = label->Resolve(fallback);
  label->Write(*element, std::move(text));
}

}  // namespace ZelvoGames
