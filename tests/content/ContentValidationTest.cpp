// The shipped content loads cleanly; a broken file is reported with its name and JSON path.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentValidator.h"
#include "engine/core/Runtime.h"
#include "tests/support/TempDir.h"

using namespace engine;

// ValidateAll takes no path: the content folder reaches it through the Runtime, which must be
// built first. The temporary folder is declared before the Runtime, so it is destroyed after it.
TEST(ContentValidation, ShippedContentIsClean) {
  TempDir data;
  RuntimeOptions o;
  o.dataDir = data.path;
  o.contentDir = std::string(INKBRAWL_SOURCE_DIR) + "/content";
  Runtime rt(o);
  auto r = ContentValidator::ValidateAll();
  EXPECT_TRUE(r.ok) << r.error;
  // Guards against a pass that found next to nothing to check.
  EXPECT_GT(r.filesChecked, 10);
}

// Prefab A is well formed; B fails on its child's component type, and the error must join the file
// name to the JSON pointer of that value.
TEST(ContentValidation, StopsAtTheFirstBrokenFileNamingIt) {
  TempDir content;
  std::filesystem::create_directories(content / "prefabs");
  std::filesystem::create_directories(content / "settings");
  WriteFile(content / "prefabs/A.json", R"({"name": "A"})");
  WriteFile(content / "prefabs/B.json", R"({"name": "B", "children": [{"components": [{"type": "Transform"}]}]})");
  WriteFile(content / "settings/odd.json", R"({"anything": [1, 2]})");
  RuntimeOptions o;
  o.contentDir = content.path;
  o.dataDir = content / "data";
  Runtime rt(o);
  auto r = ContentValidator::ValidateAll();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("prefabs/B.json: /children/0/components/0/type"), std::string::npos) << r.error;
}
