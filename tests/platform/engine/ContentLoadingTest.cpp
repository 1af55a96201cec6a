/*
 * Checks the path content takes from JSON text to live objects, or to errors that name the file,
 * the place in the document and the reason. A fixture writes small templates and scenes into its
 * own content folder; its tests load, instantiate or only validate them and then inspect the
 * components or the ContentReport. The plain tests at the end cover the JSON parser, the physics
 * settings, remembered asset answers and the content of the source tree.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentValidator.h"
#include "platform/engine/Json.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/files/ContentFolder.h"
#include "platform/physics/PhysicsSettings.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

enum class Mood { UNKNOWN = -1, CALM, ANGRY };
// The second argument is the value of the first name, and the rest count up from it: from -1,
// "ANGRY" is the third name and gets 1. The same bounds hold for numbers in content, so 7 is
// refused as not "from -1 to 1".
ROTAVO_ENUM_NAMES_FROM(Mood, -1, "UNKNOWN", "CALM", "ANGRY");

namespace rotavo::test {
namespace {

using namespace platform;

// A record used as a list element. Its own Reflect declares the element's keys, so a misspelt key
// or a negative weight is reported below the element's index, as in entries/0/weight.
struct Entry {
    TemplateRef item;
    float weight = 0.f;
    void Reflect(Fields& fields) {
        fields.Field("item", item);
        fields.Field("weight", weight, Range::NON_NEGATIVE);
    }
};

// The subject of the loading tests. The initial values matter as much as the names: a key that is
// left out or refused leaves its field as it was, and several tests compare against that. The
// names in Reflect are the JSON keys; an undeclared one such as "sped" is reported as unknown.
class Everything : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.f;
    std::string text;
    Vector2 size;
    Vector3 offset;
    Color tint;
    Mood mood = Mood::CALM;
    Ref<GameObject> other;
    Ref<Everything> peer;
    Ref<Transform> anchor;
    TemplateRef spawn;
    std::vector<float> heights;
    std::vector<Entry> entries;
    Ref<Everything> injected;
    double low = 0.0;
    double high = 1.0;

    void Reflect(Fields& fields) override {
        fields.Field("flag", flag);
        // A count can fail in three ways: 1.5 has a fraction, 101 is outside this range, and 1e23
        // does not fit an int.
        fields.Field("count", count, Range{-10.0, 100.0});
        fields.Field("speed", speed, Range::NON_NEGATIVE);
        fields.Field("text", text);
        // The range applies to each component, so [1, -2] is reported at size/1 and not at size.
        fields.Field("size", size, Range::DISTANCE);
        fields.Field("offset", offset);
        fields.Field("tint", tint);
        fields.Field("mood", mood);
        fields.Field("other", other);
        fields.Field("peer", peer);
        fields.Field("anchor", anchor);
        fields.Field("spawn", spawn);
        fields.Field("heights", heights, Range::WORLD);
        fields.Field("entries", entries);
        // This flag keeps the field out of content: a scene that gives it a value gets an unknown
        // field error.
        fields.Field("injected", injected, FieldFlag::FindObject);
        fields.Field("low", low);
        fields.Field("high", high);
        // A rule across two fields, judged with defaults and template values included. An instance
        // that gives only high as -1 breaks it because low is still 0. The error is placed at a
        // field the JSON gives: at high in that case, at low when both are given.
        fields.Require(low <= high, {"low", "high"}, "low is above high");
    }
};

class ContentLoadingTest : public EngineTest {
protected:
    // The member content is constructed before this body runs, so the files can be written here.
    // Tests on this fixture start with the kind registered and two templates in Props, which the
    // folder test counts.
    ContentLoadingTest() {
        ComponentRegistry::Register<Everything>("Everything");
        // References in a template are paths below its own root, so anchor is Lid and not Box/Lid.
        content.Write("templates/Props/Box.json", R"({"name": "Box", "children": [{"name": "Lid"}],
            "components": [{"type": "Everything", "anchor": "Lid", "other": ""}]})");
        // No name is given, so the object is named after its file, Anvil.
        content.Write("templates/Props/Anvil.json", R"({"components": []})");
    }
    // Wraps the array in a scene document, so the paths of errors inside it begin with /objects.
    // Each call overwrites the same check.json, and the scene goes through Validate, not LoadNow.
    ContentReport ValidateScene(std::string_view objectsJson) {
        content.Write("scenes/check.json",
                      std::string(R"({"objects": )") + std::string(objectsJson) + "}");
        ContentReport report;
        SceneManager::Validate("check", report);
        return report;
    }
    ContentSandbox content;
};

TEST_F(ContentLoadingTest, EveryFieldKindLoadsFromJson) {
    // In a scene, reference paths start at a root object, hence Target/Child even though Target
    // itself holds the reference.
    content.Write("scenes/all.json", R"({"objects": [
        {"name": "Target", "tag": "Ukko", "layer": "Water", "transform": {"position": [1, 2, 3], "rotation": 30, "scale": [2, -1]},
         "components": [{"type": "Everything", "flag": true, "count": -4, "speed": 2.5, "text": "hi",
            "size": [1, 2], "offset": [3, 4], "tint": "#ff000080", "mood": "ANGRY",
            "other": "Target/Child", "peer": "Target", "anchor": "Target/Child", "spawn": "Props/Anvil",
            "heights": [0.5, 1.5], "entries": [{"item": "Props/Box", "weight": 3}, {"item": null}]}],
         "children": [{"name": "Child"}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadNow("all"));
    GameObject* target = SceneManager::Find("Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Tag(), "Ukko");
    EXPECT_EQ(target->Layer(), 4);
    EXPECT_EQ(target->transform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(target->transform().LocalRotation(), 30.f);
    // Two numbers are enough for a scale: z stays 1, whereas the z left out of an offset is 0.
    EXPECT_EQ(target->transform().LocalScale(), Vector3(2, -1, 1));

    auto* e = target->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -4);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->text, "hi");
    EXPECT_EQ(e->size, Vector2(1, 2));
    EXPECT_EQ(e->offset, Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(e->tint.r, 1.f);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
    // tolerance.
    EXPECT_NEAR(e->tint.a, 0.5f, 0.01f);
    EXPECT_EQ(e->mood, Mood::ANGRY);  // names count from the first enumerator's value
    EXPECT_EQ(EnumName(Mood::UNKNOWN), "UNKNOWN");
    EXPECT_EQ(EnumName(static_cast<Mood>(7)), "");
    EXPECT_EQ(e->other.Get(), SceneManager::Find("Target/Child"));
    // The path names an object, and the reference takes the component of its own type from it.
    // Target holds this very component, so peer points back to it.
    EXPECT_EQ(e->peer.Get(), e);
    EXPECT_EQ(e->anchor.Get(), &SceneManager::Find("Target/Child")->transform());
    ASSERT_NE(e->spawn.Get(), nullptr);
    EXPECT_EQ(e->spawn.Get()->Name(), "Anvil");
    EXPECT_EQ(e->heights, (std::vector<float>{0.5f, 1.5f}));
    ASSERT_EQ(e->entries.size(), 2u);
    EXPECT_EQ(e->entries[0].item.Path(), "Props/Box");
    EXPECT_FLOAT_EQ(e->entries[0].weight, 3.f);
    EXPECT_FALSE(e->entries[1].item.IsSet());
}

// One faulty scene and the error it must give. The objects text is the array handed to
// ValidateScene; jsonPath must match whole, while reason need only occur within the message.
struct BrokenCase {
    const char* what;
    const char* objects;
    const char* jsonPath;
    const char* reason;
};

class BrokenContentTest : public ContentLoadingTest,
                          public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, NamesTheFileThePathAndTheReason) {
    const BrokenCase& c = GetParam();
    ContentReport report = ValidateScene(c.objects);
    // One fault must give one error, with no follow-on complaints. The count is asserted because
    // the first error is read next.
    ASSERT_EQ(report.Errors().size(), 1u) << c.what;
    const ContentError& error = report.Errors()[0];
    EXPECT_EQ(error.file, "content/scenes/check.json");
    EXPECT_EQ(error.jsonPath, c.jsonPath) << c.what;
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.what << ": " << error.reason;
}

// The numbers fail at different stages. 1e999 exceeds a double, so it is refused while parsing;
// 1e39 fits a double but not a float, whose limit is about 3.4e38. The layer 4294967300 is 2^32 +
// 4: cut to 32 bits it would pass as 4, the number of Water, so it must be checked before it is
// narrowed. Indices count from 0 within each array: in the case of the reference without the
// component, A is /objects/0 and the error belongs to /objects/1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"unknown kind", R"([{"components": [{"type": "Nope"}]}])",
                   "/objects/0/components/0/type", "unknown component kind \"Nope\""},
        BrokenCase{"unknown field", R"([{"components": [{"type": "Everything", "sped": 1}]}])",
                   "/objects/0/components/0/sped", "unknown field \"sped\""},
        BrokenCase{"injected fields are not content",
                   R"([{"components": [{"type": "Everything", "injected": "A"}]}])",
                   "/objects/0/components/0/injected", "unknown field"},
        BrokenCase{"wrong type",
                   R"([{"children": [{"components": [{"type": "Everything", "speed": "fast"}]}]}])",
                   "/objects/0/children/0/components/0/speed", "expected a number, found a string"},
        BrokenCase{"fraction for an integer",
                   R"([{"components": [{"type": "Everything", "count": 1.5}]}])",
                   "/objects/0/components/0/count", "expected an integer"},
        BrokenCase{"list element",
                   R"([{"components": [{"type": "Everything", "heights": [1, true]}]}])",
                   "/objects/0/components/0/heights/1", "expected a number"},
        BrokenCase{"record field",
                   R"([{"components": [{"type": "Everything", "entries": [{"wieght": 1}]}]}])",
                   "/objects/0/components/0/entries/0/wieght", "unknown field"},
        BrokenCase{"dangling reference",
                   R"([{"components": [{"type": "Everything", "other": "Ghost/Arm"}]}])",
                   "/objects/0/components/0/other", "no object at \"Ghost/Arm\""},
        BrokenCase{"reference without the component",
                   R"([{"name": "A"}, {"components": [{"type": "Everything", "peer": "A"}]}])",
                   "/objects/1/components/0/peer", "has no component"},
        BrokenCase{"enum name", R"([{"components": [{"type": "Everything", "mood": "HAPPY"}]}])",
                   "/objects/0/components/0/mood", "unknown value \"HAPPY\""},
        BrokenCase{"enum value without a name",
                   R"([{"components": [{"type": "Everything", "mood": 7}]}])",
                   "/objects/0/components/0/mood", "7 is out of range (from -1 to 1)"},
        BrokenCase{"enum value as a fraction",
                   R"([{"components": [{"type": "Everything", "mood": 0.5}]}])",
                   "/objects/0/components/0/mood", "expected an integer"},
        BrokenCase{"number too large for a double",
                   R"([{"components": [{"type": "Everything", "text": "a", "speed": 1e999}]}])",
                   "/objects/0/components/0/speed", "1e999 is too large for a number"},
        BrokenCase{"number too large for a float",
                   R"([{"components": [{"type": "Everything", "speed": 1e39}]}])",
                   "/objects/0/components/0/speed", "is too large for a number"},
        BrokenCase{"number below its range",
                   R"([{"components": [{"type": "Everything", "speed": -1}]}])",
                   "/objects/0/components/0/speed", "-1 is out of range (at least 0)"},
        BrokenCase{"integer above its range",
                   R"([{"components": [{"type": "Everything", "count": 101}]}])",
                   "/objects/0/components/0/count", "101 is out of range (from -10 to 100)"},
        BrokenCase{"integer beyond int",
                   R"([{"components": [{"type": "Everything", "count": 1e23}]}])",
                   "/objects/0/components/0/count", "1e+23 is too large for an integer"},
        BrokenCase{"integer beyond 64 bits",
                   R"([{"components": [{"type": "Everything", "count": 18446744073709551615}]}])",
                   "/objects/0/components/0/count",
                   "18446744073709551615 is too large for an integer"},
        BrokenCase{"vector component",
                   R"([{"components": [{"type": "Everything", "size": [1, -2]}]}])",
                   "/objects/0/components/0/size/1", "-2 is out of range (from 0 to 1e+06)"},
        BrokenCase{"list element out of range",
                   R"([{"components": [{"type": "Everything", "heights": [1, 1e7]}]}])",
                   "/objects/0/components/0/heights/1", "out of range"},
        BrokenCase{"record field out of range",
                   R"([{"components": [{"type": "Everything", "entries": [{"weight": -3}]}]}])",
                   "/objects/0/components/0/entries/0/weight", "-3 is out of range"},
        BrokenCase{"colour channel",
                   R"([{"components": [{"type": "Everything", "tint": [2, 0, 0]}]}])",
                   "/objects/0/components/0/tint/0", "2 is out of range (from 0 to 1)"},
        BrokenCase{"scale", R"([{"transform": {"scale": 1e38}}])", "/objects/0/transform/scale",
                   "out of range"},
        BrokenCase{"position", R"([{"transform": {"position": [0, -1e300]}}])",
                   "/objects/0/transform/position/1", "too large for a number"},
        BrokenCase{"rule across fields",
                   R"([{"components": [{"type": "Everything", "high": 1, "low": 5}]}])",
                   "/objects/0/components/0/low", "low is above high"},
        BrokenCase{
            "rule broken by an instance",
            R"([{"template": "Props/Box", "components": [{"type": "Everything", "high": -1}]}])",
            "/objects/0/components/0/high", "low is above high"},
        BrokenCase{"missing template field",
                   R"([{"components": [{"type": "Everything", "spawn": "Props/Nothing"}]}])",
                   "/objects/0/components/0/spawn", "no template \"Props/Nothing\""},
        BrokenCase{"missing template instance", R"([{"template": "Props/Nothing"}])",
                   "/objects/0/template", "no template"},
        BrokenCase{"layer", R"([{"layer": "Lava"}])", "/objects/0/layer", "unknown layer"},
        BrokenCase{"layer number", R"([{"layer": 4294967300}])", "/objects/0/layer",
                   "unknown layer"},
        BrokenCase{"object key", R"([{"nmae": "A"}])", "/objects/0/nmae", "unknown key"}));

TEST_F(ContentLoadingTest, AValueOutOfRangeKeepsTheFieldsDefault) {
    content.Write("scenes/ranges.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Everything", "speed": -5, "count": 3, "size": [1, -1], "heights": [2, 1e9, 3]}]}]})");
    ContentReport report;
    // The load returns false but still builds the objects with their good values, and the checks
    // below rely on A being there.
    EXPECT_FALSE(SceneManager::LoadNow("ranges", &report));
    EXPECT_EQ(report.Errors().size(), 3u);
    auto* e = SceneManager::Find("A")->GetComponent<Everything>();
    EXPECT_EQ(e->speed, 0.f) << "not clamped to the range";
    EXPECT_EQ(e->count, 3);
    EXPECT_EQ(e->size, Vector2()) << "a vector is set whole or not at all";
    // The refused middle element stays as 0, so the ones after it keep their index.
    EXPECT_EQ(e->heights, (std::vector<float>{2.f, 0.f, 3.f}));
}

TEST_F(ContentLoadingTest, ATemplatesProblemIsReportedOnceHoweverOftenItIsUsed) {
    content.Write("templates/Props/Heavy.json",
                  R"({"components": [{"type": "Everything", "speed": -1}]})");
    // The fault belongs to the shared template, so it is reported against that file, with a path
    // that starts at the template's root and has no /objects/0.
    ContentReport report =
        ValidateScene(R"([{"template": "Props/Heavy"}, {"template": "Props/Heavy"}])");
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_EQ(
        report.Errors()[0].Message(),
        "content/templates/Props/Heavy.json: /components/0/speed: -1 is out of range (at least 0)");
}

TEST_F(ContentLoadingTest, SyntaxErrorsGiveTheLineAndColumn) {
    // The fault is the comma before the closing brace on the third line of this text.
    content.Write("scenes/typo.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}");
    ContentReport report;
    SceneManager::Validate("typo", report);
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_EQ(report.Errors()[0].file, "content/scenes/typo.json");
    EXPECT_NE(report.Errors()[0].reason.find("line 3"), std::string::npos)
        << report.Errors()[0].reason;
}

TEST_F(ContentLoadingTest, TemplateReferencesResolveInsideEachInstance) {
    const Template* box = Templates::Load("Props/Box");
    ASSERT_NE(box, nullptr);
    GameObject& holder = GameObject::Create("Holder");
    holder.transform().SetPosition({10, 0, 0});
    // The position and rotation passed in are world values even with a parent: with the holder at
    // x = 10 the instance must end at 1, not at 11.
    GameObject* first = Templates::Instantiate(*box, {1, 2, 0}, 90.f, &holder.transform());
    GameObject* second = Templates::Instantiate(*box);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Name(), "Box");
    EXPECT_EQ(first->transform().Parent(), &holder.transform());
    EXPECT_NEAR(first->transform().Position().x, 1.f, 1e-5f);
    EXPECT_NEAR(first->transform().Rotation(), 90.f, 1e-4f);
    // Each instance must find its own Lid; a reference resolved once for the template would make
    // both point to the same object.
    EXPECT_EQ(first->GetComponent<Everything>()->anchor.Get(), first->transform().Find("Lid"));
    EXPECT_EQ(second->GetComponent<Everything>()->anchor.Get(), second->transform().Find("Lid"));
    EXPECT_EQ(first->GetComponent<Everything>()->other.Get(), first);  // "" is the instance root
}

TEST_F(ContentLoadingTest, AnInstanceChangesItsTemplatesComponentsAndAddsNewOnesAndChildren) {
    // Entries of an instance are matched to the template's components by kind. Both Everything
    // entries of Tuned fall on the single one that Box brings, and the empty second entry undoes
    // nothing. Anvil has no components, so the entry in Dressed adds one.
    content.Write("scenes/overrides.json", R"({"objects": [
        {"name": "Plain", "template": "Props/Box"},
        {"name": "Tuned", "template": "Props/Box",
         "components": [{"type": "Everything", "count": 7, "enabled": false}, {"type": "Everything"}]},
        {"name": "Dressed", "template": "Props/Anvil", "components": [{"type": "Everything", "text": "new"}],
         "children": [{"name": "Handle"}]}]})");
    SceneManager::LoadNow("overrides");
    auto everything = [](std::string_view name) {
        return SceneManager::Find(name)->GetComponents<Everything>();
    };
    ASSERT_EQ(everything("Tuned").size(), 1u) << "an entry of a kind it has changes that one";
    EXPECT_EQ(everything("Tuned")[0]->count, 7);
    EXPECT_FALSE(everything("Tuned")[0]->Enabled());
    EXPECT_EQ(everything("Tuned")[0]->anchor.Get(),
              SceneManager::Find("Tuned")->transform().Find("Lid"))
        << "what the template set stays";
    EXPECT_EQ(everything("Plain")[0]->count, 0) << "the template itself is untouched";
    ASSERT_EQ(everything("Dressed").size(), 1u);
    EXPECT_EQ(everything("Dressed")[0]->text, "new");
    EXPECT_NE(SceneManager::Find("Dressed")->transform().Find("Handle"), nullptr)
        << "children are added";

    // Entries that change a template are checked like any others: the misspelt key is placed by
    // its index in the scene's own array, and the check goes on to report the unknown kind as a
    // second error.
    ContentReport report = ValidateScene(
        R"([{"template": "Props/Box", "components": [{"type": "Everything", "cuont": 1}, {"type": "Nothing"}]}])");
    ASSERT_EQ(report.Errors().size(), 2u);
    EXPECT_NE(report.Errors()[0].Message().find("/objects/0/components/0/cuont: unknown field"),
              std::string::npos)
        << report.Errors()[0].Message();
    EXPECT_NE(report.Errors()[1].Message().find("unknown component kind \"Nothing\""),
              std::string::npos);
}

TEST_F(ContentLoadingTest, AFolderLoadsInNameOrder) {
    // The fixture writes Box before Anvil, so Anvil coming first shows that names decide and not
    // the order of writing.
    auto all = Templates::LoadAll("Props");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "Anvil");
    EXPECT_EQ(all[1]->Name(), "Box");
    EXPECT_TRUE(Templates::LoadAll("Nowhere").empty());
}

TEST_F(ContentLoadingTest, ATemplateContainingItselfIsAnErrorNotACrash) {
    content.Write("templates/Loop.json", R"({"children": [{"template": "Loop"}]})");
    // Load must return the template although it contains itself, since the pointer is dereferenced
    // here. Validate is what reports the nesting, and it has to stop descending to do so.
    ContentReport report = Templates::Validate(*Templates::Load("Loop"));
    EXPECT_EQ(Templates::Instantiate(*Templates::Load("Props/Anvil"))->Name(),
              "Anvil");  // unnamed root
    ASSERT_FALSE(report.Ok());
    EXPECT_NE(report.Errors()[0].reason.find("nested"), std::string::npos);
}

TEST(JsonTest, ANumberTooLargeForADoubleIsNamedByItsPath) {
    // The expected paths are JSON Pointers: a slash inside a key is written ~1, so b/c appears as
    // b~1c, and a bare number is the root, whose path is empty. In the last case two objects come
    // first, so the index must have moved on to 2 and no x may be left over from them.
    struct Case {
        const char* document;
        const char* jsonPath;
    } cases[] = {
        {R"(1e999)", ""},
        {R"({"gravity": [0, -1e999]})", "/gravity/1"},
        {R"({"a": {"b/c": [[1], {"d": 2e400}]}})", "/a/b~1c/1/d"},
        {R"([{"x": 1}, {"x": 1}, 1e999])", "/2"},
    };
    for (const Case& c : cases) {
        JsonFailure failure;
        EXPECT_FALSE(ParseJson(c.document, failure)) << c.document;
        EXPECT_EQ(failure.jsonPath, c.jsonPath) << c.document;
        EXPECT_NE(failure.reason.find("is too large for a number"), std::string::npos)
            << failure.reason;
    }
    JsonFailure failure;
    auto parsed = ParseJson(R"({"a": [1, {"b": null}], "c": "d"})", failure);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, nlohmann::json::parse(R"({"a": [1, {"b": null}], "c": "d"})"));
    EXPECT_FALSE(ParseJson("{\"a\": [1, 2", failure));
    EXPECT_EQ(failure.jsonPath, "") << "a syntax error is found by line and column";
    // Searching backwards from position 0 can match only at the start, so the reason has to begin
    // with the line and column.
    EXPECT_EQ(failure.reason.rfind("line 1, column ", 0), 0u) << failure.reason;
}

TEST(PhysicsSettingsTest, ANumberTooLargeIsAProblemNotAnAbort) {
    ContentReport report;
    // 1e999 is refused as a number while parsing, so the path names the element, /gravity/1. The
    // 1e300 below is a valid double and fails only as a gravity value, so that error names the
    // whole field.
    PhysicsSettings settings =
        PhysicsSettings::Parse(R"({"gravity": [0, 1e999]})", "physics.json", report);
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_EQ(report.Errors()[0].jsonPath, "/gravity/1");
    EXPECT_FLOAT_EQ(settings.gravity.y, -9.81f);
    PhysicsSettings::Parse(R"({"gravity": [0, 1e300]})", "physics.json", report);
    // Both calls get the same report and errors add up in it, so the new one is the second.
    ASSERT_EQ(report.Errors().size(), 2u);
    EXPECT_EQ(report.Errors()[1].jsonPath, "/gravity");
}

// Existence answers are remembered, but only for the content folder they were found in.
TEST(AssetsTest, AnAnswerHoldsForTheContentFolderItWasFoundIn) {
    {
        // The block ends this sandbox before the next one is made, so the yes for Crate belongs to
        // a folder no longer in use.
        ContentSandbox with;
        with.Write("sprites/Crate.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
        EXPECT_EQ(Assets::Exists("sprite", "Crate"), true);
        EXPECT_EQ(Assets::Exists("sprite", "Crate"), true);
    }
    ContentSandbox without;
    EXPECT_EQ(Assets::Exists("sprite", "Crate"), false);
    EXPECT_EQ(Assets::Exists("no such kind", "Crate"), std::nullopt);
}

// The game's own content: every file must load without a single problem.
TEST(ShippedContentTest, EveryContentFileIsValid) {
    ContentFolder::SetPath(ROTAVO_SOURCE_CONTENT_DIR);
    // Loaded templates are cached, so any read from another folder are dropped first; otherwise
    // they could be used in place of the files checked here.
    Templates::ClearCache();
    ContentReport report = ValidateAllContent();
    // Each problem becomes a failure of its own without ending the test, so one run lists them
    // all.
    for (const auto& error : report.Errors()) ADD_FAILURE() << error.Message();
}

}  // namespace
}  // namespace rotavo::test
