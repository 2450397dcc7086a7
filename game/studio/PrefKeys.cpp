/*
 * Builds the composed preference keys by joining a fixed prefix and the caller's text, adding no
 * separator and not checking the text.
 */
#include "game/studio/PrefKeys.h"

namespace PrefKeys {

namespace {
std::string Compose(std::string_view prefix, std::string_view rest) {
  std::string key;
  // With the full length reserved, the two appends need not grow the buffer.
  key.reserve(prefix.size() + rest.size());
  key.append(prefix).append(rest);
  return key;
}
}  // namespace

std::string IsItemLocked(std::string_view item) { return Compose(IsItemLockedPrefix, item); }
// The underscore belongs to the prefix: "Color_Black" gives SeenVideos_Color_Black.
std::string SeenVideos(std::string_view item) { return Compose(SeenVideosPrefix, item); }
std::string PassedItem(std::string_view item) { return Compose(PassedItemPrefix, item); }
std::string RecentlyUnlocked(std::string_view item) { return Compose(RecentlyUnlockedPrefix, item); }
std::string BlockNotification(std::string_view item) { return Compose(BlockNotificationPrefix, item); }
std::string LevelIndexPatched(std::string_view version) { return Compose(LevelIndexPatchedPrefix, version); }

}  // namespace PrefKeys
