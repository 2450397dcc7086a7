// Things a level places for the monster to pick up or break are told apart by shape, not colour alone: with
// every colour ignored, no two of them look alike. A new power-up made by recolouring another fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kPrefabs = INKBRAWL_SOURCE_DIR "/content/prefabs";

// What a template looks like without its colours: each drawn part's mesh or sprite with its scale, sorted.
std::string Silhouette(const json& node) {
  std::multiset<std::string> parts;
  auto walk = [&](auto&& self, const json& n) -> void {
    std::string scale;
    if (auto t = n.find("transform"); t != n.end())
      if (auto s = t->find("scale"); s != t->end()) scale = s->dump();
    for (const json& c : n.value("components", json::array())) {
      const std::string type = c.value("type", "");
      if (type == "MeshFilter") parts.insert("mesh " + c.value("mesh", "") + " " + scale);
      if (type == "Image") parts.insert("sprite " + c.value("sprite", "Rect"));
    }
    for (const json& child : n.value("children", json::array())) self(self, child);
  };
  walk(walk, node);
  std::string out;
  for (const std::string& p : parts) out += p + "; ";
  return out;
}

TEST(PickupCues, NoTwoPickupsOrBreakablesDifferByColourAlone) {
  std::map<std::string, std::string> bySilhouette;  // silhouette -> the first template with it
  int seen = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kPrefabs)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const json root = json::parse(in, nullptr, /*allow_exceptions=*/false);
    ASSERT_FALSE(root.is_discarded()) << entry.path();
    const std::string layer = root.value("layer", "");
    if (layer != "Pickup" && layer != "Destroyable") continue;
    const std::string name = fs::relative(entry.path(), kPrefabs).string();
    ++seen;
    const std::string look = Silhouette(root);
    EXPECT_FALSE(look.empty()) << name << " draws nothing of its own";
    auto [it, fresh] = bySilhouette.emplace(look, name);
    EXPECT_TRUE(fresh) << name << " looks like " << it->second << " but for its colours: " << look;
  }
  EXPECT_GE(seen, 2) << "no pick-up templates found under " << kPrefabs;
}

}  // namespace
