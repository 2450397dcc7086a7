// Every preference-store key the game uses, in one place: fixed keys and the prefixes of composed keys.
// Keys are exact, case-sensitive texts; a composed key is its prefix followed at once by the variable part
// ("IsItemLocked" + "Color_Black" is IsItemLockedColor_Black). Integers are 0/1 flags unless noted.
#pragma once
#include <string>
#include <string_view>

namespace PrefKeys {

// Composed keys: prefix + item name (or version text), no separator.
std::string IsItemLocked(std::string_view item);        // int, default 1: 1 locked, 0 unlocked
std::string SeenVideos(std::string_view item);          // int, default 0: rewarded videos watched towards it
std::string PassedItem(std::string_view item);          // text, default "Nope": "Yes" when declined in an offer
std::string RecentlyUnlocked(std::string_view item);    // int, default 1: the new-item badge not yet shown
std::string BlockNotification(std::string_view item);   // int, default 0: unlocked in the shop, so no badge
std::string LevelIndexPatched(std::string_view version);  // text, default "No": indices recomputed for it

inline constexpr char IsItemLockedPrefix[] = "IsItemLocked";
inline constexpr char SeenVideosPrefix[] = "SeenVideos_";
inline constexpr char PassedItemPrefix[] = "PassedItem_";
inline constexpr char RecentlyUnlockedPrefix[] = "RecentlyUnlocked";
inline constexpr char BlockNotificationPrefix[] = "BlockNotification";
inline constexpr char LevelIndexPatchedPrefix[] = "LevelIndexPatchedV";

// Coins and currency.
inline constexpr char Coins[] = "Coins";                                // int, 0: coin balance
inline constexpr char InitialCurrencyAdded[] = "InitialCurrencyAdded";  // int, 0: first-run coins granted

// Chests and keys.
inline constexpr char CurrentKeys[] = "CurrentKeys";                          // int, 0 (chest screen: 3)
inline constexpr char CurrentKeyCatchedLevel[] = "CurrentKeyCatchedLevel";    // int, the current level number
inline constexpr char CurrentKeyAlreadyCatched[] = "CurrentKeyAlreadyCatched";  // int, 0
inline constexpr char KeysAlreadyShown[] = "KeysAlreadyShown";                // int, 0: key panel in use
inline constexpr char ChestIndex[] = "ChestIndex";                            // int, 0: next Prize row

// Keep-or-lose gauge.
inline constexpr char GetItOrLooseItCurrentCompletion[] = "GetItOrLooseIt_CurrentCompletion";  // int, 0: percent
inline constexpr char GetItOrLooseItCurrentItem[] = "GetItOrLooseIt_CurrentItem";  // int, 0: ProgressionUnlock row

// Level progression.
inline constexpr char CurrentLevel[] = "Current Level";          // int, 0: template slot (note the space)
inline constexpr char CurrentFakeLevel[] = "Current Fake Level";  // int, 1: the level number shown
inline constexpr char RealLevel[] = "Real Level";                // int, 0: template slots passed
inline constexpr char BonusLevelPlayed[] = "BonusLevelPlayed";    // int, 0: shown number of the last bonus level

// Drawing.
inline constexpr char LastLevel[] = "LastLevel";            // int, -1: template index of the last start reported
inline constexpr char IsFirstSession[] = "IsFirstSession";  // text, "YES" until the first rig press ("NO")
inline constexpr char SavedMonster[] = "SavedMonster";      // text, empty: the saved monster as JSON

// Resources (each resource display's own count key is scene data).
inline constexpr char InitialResourcesAdded[] = "InitialResourcesAdded";  // int, 0

// Rating prompt.
inline constexpr char IsAppRated[] = "isAppRated";          // int, 0
inline constexpr char RemindRating[] = "remindRating";      // int, the rating component's remindRating
inline constexpr char RatingAppeared[] = "ratingAppeared";  // int, 0
inline constexpr char TimesRatingTry[] = "timesRatingTry";  // int, 0
inline constexpr char LastLevelRated[] = "lastLevelRated";  // int, 0

// Player settings (the settings screen). Vibration and the language stay in the database's UserSettings row.
inline constexpr char SoundOn[] = "SoundOn";        // int, 1: sound effects on
inline constexpr char MusicOn[] = "MusicOn";        // int, 1: music on
inline constexpr char LeftHanded[] = "LeftHanded";  // int, 0: the HUD and drawing controls mirrored
inline constexpr char LargeText[] = "LargeText";    // int, 0: every text drawn larger

}  // namespace PrefKeys
