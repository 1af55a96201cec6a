/*
 * Feeds byte streams to the reader and checks that well-formed ones become object graphs, while
 * damaged, oversized or disallowed ones give an error that names its place. Streams are laid down
 * field by field with StreamBuilder, or come from Writer for a richer graph. A result holds a root
 * or an error, so the tests look at Ok() before using either. Offsets count from the first byte,
 * and the header takes 17 (one type byte and four 32-bit integers), so the first record starts at
 * byte 17. Limits and allowed classes are handed over when a Reader is made.
 */
#include <gtest/gtest.h>

#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/Reader.h"
#include "progress/nrbf/StreamBuilder.h"
#include "progress/nrbf/Writer.h"

namespace rotavo::nrbf {
namespace {

using test::StreamBuilder;
using ClassPtr = std::shared_ptr<ClassObject>;
using ArrayPtr = std::shared_ptr<ArrayObject>;

const std::string LIBRARY = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The request of the format document's sample, as an object graph: an object array whose item
// refers forward to a class defined after it.
std::vector<std::uint8_t> DocumentSample() {
    StreamBuilder stream;
    stream.Header();
    // The array has id 1, which is the header's root, and its one item refers to id 2. That id is
    // defined only further down, so the reader cannot resolve the reference on the spot.
    stream.Bytes({16}).I32(1).I32(1).Bytes({9}).I32(2);
    stream.Bytes({12}).I32(3).String(
        "DOJRemotingMetadata, Version=1.0.2622.31326, Culture=neutral, PublicKeyToken=null");
    stream.Bytes({5}).I32(2).String("DOJRemotingMetadata.Address").I32(4);
    stream.String("Street").String("City").String("State").String("Zip");
    stream.Bytes({1, 1, 1, 1}).I32(3);
    stream.Bytes({6}).I32(4).String("One Microsoft Way").Bytes({6}).I32(5).String("Redmond");
    stream.Bytes({6}).I32(6).String("WA").Bytes({6}).I32(7).String("98054");
    return stream.End().data;
}

// A graph with every kind of record, written by our writer.
std::vector<std::uint8_t> RichStream() {
    auto shared = std::make_shared<ClassObject>("Model", LIBRARY);
    shared->Add("name", std::string("starter"));
    shared->Add("price", Primitive::Decimal("9.99"));
    shared->Add("letter", Primitive::Char(U'\u00e9'));
    auto pair = std::make_shared<ClassObject>("System.Collections.Generic.KeyValuePair", "");
    pair->valueType = true;
    pair->Add("key", std::string("k"));
    pair->Add("value", Primitive::Int32(3));
    auto pairs = std::make_shared<ArrayObject>(MemberType::SystemClass(pair->className));
    // The same value type object stands in the list twice, next to a null, so the stream repeats a
    // class layout it has already described.
    pairs->items = {pair, pair, Null{}};
    auto numbers = std::make_shared<ArrayObject>(MemberType::Of(PrimitiveType::Int64));
    numbers->items = {Primitive::Int64(1), Primitive::Int64(-1)};
    auto names = std::make_shared<ArrayObject>(MemberType::String());
    // Two nulls side by side give the writer a run, which the format can store as one record.
    names->items = {std::string("a"), Null{}, Null{}, std::string("b")};
    auto things = std::make_shared<ArrayObject>(MemberType::Object());
    // The model is an item here and the "selected" member below, so the graph has one object
    // reached by two ways.
    things->items = {shared, Primitive::Double(0.5), Null{}};
    auto root = std::make_shared<ClassObject>("State", LIBRARY);
    root->Add("models", things);
    root->Add("selected", shared);
    root->Add("pairs", pairs);
    root->Add("numbers", numbers);
    root->Add("names", names);
    root->Add("flag", Primitive::Boolean(true));
    root->Add("when", Primitive::DateTime(5));
    WriteResult written = Writer().Write(root);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
    // compile in a function that returns bytes.
    EXPECT_TRUE(written.Ok());
    return written.bytes;
}

TEST(NrbfReaderTest, ReadsTheFormatDocumentSampleWithItsForwardReference) {
    ReadResult read = Reader().Read(DocumentSample());
    // The text after << is built only when the assertion fails, so the error is not touched after
    // a good read.
    ASSERT_TRUE(read.Ok()) << read.error->Describe();
    const ArrayObject& arguments = *std::get<ArrayPtr>(read.root);
    ASSERT_EQ(arguments.items.size(), 1u);
    const ClassObject& address = *std::get<ClassPtr>(arguments.items[0]);
    EXPECT_EQ(address.className, "DOJRemotingMetadata.Address");
    EXPECT_EQ(address.libraryName.substr(0, 20), "DOJRemotingMetadata,");
    EXPECT_EQ(std::get<std::string>(*address.Find("Street")), "One Microsoft Way");
    EXPECT_EQ(std::get<std::string>(*address.Find("Zip")), "98054");
}

TEST(NrbfReaderTest, ReferencesToStringsAndValueTypesResolve) {
    // A member referring to a string another member defined, as the runtime writes repeats.
    StreamBuilder stream;
    stream.Header().Bytes({12}).I32(2).String(LIBRARY);
    // Member a defines the string with id 3 and member b holds just a reference to 3. Id 2 is the
    // library, which the class names after its member types.
    stream.Bytes({5}).I32(1).String("Names").I32(2).String("a").String("b").Bytes({1, 1}).I32(2);
    stream.Bytes({6}).I32(3).String("same").Bytes({9}).I32(3).End();
    ReadResult read = Reader().Read(stream.data);
    ASSERT_TRUE(read.Ok()) << read.error->Describe();
    EXPECT_EQ(std::get<std::string>(*std::get<ClassPtr>(read.root)->Find("b")), "same");
}

TEST(NrbfReaderTest, EveryTruncationFailsWithAnOffsetInsideTheData) {
    for (const auto& bytes : {RichStream(), DocumentSample()}) {
        // The whole stream must read first, otherwise the failures below would prove nothing about
        // the cut.
        ASSERT_TRUE(Reader().Read(bytes).Ok());
        // Starts with no bytes at all and ends one byte short, where just the end record is gone.
        // That last case must fail too, although the objects are complete.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            std::span<const std::uint8_t> cut(bytes.data(), length);
            ReadResult read = Reader().Read(cut);
            ASSERT_FALSE(read.Ok()) << "cut at " << length;
            EXPECT_LE(read.error->offset, length) << read.error->Describe();
            EXPECT_FALSE(read.error->record.empty()) << read.error->Describe();
        }
    }
}

TEST(NrbfReaderTest, ByteFlipsNeverCrashAndFailuresSayWhere) {
    std::vector<std::uint8_t> bytes = RichStream();
    std::size_t failures = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each mask is applied with XOR and none is 0, so the damaged copy always differs: lowest
        // bit, highest bit, all bits, or all but the highest.
        for (std::uint8_t flip : {0x01, 0x80, 0xFF, 0x7F}) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[i] ^= flip;
            ReadResult read = Reader().Read(damaged);
            // A flip inside a number or a text can give another valid stream, so success is
            // allowed. Reaching the end of the loop is what shows that nothing crashed.
            if (read.Ok()) continue;
            ++failures;
            EXPECT_LE(read.error->offset, damaged.size()) << read.error->Describe();
            EXPECT_FALSE(read.error->message.empty());
        }
    }
    // Most flips land in structure, not in a free value.
    EXPECT_GT(failures, bytes.size());
}

// Offset and record must match exactly, while message is only a part of the full text, so wording
// around it may change.
struct BadStream {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t offset;
    const char* record;
    const char* message;
};

std::vector<BadStream> BadStreams() {
    std::vector<BadStream> cases;
    auto add = [&](const char* name, StreamBuilder stream, std::size_t offset, const char* record,
                   const char* message) {
        cases.push_back({name, stream.data, offset, record, message});
    };
    // The auto return type gives back a builder by value, so it does not depend on the temporary
    // made inside the lambda.
    auto header = [](std::int32_t root = 1) { return StreamBuilder().Header(root); };
    add("not a stream", StreamBuilder().Bytes({0x7B, 0x22}), 0, "SerializationHeaderRecord",
        "does not start");
    // The header is written by hand here. The type byte, the root id and the second integer take 1
    // + 4 + 4 bytes, so the major version 2 sits at byte 9.
    add("version 2.0", StreamBuilder().Bytes({0}).I32(1).I32(-1).I32(2).I32(0).End(), 9,
        "SerializationHeaderRecord", "version 2.0");
    add("unknown record", header().Bytes({0x30}), 17, "record", "unknown record type 48");
    add("method call", header().Bytes({21}), 17, "BinaryMethodCall", "not supported");
    // A record with a one-letter string takes 7 bytes: type, four for the id, length and letter.
    // 17 + 7 = 24 is where the end record is looked for.
    add("no end record", header().Bytes({6}).I32(1).String("x"), 24, "record", "needs 1 bytes");
    add("trailing bytes", header().Bytes({6}).I32(1).String("x").End().Bytes({0}), 25, "record",
        "goes on for 1 bytes");
    add("root never defined", header(7).Bytes({6}).I32(1).String("x").End(), 1,
        "SerializationHeaderRecord", "root object id 7");
    // The length is stored seven bits to a byte, lowest first, so these five bytes mean
    // 2147483647. In the next case the last byte carries bits that no 32-bit length can hold.
    add("huge string", header().Bytes({6}).I32(1).Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}), 22,
        "BinaryObjectString", "runs past the end");
    add("bad length prefix", header().Bytes({6}).I32(1).Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 22,
        "BinaryObjectString", "bad length prefix");
    // 0xC3 opens a two-byte character, but 0x28 cannot continue one. The error points at the text,
    // one byte after its length at 22.
    add("broken UTF-8", header().Bytes({6}).I32(1).Bytes({2, 0xC3, 0x28}).End(), 23,
        "BinaryObjectString", "not valid UTF-8");
    add("duplicate id", header().Bytes({6}).I32(1).String("a").Bytes({6}).I32(1).String("b").End(),
        24, "BinaryObjectString", "defined twice (first at byte 17)");
    add("huge primitive array", header().Bytes({15}).I32(1).I32(0x7FFFFFFF).Bytes({8}), 22,
        "ArraySinglePrimitive", "array length 2147483647 runs past");
    // A run of nulls takes five bytes however long it is, so an object array's length cannot be
    // checked against the bytes left, as a primitive array's can. The item limit has to stop it at
    // the length field, before memory is set aside.
    add("huge run of nulls",
        header().Bytes({16}).I32(1).I32(0x7FFFFFFF).Bytes({14}).I32(0x7FFFFFFF).End(), 22,
        "ArraySingleObject", "exceed the limit");
    add("null run overruns", header().Bytes({16}).I32(1).I32(2).Bytes({13, 3}).End(), 26,
        "ObjectNullMultiple256", "run of 3 nulls at item 0");
    add("negative length", header().Bytes({17}).I32(1).I32(-1), 22, "ArraySingleString",
        "array length is negative");
    add("huge member count", header().Bytes({4}).I32(1).String("C").I32(0x40000000), 24,
        "SystemClassWithMembersAndTypes", "member count 1073741824 runs past");
    // The array's type, id and length fill bytes 17 to 25, so its first item is at 26. A reference
    // may point forward, so it is known to dangle only once the stream has been read.
    add("dangling reference", header().Bytes({16}).I32(1).I32(1).Bytes({9}).I32(5).End(), 26,
        "MemberReference", "object id 5, which is never defined");
    add("library missing", header().Bytes({5}).I32(1).String("C").I32(0).I32(3).End(), 28,
        "ClassWithMembersAndTypes", "library id 3");
    add("metadata missing", header().Bytes({1}).I32(1).I32(9).End(), 22, "ClassWithId",
        "metadata id 9");
    // The second object, at byte 40, borrows the layout of the first by its id, stored at 45.
    // Three members need at least three bytes, but after the id only the end record's single byte
    // is left.
    add("repeated layout past the end",
        header()
            .Bytes({4})
            .I32(1)
            .String("C")
            .I32(3)
            .String("a")
            .String("b")
            .String("c")
            .Bytes({2, 2, 2, 10, 10, 10, 1})
            .I32(2)
            .I32(1)
            .End(),
        45, "ClassWithId", "3 members run past the end");
    add("multi-dimensional", header().Bytes({7}).I32(1).Bytes({2}).I32(2), 22, "BinaryArray",
        "array kind 2");
    add("members without types", header().Bytes({2}).I32(1).String("C").I32(0).End(), 17,
        "SystemClassWithMembers", "not supported");
    add("boolean 2", header().Bytes({16}).I32(1).I32(1).Bytes({8, 1, 2}).End(), 28,
        "MemberPrimitiveTyped", "boolean byte 2");
    // These four bytes are one valid UTF-8 character, U+1F681, which is above 0xFFFF and so does
    // not fit a single 16-bit unit.
    add("character past 16 bits",
        header().Bytes({16}).I32(1).I32(1).Bytes({8, 3, 0xF0, 0x9F, 0x9A, 0x81}).End(), 28,
        "MemberPrimitiveTyped", "outside the 16-bit range");
    add("bad decimal", header().Bytes({16}).I32(1).I32(1).Bytes({8, 5}).String("1.2.3").End(), 28,
        "MemberPrimitiveTyped", "not a decimal");
    // Two arrays holding each other.
    add("cycle",
        header()
            .Bytes({16})
            .I32(1)
            .I32(1)
            .Bytes({9})
            .I32(2)
            .Bytes({16})
            .I32(2)
            .I32(1)
            .Bytes({9})
            .I32(1)
            .End(),
        17, "array record", "reference cycle");
    return cases;
}

TEST(NrbfReaderTest, DamagedStreamsNameTheOffsetTheRecordAndTheFault) {
    for (const BadStream& c : BadStreams()) {
        ReadResult read = Reader().Read(c.bytes);
        ASSERT_FALSE(read.Ok()) << c.name;
        EXPECT_EQ(read.error->offset, c.offset) << c.name << ": " << read.error->Describe();
        EXPECT_EQ(read.error->record, c.record) << c.name << ": " << read.error->Describe();
        EXPECT_NE(read.error->message.find(c.message), std::string::npos)
            << c.name << ": " << read.error->Describe();
    }
}

// A chain of value types written in place, each inside the last.
std::vector<std::uint8_t> NestedInPlace(int levels) {
    StreamBuilder stream;
    stream.Header();
    for (int i = 0; i < levels; ++i) {
        // Each class has one member, and the next class record is written as its value, so the
        // depth grows by one per round. No record closes a class; it ends with its last member.
        stream.Bytes({4}).I32(i + 1).String("Node").I32(1).String("next").Bytes({2});
    }
    stream.Bytes({10});
    return stream.End().data;
}

// A chain of objects each referring to the next, written one after the other.
std::vector<std::uint8_t> ReferenceChain(int length) {
    StreamBuilder stream;
    stream.Header();
    for (int i = 1; i <= length; ++i) {
        stream.Bytes({16}).I32(i).I32(1);
        // With a length of 3 this gives 1 to 2, 2 to 3, and a null in the third. The records lie
        // side by side, so only following the references reveals the depth.
        if (i < length) {
            stream.Bytes({9}).I32(i + 1);
        } else {
            stream.Bytes({10});
        }
    }
    return stream.End().data;
}

TEST(NrbfReaderTest, NestingIsBoundedWhetherInPlaceOrByReference) {
    ReadOptions options;
    // The limit itself is still allowed: ten levels read and eleven fail, for both shapes.
    options.limits.maxDepth = 10;
    Reader reader(options);
    EXPECT_TRUE(reader.Read(NestedInPlace(10)).Ok());
    EXPECT_TRUE(reader.Read(ReferenceChain(10)).Ok());
    for (const auto& bytes : {NestedInPlace(11), ReferenceChain(11)}) {
        ReadResult read = reader.Read(bytes);
        ASSERT_FALSE(read.Ok());
        EXPECT_NE(read.error->message.find("nest deeper than 10"), std::string::npos)
            << read.error->Describe();
    }
    // The default limit stops a long chain before it could overflow the stack when freed.
    EXPECT_FALSE(Reader().Read(ReferenceChain(100000)).Ok());
}

TEST(NrbfReaderTest, ObjectAndItemCountsAreBounded) {
    // Three strings in an array of three: four objects, three items.
    StreamBuilder stream;
    stream.Header().Bytes({17}).I32(1).I32(3);
    // Ids go from 2 to 4, as the array already has id 1.
    for (int i = 0; i < 3; ++i) stream.Bytes({6}).I32(i + 2).String("s");
    stream.End();
    struct Case {
        std::size_t maxObjects;
        std::size_t maxItems;
        const char* message;
    } cases[] = {
        {4, 3, nullptr},
        {3, 3, "more than 3 objects"},
        {4, 2, "exceed the limit of 2"},
    };
    // The first case sits exactly on both limits and must pass. The others lower one limit by one
    // each, so the message shows which of the two was hit.
    for (const Case& c : cases) {
        ReadOptions options;
        options.limits.maxObjects = c.maxObjects;
        options.limits.maxItems = c.maxItems;
        ReadResult read = Reader(options).Read(stream.data);
        if (!c.message) {
            EXPECT_TRUE(read.Ok()) << read.error->Describe();
            continue;
        }
        ASSERT_FALSE(read.Ok()) << c.message;
        EXPECT_NE(read.error->message.find(c.message), std::string::npos) << read.error->Describe();
    }
}

TEST(NrbfReaderTest, OnlyAllowedClassesAreRead) {
    ReadOptions options;
    // The graph uses three classes and this list leaves out the key-value pair, so one unlisted
    // class is enough to refuse the whole stream. The longer list below makes the same bytes
    // readable.
    options.allowClass = ReadOptions::Only({"State", "Model"});
    EXPECT_TRUE(Reader(options).Read(RichStream()).Ok() == false);
    options.allowClass =
        ReadOptions::Only({"State", "Model", "System.Collections.Generic.KeyValuePair"});
    EXPECT_TRUE(Reader(options).Read(RichStream()).Ok());

    // The root is a plain array and the class is only its item, yet the read fails, so the check
    // covers nested classes as well as the root.
    ReadResult read = Reader(options).Read(DocumentSample());
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.error->record, "ClassWithMembersAndTypes");
    EXPECT_NE(read.error->message.find("\"DOJRemotingMetadata.Address\" is not one"),
              std::string::npos);
}

}  // namespace
}  // namespace rotavo::nrbf
