/*
 * Compares in-memory .NET forms with recorded ones by walking both trees in step. A stream beside
 * the source is read, a member is picked from its root object by name, and the walk checks class
 * names, libraries, member names, declared types and array item types. Leaf values are matched
 * only by kind, so a score of 12 agrees with a recorded score of another size. The second test
 * goes the other way: it damages well-formed objects one field at a time and expects the readers
 * to return an empty result.
 */
#include "progress/nrbf/RuntimeForms.h"

#include <gtest/gtest.h>

#include "platform/files/FileSystem.h"
#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/Reader.h"
#include "progress/save/SaveTypes.h"

// The forms we build, against the ones the .NET runtime wrote into the files beside this test:
// the same classes, members and declarations (list capacities and version counters aside).
namespace rotavo::nrbf {
namespace {

using ClassPtr = std::shared_ptr<ClassObject>;
using ArrayPtr = std::shared_ptr<ArrayObject>;

// Taken from the compiled source path, so the recorded streams are found without relying on the
// working directory.
const std::filesystem::path HERE = std::filesystem::path(__FILE__).parent_path();

// Returns null after a recorded failure, so callers assert on the result before using it. The
// check is an EXPECT because a fatal gtest assertion cannot be used in a function that returns a
// value.
ClassPtr RootOf(const char* file) {
    std::string bytes = platform::FileSystem::ReadAll(HERE / file).value_or("");
    ReadResult read =
        Reader().Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(read.Ok()) << file;
    return read.Ok() ? std::get<ClassPtr>(read.root) : nullptr;
}

const Value& MemberOf(const ClassObject& object, const std::string& name) {
    for (const Member& member : object.members) {
        if (member.name == name) return member.value;
    }
    // Static because the function returns a reference. A missing member fails the test here, and
    // the caller can still go on with a valid Null value.
    static const Value none = Null{};
    ADD_FAILURE() << object.className << " has no member " << name;
    return none;
}

// Same classes, members and declarations, down through the first item of every array.
void ExpectSameShape(const Value& runtime, const Value& ours, const std::string& path) {
    // Must stop this call on a mismatch: the std::get calls below would throw if our value held
    // another alternative.
    ASSERT_EQ(runtime.index(), ours.index()) << path;
    if (auto* object = std::get_if<ClassPtr>(&runtime)) {
        const ClassObject& a = **object;
        const ClassObject& b = *std::get<ClassPtr>(ours);
        EXPECT_EQ(a.className, b.className) << path;
        EXPECT_EQ(a.libraryName, b.libraryName) << path;
        EXPECT_EQ(a.valueType, b.valueType) << path;
        // Fatal as well, since the loop indexes both member lists with one counter.
        ASSERT_EQ(a.members.size(), b.members.size()) << path;
        for (std::size_t i = 0; i < a.members.size(); ++i) {
            // Extends the path for failure messages, so "unlockedLevels" and its member _size give
            // "unlockedLevels._size".
            std::string at = path + "." + a.members[i].name;
            EXPECT_EQ(a.members[i].name, b.members[i].name) << path;
            EXPECT_EQ(a.members[i].type, b.members[i].type) << at;
            ExpectSameShape(a.members[i].value, b.members[i].value, at);
        }
    } else if (auto* array = std::get_if<ArrayPtr>(&runtime)) {
        const ArrayObject& b = *std::get<ArrayPtr>(ours);
        EXPECT_EQ((*array)->itemType, b.itemType) << path;
        // Lengths are left uncompared, which lets list capacities differ. With an empty array on
        // either side there is no first item to descend into.
        if (!(*array)->items.empty() && !b.items.empty()) {
            ExpectSameShape((*array)->items[0], b.items[0], path + "[0]");
        }
    }
}

TEST(RuntimeFormsTest, ListsDictionariesEnumerationsAndTypesAreShapedAsTheRuntimeWritesThem) {
    ClassPtr save = RootOf("dotnet.sav");
    ASSERT_TRUE(save);
    const RuntimeType level = SaveTypes::Level();
    ExpectSameShape(
        MemberOf(*save, "unlockedLevels"),
        RuntimeForms::List(level, {RuntimeForms::Enum(level, 0), RuntimeForms::Enum(level, 1)}),
        "unlockedLevels");
    ExpectSameShape(MemberOf(*save, "scores"),
                    RuntimeForms::Dictionary(level, RuntimeType::Primitive(PrimitiveType::Int32),
                                             {{RuntimeForms::Enum(level, 0), Primitive::Int32(12)},
                                              {RuntimeForms::Enum(level, 2), Primitive::Int32(3)}}),
                    "scores");
    ExpectSameShape(MemberOf(*save, "LastMissionType"),
                    RuntimeForms::TypeReference("ExplodeBarrelsMission", SaveTypes::GAME_LIBRARY),
                    "LastMissionType");
    // Reads the type name back from the recorded member, not from the form built above.
    EXPECT_EQ(RuntimeForms::ReferencedType(MemberOf(*save, "LastMissionType")),
              "ExplodeBarrelsMission");

    ClassPtr timers = RootOf("dotnet.data");
    ASSERT_TRUE(timers);
    ExpectSameShape(MemberOf(*timers, "TimerValues"),
                    RuntimeForms::Dictionary(
                        RuntimeType::String(), RuntimeType::Primitive(PrimitiveType::Int64),
                        {{std::string("FREE_GIFT_COOLDOWN"), Primitive::Int64(1)},
                         {std::string("COIN_DOUBLER_AD"), Primitive::Int64(1)}}),
                    "TimerValues");
}

TEST(RuntimeFormsTest, ReadersAnswerNothingForShapesTheRuntimeNeverWrites) {
    const RuntimeType level = SaveTypes::Level();
    // The pointer shares the object, so each edit below changes what the reader is given next.
    auto list = std::get<ClassPtr>(RuntimeForms::List(level, {RuntimeForms::Enum(level, 0)}));
    list->members[1].value = Primitive::Int32(5);  // _size past the items
    EXPECT_FALSE(RuntimeForms::ListItems(list));
    // A negative count must be refused too, not just one beyond the single item.
    list->members[1].value = Primitive::Int32(-1);
    EXPECT_FALSE(RuntimeForms::ListItems(list));

    auto pairs = std::get<ClassPtr>(RuntimeForms::Dictionary(
        RuntimeType::String(), RuntimeType::Primitive(PrimitiveType::Int64),
        {{std::string("A"), Primitive::Int64(1)}}));
    // Puts a bare number where the array should hold a key and value object.
    std::get<ArrayPtr>(pairs->members[3].value)->items[0] = Primitive::Int32(1);
    EXPECT_FALSE(RuntimeForms::DictionaryPairs(pairs));

    // The name begins like a real list's, so matching on the prefix alone would wrongly accept it.
    auto notAList = std::make_shared<ClassObject>("System.Collections.Generic.List`1Evil", "");
    EXPECT_FALSE(RuntimeForms::ListItems(notAList));
    EXPECT_FALSE(RuntimeForms::EnumValue(Primitive::Int64(1)));
    auto holder = std::get<ClassPtr>(RuntimeForms::TypeReference("X", "Y"));
    holder->members[1].value = Primitive::Int32(1);  // a holder of something other than a type
    EXPECT_FALSE(RuntimeForms::ReferencedType(holder));
}

}  // namespace
}  // namespace rotavo::nrbf
