/*
 * Builds object graphs in memory, sends them through Writer and Reader, and checks what comes
 * back. Three tests go through RoundTrip, which also writes the read graph again and compares the
 * bytes, and then call ExpectSame to walk the expected and actual graphs in step. Sharing needs
 * its own pointer checks, since ExpectSame compares contents alone. The last two tests use Writer
 * directly: one compares its output with a stream built by hand, the other expects errors for
 * graphs the format cannot hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/Reader.h"
#include "progress/nrbf/StreamBuilder.h"
#include "progress/nrbf/Writer.h"

namespace rotavo::nrbf {
namespace {

using ClassPtr = std::shared_ptr<ClassObject>;
using ArrayPtr = std::shared_ptr<ArrayObject>;

const std::string GAME_LIBRARY =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Structural equality of two graphs; sharing is checked separately where it matters.
void ExpectSame(const Value& expected, const Value& actual, const std::string& path) {
    // Must come first: the std::get calls below throw if the two variants hold different
    // alternatives. For Null this is the whole comparison, as no branch below handles it.
    ASSERT_EQ(expected.index(), actual.index()) << path;
    if (auto* primitive = std::get_if<Primitive>(&expected)) {
        EXPECT_EQ(*primitive, std::get<Primitive>(actual)) << path;
    } else if (auto* text = std::get_if<std::string>(&expected)) {
        EXPECT_EQ(*text, std::get<std::string>(actual)) << path;
    } else if (auto* object = std::get_if<ClassPtr>(&expected)) {
        const ClassObject& a = **object;
        const ClassObject& b = *std::get<ClassPtr>(actual);
        EXPECT_EQ(a.className, b.className) << path;
        EXPECT_EQ(a.libraryName, b.libraryName) << path;
        EXPECT_EQ(a.valueType, b.valueType) << path;
        ASSERT_EQ(a.members.size(), b.members.size()) << path;
        for (std::size_t i = 0; i < a.members.size(); ++i) {
            EXPECT_EQ(a.members[i].name, b.members[i].name) << path;
            // The declared type is compared apart from the value, because an Int32 in a member
            // declared Object and one in a member declared Int32 hold equal values but are
            // different members.
            EXPECT_EQ(a.members[i].type, b.members[i].type) << path << "." << a.members[i].name;
            ExpectSame(a.members[i].value, b.members[i].value, path + "." + a.members[i].name);
        }
    } else if (auto* array = std::get_if<ArrayPtr>(&expected)) {
        const ArrayObject& a = **array;
        const ArrayObject& b = *std::get<ArrayPtr>(actual);
        EXPECT_EQ(a.itemType, b.itemType) << path;
        ASSERT_EQ(a.items.size(), b.items.size()) << path;
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            ExpectSame(a.items[i], b.items[i], path + "[" + std::to_string(i) + "]");
        }
    }
}

Value RoundTrip(const Value& root, std::vector<std::uint8_t>* bytes = nullptr) {
    WriteResult written = Writer().Write(root);
    // Non-fatal, since gtest's ASSERT macros need a function returning void. The message is
    // evaluated only on failure, so `error` is not dereferenced after a successful write.
    EXPECT_TRUE(written.Ok()) << written.error->Describe();
    ReadResult read = Reader().Read(written.bytes);
    EXPECT_TRUE(read.Ok()) << read.error->Describe();
    // What was read writes back byte for byte.
    WriteResult again = Writer().Write(read.root);
    EXPECT_TRUE(again.Ok());
    EXPECT_EQ(again.bytes, written.bytes);
    if (bytes) *bytes = written.bytes;
    return read.root;
}

TEST(NrbfRoundTripTest, EveryPrimitiveTypeStringsAndNullsComeBackExactly) {
    auto state = std::make_shared<ClassObject>("PlayerState", GAME_LIBRARY);
    state->Add("flag", Primitive::Boolean(true));
    state->Add("byte", Primitive::Byte(0xFE));
    // The two characters differ in UTF-8 length: U+00E9 takes two bytes and U+2708 three, so a
    // reader that assumed one byte per character would lose its place in the members after them.
    state->Add("letter", Primitive::Char(U'\u00e9'));
    state->Add("plane", Primitive::Char(U'\u2708'));
    state->Add("price", Primitive::Decimal("-12.50"));
    state->Add("double", Primitive::Double(-0.1));
    state->Add("int16", Primitive::Int16(-32768));
    state->Add("int32", Primitive::Int32(std::numeric_limits<std::int32_t>::min()));
    state->Add("int64", Primitive::Int64(-1234567890123LL));
    state->Add("sbyte", Primitive::SByte(-5));
    state->Add("single", Primitive::Single(std::numeric_limits<float>::quiet_NaN()));
    // Minus one hour in ticks of 100 nanoseconds: 3,600 seconds times 10,000,000.
    state->Add("span", Primitive::TimeSpan(-36'000'000'000LL));
    // The top two bits hold the kind and the low 62 the ticks; bit 62 alone marks UTC. Both parts
    // have to survive, so the value is treated as one 64-bit pattern.
    state->Add("date", Primitive::DateTime((1ULL << 62) | 638'000'000'000'000'000ULL));
    state->Add("uint16", Primitive::UInt16(65535));
    state->Add("uint32", Primitive::UInt32(4'000'000'000U));
    state->Add("uint64", Primitive::UInt64(std::numeric_limits<std::uint64_t>::max()));
    state->Add("name", std::string("Rotavo \u2708"));
    state->Add("empty", std::string());
    // A null says nothing about its type, so the member's type is passed explicitly here and for
    // `noModel`. `boxed` passes one too, because its declared type, Object, differs from that of
    // the value it holds.
    state->Add("missing", MemberType::String(), Null{});
    state->Add("boxed", MemberType::Object(), Primitive::Int32(42));
    state->Add("noModel", MemberType::Class("RotavoModel", GAME_LIBRARY), Null{});

    Value back = RoundTrip(state);
    ExpectSame(state, back, "state");
    const ClassObject& read = *std::get<ClassPtr>(back);
    // Checks sign extension: the 16 bits 0x8000 must widen to -32768, not 32768.
    EXPECT_EQ(std::get<Primitive>(*read.Find("int16")).AsInt64(), -32768);
    EXPECT_TRUE(std::isnan(std::get<Primitive>(*read.Find("single")).AsDouble()));
    EXPECT_EQ(std::get<Primitive>(*read.Find("plane")).AsChar(), U'\u2708');
}

TEST(NrbfRoundTripTest, ASharedObjectIsWrittenOnceAndReadsBackAsOneObject) {
    auto model = std::make_shared<ClassObject>("RotavoModel", GAME_LIBRARY);
    model->Add("id", std::string("starter"));
    auto models = std::make_shared<ArrayObject>(MemberType::Class("RotavoModel", GAME_LIBRARY));
    models->items = {model};
    auto state = std::make_shared<ClassObject>("PlayerState", GAME_LIBRARY);
    state->Add("rotavos", models);
    state->Add("selectedRotavo", model);

    std::vector<std::uint8_t> bytes;
    Value back = RoundTrip(state, &bytes);
    ExpectSame(state, back, "state");
    const ClassObject& read = *std::get<ClassPtr>(back);
    const auto& readModels = *std::get<ArrayPtr>(*read.Find("rotavos"));
    // Compares the shared_ptrs themselves, so two equal copies would fail here although ExpectSame
    // accepts them.
    EXPECT_EQ(std::get<ClassPtr>(readModels.items[0]),
              std::get<ClassPtr>(*read.Find("selectedRotavo")));
    // The model's fields are written once.
    std::string text(bytes.begin(), bytes.end());
    // The first and last positions agree for a single occurrence; a second copy of the model would
    // move the last one further on.
    EXPECT_EQ(text.find("starter"), text.rfind("starter"));
}

TEST(NrbfRoundTripTest, ArraysOfEveryKindKeepTheirItemsAndNullRuns) {
    auto point = [](int x) {
        auto value = std::make_shared<ClassObject>("Point", GAME_LIBRARY);
        value->valueType = true;
        value->Add("x", Primitive::Int32(x));
        return value;
    };
    auto numbers = std::make_shared<ArrayObject>(MemberType::Of(PrimitiveType::Single));
    numbers->items = {Primitive::Single(1.5f), Primitive::Single(-2.0f)};
    auto names = std::make_shared<ArrayObject>(MemberType::String());
    names->items = {std::string("a"), Null{}, std::string("b")};
    // With the lines around it this gives "a", one null, "b", three nulls, "c" and 300 nulls, 307
    // items in all. The strings between keep the runs apart, and the last run reaches the end of
    // the array, where no later item prompts the writer to flush it.
    names->items.resize(names->items.size() + 3, Null{});
    names->items.push_back(std::string("c"));
    names->items.resize(names->items.size() + 300, Null{});
    auto things = std::make_shared<ArrayObject>(MemberType::Object());
    // Mixes a boxed primitive, a string, a null and an array that `holder` also holds directly, so
    // the same array is reached by two routes.
    things->items = {Primitive::Boolean(false), std::string("x"), Null{}, numbers};
    auto points = std::make_shared<ArrayObject>(MemberType::Class("Point", GAME_LIBRARY));
    points->items = {point(1), point(2), Null{}};
    auto empty = std::make_shared<ArrayObject>(MemberType::Of(PrimitiveType::Byte));
    auto holder = std::make_shared<ClassObject>("Holder", GAME_LIBRARY);
    holder->Add("numbers", numbers);
    holder->Add("names", names);
    holder->Add("things", things);
    holder->Add("points", points);
    holder->Add("empty", empty);

    std::vector<std::uint8_t> bytes;
    Value back = RoundTrip(holder, &bytes);
    ExpectSame(holder, back, "holder");
    const ClassObject& read = *std::get<ClassPtr>(back);
    // The numbers array held twice is one array.
    EXPECT_EQ(std::get<ArrayPtr>(*read.Find("numbers")),
              std::get<ArrayPtr>(std::get<ArrayPtr>(*read.Find("things"))->items[3]));

    // The null runs take the runtime's forms: one ObjectNull, a short run, a long run.
    std::vector<std::uint8_t> shortRun = {0x0D, 3};
    // The short form counts in one byte, which 300 does not fit; the long form uses four, low byte
    // first: 300 is 0x012C, hence 2C 01 00 00.
    std::vector<std::uint8_t> longRun = {0x0E, 0x2C, 0x01, 0x00, 0x00};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), shortRun.begin(), shortRun.end()),
              bytes.end());
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), longRun.begin(), longRun.end()), bytes.end());
}

// A class of the sample in the format document: one library, four string members.
TEST(NrbfRoundTripTest, WritesTheRuntimesFormForAClassWithStringMembers) {
    const std::string library =
        "DOJRemotingMetadata, Version=1.0.2622.31326, Culture=neutral, PublicKeyToken=null";
    auto address = std::make_shared<ClassObject>("DOJRemotingMetadata.Address", library);
    address->Add("Street", std::string("One Microsoft Way"));
    address->Add("City", std::string("Redmond"));
    address->Add("State", std::string("WA"));
    address->Add("Zip", std::string("98054"));
    // Copies the object rather than the pointer, so the writer meets two objects of one class and
    // has to give the second its own id.
    auto second = std::make_shared<ClassObject>(*address);
    auto pair = std::make_shared<ClassObject>("Pair", library);
    pair->Add("first", address);
    pair->Add("second", second);

    test::StreamBuilder expected;
    // Ids run in the order things are first met: 1 the pair, 2 the library, 3 and 4 the addresses,
    // then 5 to 8 and 9 to 12 for their strings.
    expected.Header().Bytes({12}).I32(2).String(library);
    expected.Bytes({5}).I32(1).String("Pair").I32(2).String("first").String("second");
    expected.Bytes({4, 4}).String("DOJRemotingMetadata.Address").I32(2);
    expected.String("DOJRemotingMetadata.Address").I32(2).I32(2);
    // The pair holds references to 3 and 4, whose records follow it, so a nested object is not
    // written inside its parent.
    expected.Bytes({9}).I32(3).Bytes({9}).I32(4);
    expected.Bytes({5}).I32(3).String("DOJRemotingMetadata.Address").I32(4);
    expected.String("Street").String("City").String("State").String("Zip");
    expected.Bytes({1, 1, 1, 1}).I32(2);
    expected.Bytes({6}).I32(5).String("One Microsoft Way").Bytes({6}).I32(6).String("Redmond");
    expected.Bytes({6}).I32(7).String("WA").Bytes({6}).I32(8).String("98054");
    // The second address takes the short class record: its own id, 4, then 3, the object whose
    // names and types it reuses. Its strings are written in full under new ids, although their
    // text is equal.
    expected.Bytes({1}).I32(4).I32(3);
    expected.Bytes({6}).I32(9).String("One Microsoft Way").Bytes({6}).I32(10).String("Redmond");
    expected.Bytes({6}).I32(11).String("WA").Bytes({6}).I32(12).String("98054");
    expected.End();

    WriteResult written = Writer().Write(pair);
    ASSERT_TRUE(written.Ok()) << written.error->Describe();
    EXPECT_EQ(written.bytes, expected.data);
}

TEST(NrbfRoundTripTest, WritingAGraphItCannotExpressFailsWithTheMember) {
    auto bad = std::make_shared<ClassObject>("Bad", GAME_LIBRARY);
    // The three-argument Add lets the declared type and the value disagree, which the two-argument
    // form gives no way to do.
    bad->Add("count", MemberType::Of(PrimitiveType::Int32), std::string("seven"));
    auto wide = std::make_shared<ClassObject>("Wide", GAME_LIBRARY);
    // U+1F681 takes two UTF-16 units, D83D and DE81, while a Char holds one.
    wide->Add("letter", Primitive::Char(U'\U0001F681'));
    auto badDecimal = std::make_shared<ClassObject>("Price", GAME_LIBRARY);
    badDecimal->Add("price", Primitive::Decimal("1e5"));
    struct Case {
        const char* name;
        Value root;
        const char* message;
    } cases[] = {
        {"primitive root", Primitive::Int32(1), "root"},
        {"mismatched member", bad, "declared Int32"},
        {"character past 16 bits", wide, "not a single UTF-16 unit"},
        {"decimal in exponent form", badDecimal, "not a decimal number"},
    };
    for (const Case& c : cases) {
        WriteResult written = Writer().Write(c.root);
        // Fatal, because the next line dereferences `error`, which is there only after a failed
        // write.
        ASSERT_FALSE(written.Ok()) << c.name;
        EXPECT_NE(written.error->Describe().find(c.message), std::string::npos)
            << c.name << ": " << written.error->Describe();
    }
}

}  // namespace
}  // namespace rotavo::nrbf
