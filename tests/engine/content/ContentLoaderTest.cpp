// Content files into objects: every field kind, references, prefab instances, bindings and the errors they raise.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TempDir.h"

using namespace engine;

// The numbers leave a gap between 0 and 3, so 2 is a value without a name; one of the error cases
// below feeds it in.
enum class Mood { CALM = 0, ANGRY = 3 };
ENGINE_ENUM_NAMES(Mood, {"CALM", 0}, {"ANGRY", 3})

struct Wave {
  ENGINE_RECORD(Wave)
  float time = 0;
  // References inside a record inside a list. The loader has to resolve them there too, and
  // Instantiate has to point them at the copy's own objects.
  std::vector<Ref<GameObject>> spawns;
};
void Wave::DeclareFields(FieldList<Wave>& f) { f.Field("time", &Wave::time).Field("spawns", &Wave::spawns); }

// Holds a field of each kind the tests write in JSON, plus methods for event bindings to call. The
// defaults differ from the values that Hero.json sets and the first test checks, so a field the
// loader skipped would fail there instead of passing by luck.
class Probe : public Behaviour {
  ENGINE_COMPONENT(Probe, Behaviour)
 public:
  bool flag = false;
  int count = 1;
  float speed = 2.f;
  std::string label = "x";
  Mood mood = Mood::CALM;
  Vector3 offset;
  Quaternion turn = Quaternion::identity();
  Color tint = Color::white();
  AnimationCurve curve;
  std::vector<Wave> waves;
  Ref<Transform> target;
  Ref<Probe> other;
  Ref<GameObject> asset;
  // Carries an int. A binding read from JSON either passes that int on to its method or passes its
  // own fixed "arg".
  SceneEvent<int> onHit;

  // Stays -1 until Receive runs, so a binding that never fired cannot be mistaken for one that
  // delivered the event's value.
  int received = -1;
  std::string calledWith;
  void Receive(int v) { received = v; }
  void Named(std::string s) { calledWith = s; }
  // Bound only in an error case, where a number is offered for its bool parameter and must be
  // refused.
  void Toggle(bool b) { flag = b; }
};
// The strings given to Field are the JSON keys, and those given to Method are the names a binding
// may use. A key that is not declared here is refused as an unknown field, so a new member needs
// its line in this chain before content can set it. received and calledWith are left out: only the
// methods write them.
ENGINE_DEFINE_COMPONENT(Probe) {
  f.Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("label", &Probe::label)
      .Field("mood", &Probe::mood)
      .Field("offset", &Probe::offset)
      .Field("turn", &Probe::turn)
      .Field("tint", &Probe::tint)
      .Field("curve", &Probe::curve)
      .Field("waves", &Probe::waves)
      .Field("target", &Probe::target)
      .Field("other", &Probe::other)
      .Field("asset", &Probe::asset)
      .Field("onHit", &Probe::onHit)
      .Method("Receive", &Probe::Receive)
      .Method("Named", &Probe::Named)
      .Method("Toggle", &Probe::Toggle);
}

class ContentLoaderTest : public ::testing::Test {
 protected:
  // Declared before rt, so it is destroyed after it: the runtime is gone before its content folder
  // object is.
  TempDir dir;
  std::unique_ptr<Runtime> rt;
  // The folders are made first, then the runtime is pointed at them. The data folder lies in the
  // same temporary directory, beside the content.
  void SetUp() override {
    std::filesystem::create_directories(dir / "prefabs");
    std::filesystem::create_directories(dir / "scenes");
    RuntimeOptions o;
    o.headless = true;
    o.contentDir = dir.path;
    o.dataDir = dir / "data";
    rt = std::make_unique<Runtime>(o);
  }
  // rel includes the ".json" ending, while LoadTemplate and the "prefab" and "asset:" references
  // use the same path without it. A file has to be written before the call that loads it.
  void Write(const std::string& rel, const std::string& json) { WriteFile(dir / rel, json); }
};

TEST_F(ContentLoaderTest, ReadsEveryFieldKindAndResolvesReferences) {
  // Hero refers to this file through "asset:prefabs/Coin", so it has to be there before Hero is
  // loaded.
  Write("prefabs/Coin.json", R"({"name": "Coin"})");
  Write("prefabs/Hero.json", R"({
    "name": "Hero", "layer": "Default", "tag": "Player",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
    "components": [{"type": "Probe", "flag": true, "count": 7, "speed": 1.5, "label": "hi", "mood": "ANGRY",
      "offset": [0, 1, 0], "turn": [0, 180, 0], "tint": "#FF000080", "curve": [[0, 0], [1, 2]],
      "waves": [{"time": 3, "spawns": ["@Arm/Hand"]}],
      "target": "@Arm/Hand", "other": "@Arm", "asset": "asset:prefabs/Coin", "enabled": false}],
    "children": [{"name": "Arm", "components": [{"type": "Probe", "other": "@"}],
                  "children": [{"name": "Hand", "active": false}]}]
  })");
  GameObject* tmpl = Resources::LoadTemplate("prefabs/Hero");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_FALSE(tmpl->activeInHierarchy()) << "templates never wake";
  auto* p = tmpl->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->mood, Mood::ANGRY);
  // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.f, 1e-3);
  EXPECT_NEAR(p->curve.Evaluate(1.f), 2.f, 1e-4);
  // Half a turn about y sends forward (0, 0, 1) to (0, 0, -1), which shows that the three numbers
  // are read as angles in degrees.
  EXPECT_NEAR((p->turn * Vector3(0, 0, 1)).z, -1.f, 1e-4);
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(tmpl->tag(), "Player");
  // The single number 2 in "scale" applies to all axes, so y is 2 as well.
  EXPECT_NEAR(tmpl->transform()->localScale().y, 2.f, 1e-6);
  GameObject* hand = tmpl->transform()->Find("Arm/Hand")->gameObject();
  EXPECT_EQ(p->target.get(), hand->transform());
  ASSERT_EQ(p->waves.size(), 1u);
  EXPECT_EQ(p->waves[0].spawns[0].get(), hand);
  // Comparing pointers works because loading the same path again gives the same template object.
  // An asset reference leads to that shared template, not to a copy of it.
  EXPECT_EQ(p->asset.get(), Resources::LoadTemplate("prefabs/Coin"));
  // p->other is the Probe on Arm, and its own reference is "@", so the chain leads back to the
  // Probe on the root.
  EXPECT_EQ(p->other->other.get(), p) << "\"@\" is the file's root";

  // A copy points at its own parts, and at the same asset.
  GameObject* copy = Instantiate(tmpl);
  auto* cp = copy->GetComponent<Probe>();
  EXPECT_TRUE(copy->activeInHierarchy());
  // The target must be the copy's Hand, not the template's. Otherwise a change made through the
  // copy would reach the template and every later copy.
  EXPECT_EQ(cp->target.get(), copy->transform()->Find("Arm/Hand"));
  EXPECT_EQ(cp->waves[0].spawns[0].get(), copy->transform()->Find("Arm/Hand")->gameObject());
  EXPECT_EQ(cp->other->other.get(), cp);
  EXPECT_EQ(cp->asset.get(), p->asset.get());
  EXPECT_EQ(cp->count, 7);
}

TEST_F(ContentLoaderTest, PrefabInstancesTakeOverrides) {
  Write("prefabs/Enemy.json", R"({"name": "Enemy", "components": [{"type": "Probe", "count": 1, "speed": 4}],
    "children": [{"name": "Body", "components": [{"type": "Probe", "label": "body"}]}]})");
  // Big overrides its own Probe by type and reaches into a child through "set", where the key is
  // the path of that child. The second entry overrides nothing and serves as the control.
  Write("prefabs/Squad.json", R"({"name": "Squad", "children": [
    {"prefab": "prefabs/Enemy", "name": "Big", "transform": {"position": [5, 0, 0]},
     "components": [{"type": "Probe", "count": 9}], "set": {"Body": {"components": [{"type": "Probe", "label": "big"}]}}},
    {"prefab": "prefabs/Enemy"}]})");
  GameObject* squad = Resources::LoadTemplate("prefabs/Squad");
  ASSERT_NE(squad, nullptr);
  ASSERT_EQ(squad->children().size(), 2u);
  GameObject* big = squad->children()[0].get();
  EXPECT_EQ(big->name(), "Big");
  EXPECT_EQ(big->GetComponents<Probe>().size(), 1u) << "an override changes the copy's component, adds none";
  EXPECT_EQ(big->GetComponent<Probe>()->count, 9);
  // The override names only count, so speed keeps the 4 from Enemy.json and does not fall back to
  // Probe's default of 2.
  EXPECT_FLOAT_EQ(big->GetComponent<Probe>()->speed, 4.f);
  EXPECT_EQ(big->transform()->Find("Body")->GetComponent<Probe>()->label, "big");
  EXPECT_EQ(squad->children()[1]->name(), "Enemy");
  // Still 1 from Enemy.json: the 9 given to Big must not leak into the prefab that both entries
  // share.
  EXPECT_EQ(squad->children()[1]->GetComponent<Probe>()->count, 1);
}

TEST_F(ContentLoaderTest, BindingsCallRegisteredMethods) {
  Write("prefabs/Wired.json", R"({"name": "Wired", "components": [{"type": "Probe", "onHit": [
      {"target": "@Receiver", "method": "Receive"},
      {"target": "@Receiver", "component": "Probe", "method": "Named", "arg": "fixed"}]}],
    "children": [{"name": "Receiver", "components": [{"type": "Probe"}]}]})");
  // The event is fired on a copy and the receiver is looked up under that copy, so the targets of
  // bindings have to be moved to the copy along with the other references.
  GameObject* go = Instantiate(Resources::LoadTemplate("prefabs/Wired"));
  ASSERT_NE(go, nullptr);
  // Both bindings run on this one call. Receive has no "arg" and gets 42; Named has one, so it
  // gets "fixed" and the 42 is dropped.
  go->GetComponent<Probe>()->onHit.Invoke(42);
  auto* receiver = go->transform()->Find("Receiver")->GetComponent<Probe>();
  EXPECT_EQ(receiver->received, 42) << "a one-argument method without a fixed argument gets the event's";
  EXPECT_EQ(receiver->calledWith, "fixed");
}

TEST_F(ContentLoaderTest, ScenesLoadFromTheSceneList) {
  // The two roots point at each other, and A names B before B has been read, so references can be
  // resolved only once all the roots exist.
  Write("scenes/Arena.json", R"({"index": 0, "name": "Arena", "roots": [
    {"name": "A", "components": [{"type": "Probe", "other": "@B"}]},
    {"name": "B", "components": [{"type": "Probe", "target": "@@/A"}]}]})");
  // Has to come after the file is written and before the load: it puts the scene files into the
  // list, and the "index" in the file is the number that LoadSceneImmediate takes.
  Resources::RegisterContentScenes();
  ASSERT_TRUE(rt->scenes().LoadSceneImmediate(0));
  GameObject* a = GameObject::Find("A");
  GameObject* b = GameObject::Find("B");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->GetComponent<Probe>()->other.get(), b->GetComponent<Probe>());
  EXPECT_EQ(b->GetComponent<Probe>()->target.get(), a->transform());
}

struct BadCase {
  // Also becomes part of the test's name through the lambda at the end of the list, so it must be
  // unique and hold only letters, digits and underscores.
  const char* name;
  const char* json;
  const char* where;    // the JSON path the message names
  const char* message;  // part of the message
};

// Each case runs as a test of its own, with a new temporary folder and runtime from
// ContentLoaderTest, so no template loaded by one case is left for the next.
class ContentErrors : public ContentLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ContentErrors, NameTheFileAndThePath) {
  const BadCase& c = GetParam();
  Write("prefabs/Bad.json", c.json);
  // A prefab that contains itself. It is written for every case, though only self_including_prefab
  // refers to it.
  Write("prefabs/Loop.json", R"({"children": [{"prefab": "prefabs/Loop"}]})");
  // Stays empty when nothing is thrown, so bad content that is accepted fails at the first check
  // below.
  std::string error;
  try {
    // The context gets the path relative to the content folder, while ParseFile opens the full
    // one. The check looks for the relative path as a part of the message, so it holds for errors
    // from either.
    ReadContext ctx("prefabs/Bad.json");
    ContentLoader::ReadPrefab(ContentLoader::ParseFile(dir / "prefabs/Bad.json"), ctx);
  } catch (const ContentError& e) {
    error = e.what();
  }
  EXPECT_NE(error.find("prefabs/Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(c.where), std::string::npos) << error;
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// The numeric cases sit at different limits. 1e400 is too large even for a double, so reading the
// number overflows; 1e39 fits a double but not a float, whose top is about 3.4e38, so it gets
// another message. 4294967316 is 2^32 + 20 and would turn into 20 if it were cut to 32 bits, and
// 2147483648 is one more than an int can hold. For method arguments, the message names both what
// the method takes and what it was given.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrors,
    ::testing::Values(
        BadCase{"unknown_type", R"({"components": [{"type": "Nope"}]})", "/components/0/type", "unknown component type"},
        BadCase{"unknown_field", R"({"children": [{"components": [{"type": "Probe", "sped": 1}]}]})",
                "/children/0/components/0/sped", "unknown field \"sped\""},
        BadCase{"bad_value", R"({"components": [{"type": "Probe", "count": "many"}]})", "/components/0/count",
                "expected a number"},
        BadCase{"bad_vector", R"({"components": [{"type": "Probe", "offset": [1, 2]}]})", "/components/0/offset",
                "3 numbers"},
        BadCase{"bad_enum", R"({"components": [{"type": "Probe", "mood": "HAPPY"}]})", "/components/0/mood",
                "unknown value \"HAPPY\""},
        BadCase{"dangling_ref", R"({"components": [{"type": "Probe", "target": "@Nobody"}]})",
                "/components/0/target", "nothing at \"@Nobody\""},
        BadCase{"missing_method", R"({"components": [{"type": "Probe", "onHit": [{"target": "@", "method": "Fly"}]}]})",
                "/components/0/onHit/0", "no method \"Fly\""},
        BadCase{"unknown_key", R"({"name": "x", "colour": 1})", "/colour", "unknown key"},
        BadCase{"unknown_layer", R"({"layer": "Lava"})", "/layer", "unknown layer"},
        BadCase{"missing_prefab", R"({"children": [{"prefab": "prefabs/Ghost"}]})", "/children/0/prefab",
                "cannot load prefab"},
        BadCase{"self_including_prefab", R"({"children": [{"prefab": "prefabs/Loop"}]})", "/children/0/prefab",
                "cannot load prefab"},
        BadCase{"escaping_path", R"({"children": [{"prefab": "../outside"}]})", "/children/0/prefab",
                "cannot load prefab"},
        BadCase{"bad_json", R"({"name": )", "", "bad JSON"},
        BadCase{"float_too_large", R"({"components": [{"type": "Probe", "speed": 1e400}]})", "/components/0/speed",
                "number overflow"},
        BadCase{"exponent_too_large", R"({"transform": {"position": [0, 9E999, 0]}})", "/transform/position/1",
                "number overflow"},
        BadCase{"integer_of_310_digits",
                R"({"components": [{"type": "Probe", "count": 1)" "0000000000000000000000000000000000000000000000000"
                "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "0000000000000000000000000000000000000000000000000000000000000000000" R"(}]})",
                "/components/0/count", "number overflow"},
        BadCase{"int_beyond_32_bits", R"({"components": [{"type": "Probe", "count": 4294967316}]})",
                "/components/0/count", "a whole number from -2147483648 to 2147483647"},
        BadCase{"int_one_past_the_top", R"({"components": [{"type": "Probe", "count": 2147483648}]})",
                "/components/0/count", "a whole number from"},
        BadCase{"float_to_infinity", R"({"components": [{"type": "Probe", "speed": 1e39}]})", "/components/0/speed",
                "within the range of a float"},
        BadCase{"scale_to_infinity", R"({"transform": {"scale": [1e39, 1, 1]}})", "/transform/scale",
                "within the range of a float"},
        BadCase{"enum_number_without_a_name", R"({"components": [{"type": "Probe", "mood": 2}]})",
                "/components/0/mood", "unknown value 2"},
        BadCase{"number_for_a_bool_method",
                R"({"components": [{"type": "Probe", "onHit": [{"target": "@", "method": "Toggle", "arg": 1}]}]})",
                "/components/0/onHit/0", "takes true or false, not a number"},
        BadCase{"text_for_an_int_method",
                R"({"components": [{"type": "Probe", "onHit": [{"target": "@", "method": "Receive", "arg": "x"}]}]})",
                "/components/0/onHit/0", "takes a whole number, not a text"},
        BadCase{"number_beyond_int_for_an_int_method",
                R"({"components": [{"type": "Probe", "onHit": [{"target": "@", "method": "Receive", "arg": 1e30}]}]})",
                "/components/0/onHit/0", "takes a whole number, not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nesting deeper than any content needs is a content error, not a stack overflow, in the parser and the loader.
TEST_F(ContentLoaderTest, RunawayNestingIsAContentErrorNamingThePath) {
  for (int depth : {200, 20000}) {
    // Built as text, level by level: a depth of 2 gives {"children": [{"children": [{}]}]}.
    std::string json;
    for (int i = 0; i < depth; ++i) json += R"({"children": [)";
    json += "{}";
    for (int i = 0; i < depth; ++i) json += "]}";
    Write("prefabs/Deep.json", json);
    std::string error;
    try {
      ReadContext ctx("prefabs/Deep.json");
      ContentLoader::ReadPrefab(ContentLoader::ParseFile(dir / "prefabs/Deep.json"), ctx);
    } catch (const ContentError& e) {
      error = e.what();
    }
    // The path in the message grows with every level, so only its start is compared, and a failure
    // prints just 200 characters.
    EXPECT_NE(error.find("prefabs/Deep.json: /children/0/children/0/"), std::string::npos) << error.substr(0, 200);
    // The reason is looked for anywhere in the text, and a failure prints the end of the message.
    // The size check matters because size() - 200 would wrap around on a short message and substr
    // would throw.
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error.substr(error.size() > 200 ? error.size() - 200 : 0);
  }
}

// A scene's index is a small whole number: a huge one would ask for a scene list of that size.
TEST_F(ContentLoaderTest, AHugeOrNegativeSceneIndexIsAContentError) {
  // One value for each way to be wrong: beyond 32 bits, negative, a modest number that is still
  // too high, the largest unsigned 64-bit number, which would become -1 if read as signed, and a
  // fraction.
  for (const char* index : {"99999999999", "-1", "1000", "18446744073709551615", "2.5"}) {
    SCOPED_TRACE(index);
    // The index is pasted in without quotes, so the file holds a JSON number and not a text.
    Write("scenes/Odd.json", std::string(R"({"index": )") + index + R"(, "name": "Odd", "roots": []})");
    std::string error;
    try {
      ReadContext ctx("scenes/Odd.json");
      // Only checks the parsed file. The scene is neither registered nor loaded, so the error has
      // to come from the check itself.
      ContentLoader::ValidateScene(ContentLoader::ParseFile(dir / "scenes/Odd.json"), ctx);
    } catch (const ContentError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find("scenes/Odd.json: /index"), std::string::npos) << error;
  }
  Write("scenes/Odd.json", R"({"index": 3, "name": "Odd", "roots": []})");
  ReadContext ctx("scenes/Odd.json");
  // The counterpart to the refusals: 3 is accepted even though no scenes with the indices 0 to 2
  // were written, so this check does not ask for a list without gaps.
  EXPECT_NO_THROW(ContentLoader::ValidateScene(ContentLoader::ParseFile(dir / "scenes/Odd.json"), ctx));
}
