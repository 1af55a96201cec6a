/*
 * Turns a serialized byte stream into a graph of values, or into an error that names the byte and
 * record at fault. Each Read call builds a Parser, whose Run makes one forward pass over the
 * header and the records up to the end record, keeping libraries, class layouts and objects in
 * maps by id. References may point forward, so they are queued and patched after the pass; only
 * then is the root looked up and the graph checked. The read position, current record name and
 * item total are shared by the read methods, and failures take their context from them.
 */
#include "progress/nrbf/Reader.h"

#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/GraphCheck.h"
#include "progress/nrbf/RecordType.h"
#include "progress/nrbf/TypeName.h"
#include "progress/nrbf/Utf8.h"

namespace rotavo::nrbf {
namespace {

// Thrown inside the parser only; Read turns it into the result's error.
struct Failure {
    NrbfError error;
};

// The shape a class record spells out, shared by later records that reuse it by id. names and
// types run in parallel, and ReadLayout fills both to the member count before the layout is
// stored.
struct ClassLayout {
    std::string className;
    std::string libraryName;
    std::vector<std::string> names;
    std::vector<MemberType> types;
};

// What an object id stands for, with the start of its record so that a second definition can
// report where the first one was.
struct Defined {
    Value value;
    std::size_t offset;
};

// A member or item that refers to an object by id, filled in once every record is read. The
// slot lives inside a heap object whose member or item vector is sized before it is filled, so
// the pointer stays valid.
struct Fixup {
    Value* slot;
    std::int32_t id;
    std::size_t offset;
};

// Holds the state of a single read and is meant for one Run. The bytes and the options are
// borrowed, so both must outlive the parser.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const ReadOptions& options)
        : bytes(bytes), options(options) {}

    ~Parser() {
        // Break every link so objects left behind by a failed read (a cycle among them
        // included) are freed.
        if (!succeeded) {
            // These lists hold every object made, even one no value had reached when the read
            // failed. They still own the objects while the links are cut, so clearing a long chain
            // does not run down it destructor by destructor.
            for (auto& object : classes) object->members.clear();
            for (auto& array : arrays) array->items.clear();
        }
    }

    Value Run() {
        ReadHeader();
        while (true) {
            Begin();
            std::uint8_t code = U8();
            if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
            if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            ReadTopLevel(code);
        }
        // The end record has to be the last thing in the data, so trailing bytes are an error and
        // not ignored.
        if (pos != bytes.size()) {
            Fail("the stream goes on for " + std::to_string(bytes.size() - pos) +
                 " bytes after its end record");
        }
        // The order from here on matters: the graph check follows links that this step fills in,
        // and succeeded is set last so that a failure in any step still has its links cut by the
        // destructor.
        ResolveReferences();
        auto root = objects.find(rootId);
        if (root == objects.end()) {
            recordName = "SerializationHeaderRecord";
            // Offset 1 is where the root id sits in the header, just after the record type byte.
            Fail("the root object id " + std::to_string(rootId) + " is never defined", 1);
        }
        CheckGraph();
        succeeded = true;
        return root->second.value;
    }

private:
    // Without an offset the error points at pos, which has already moved past any field just read.
    // Methods that read first and judge afterwards save the start in a local and pass it.
    [[noreturn]] void Fail(std::string message) { Fail(std::move(message), pos); }
    [[noreturn]] void Fail(std::string message, std::size_t offset) {
        throw Failure{{offset, recordName, std::move(message)}};
    }

    // Marks the start of the next record. Nested records overwrite recordStart, so a method that
    // needs its own start later must copy it before reading on.
    void Begin() {
        recordStart = pos;
        recordName = "record";
    }

    void Need(std::size_t count) {
        // Compares with what is left instead of adding to pos, since that sum could overflow. pos
        // never passes the end, so the subtraction cannot wrap.
        if (bytes.size() - pos < count) {
            Fail("needs " + std::to_string(count) + " bytes but only " +
                 std::to_string(bytes.size() - pos) + " are left");
        }
    }

    // Assembles the value byte by byte, so the host's byte order plays no part: 2C 01 gives 0x2C +
    // (0x01 << 8) = 300. count must not exceed 8, or the shift would be too wide.
    std::uint64_t Little(std::size_t count) {
        Need(count);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value |= static_cast<std::uint64_t>(bytes[pos + i]) << (8 * i);
        }
        pos += count;
        return value;
    }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Little(4))); }

    // A count or length field: never negative, and reported with the field's name.
    std::size_t Count(const char* what) {
        std::size_t at = pos;
        std::int32_t value = I32();
        // Must come before the cast, which would turn -1 into a huge size.
        if (value < 0) Fail(std::string(what) + " is negative (" + std::to_string(value) + ")", at);
        return static_cast<std::size_t>(value);
    }

    std::string LengthPrefixedString(const char* what) {
        std::size_t at = pos;
        std::uint32_t length = 0;
        // The length comes in groups of seven bits, lowest first, with the top bit set on each
        // byte but the last. AC 02 gives 44 + (2 << 7) = 300.
        for (int i = 0;; ++i) {
            std::uint8_t byte = U8();
            // The fifth byte lands at bit 28, so only its low three bits may be set, which caps
            // the length at 2^31 - 1. The mask covers the continuation bit too, so the loop ends
            // here at the latest.
            if (i == 4 && (byte & 0xF8) != 0) Fail(std::string(what) + ": bad length prefix", at);
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) break;
        }
        if (bytes.size() - pos < length) {
            Fail(std::string(what) + ": length " + std::to_string(length) +
                     " runs past the end of the data (" + std::to_string(bytes.size() - pos) +
                     " bytes left)",
                 at);
        }
        std::string text(reinterpret_cast<const char*>(bytes.data() + pos), length);
        // pos has not moved yet, so this error points at the first byte of the text, while the
        // length errors point at the prefix.
        if (!IsValidUtf8(text)) Fail(std::string(what) + " is not valid UTF-8", pos);
        pos += length;
        return text;
    }

    // Reads a bare value whose type the caller already knows. Char and Decimal need cases of their
    // own because FixedSize gives 0 for them: the default branch would read no bytes and return
    // zero.
    Primitive ReadPrimitive(PrimitiveType type) {
        std::size_t at = pos;
        switch (type) {
            case PrimitiveType::Char: {
                Need(1);
                std::size_t length = Utf8SequenceLength(bytes[pos]);
                if (length == 0 || bytes.size() - pos < length) Fail("bad UTF-8 character", at);
                std::string sequence(reinterpret_cast<const char*>(bytes.data() + pos), length);
                if (!IsValidUtf8(sequence)) Fail("bad UTF-8 character", at);
                // The runtime's characters are single UTF-16 units.
                char32_t codePoint = DecodeUtf8(sequence);
                if (codePoint > 0xFFFF) Fail("a character outside the 16-bit range", at);
                pos += length;
                return Primitive::Char(codePoint);
            }
            case PrimitiveType::Decimal: {
                std::string text = LengthPrefixedString("decimal");
                if (!IsDecimalText(text)) Fail("\"" + text + "\" is not a decimal number", at);
                return Primitive::Decimal(std::move(text));
            }
            case PrimitiveType::Boolean: {
                std::uint8_t value = U8();
                // Primitive::Boolean keeps only 0 or 1, so a byte of 2 accepted as true could not
                // be written back unchanged.
                if (value > 1) Fail("boolean byte " + std::to_string(value) + " is not 0 or 1", at);
                return Primitive::Boolean(value == 1);
            }
            case PrimitiveType::DateTime: {
                std::uint64_t value = Little(8);
                // The kind sits in the top two bits above the tick count, so the shift leaves just
                // the kind; 0, 1 and 2 pass.
                if ((value >> 62) == 3) Fail("date kind 3 is not defined", at);
                return Primitive::DateTime(value);
            }
            default:
                return Primitive::FromBits(type, Little(FixedSize(type)));
        }
    }

    PrimitiveType PrimitiveCode() {
        std::size_t at = pos;
        std::uint8_t code = U8();
        // Checked before the cast, because the switches over PrimitiveType cover only the listed
        // codes.
        if (!IsPrimitiveType(code)) {
            Fail("primitive type code " + std::to_string(code) + " is not a primitive value type",
                 at);
        }
        return static_cast<PrimitiveType>(code);
    }

    // A library must be defined before its first use; unlike object references, library ids are
    // not patched later. The returned reference points into the map and stays valid when more
    // libraries are added.
    const std::string& LibraryName(std::int32_t id, std::size_t at) {
        auto library = libraries.find(id);
        if (library == libraries.end()) {
            Fail("library id " + std::to_string(id) + " has no library record before it", at);
        }
        return library->second;
    }

    void ReadHeader() {
        recordStart = 0;
        recordName = "SerializationHeaderRecord";
        if (U8() != 0) Fail("the data does not start with a serialization header", 0);
        // Only stored for now: the root object comes later in the stream, so Run looks it up after
        // the last record.
        rootId = I32();
        I32();  // The header id is ignored on read.
        std::size_t at = pos;
        std::int32_t major = I32();
        std::int32_t minor = I32();
        if (major != 1 || minor != 0) {
            Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                     " is not 1.0",
                 at);
        }
    }

    void ReadLibrary() {
        recordName = "BinaryLibrary";
        std::size_t at = pos;
        std::int32_t id = I32();
        std::string name = LengthPrefixedString("library name");
        // emplace leaves an existing entry alone and reports false, so a repeated id cannot
        // silently rename a library.
        if (!libraries.emplace(id, std::move(name)).second) {
            Fail("library id " + std::to_string(id) + " is defined twice", at);
        }
    }

    // Registers a string, class or array under its id; the three share one id space. Classes and
    // arrays are registered before their contents are read, so an id defined again inside an
    // object is caught as well. Negative ids are accepted here, although ReadValue refuses
    // references to them.
    void Define(std::int32_t id, Value value, std::size_t at) {
        if (id == 0) Fail("object id 0 is not allowed", at);
        if (objects.size() >= options.limits.maxObjects) {
            Fail("more than " + std::to_string(options.limits.maxObjects) + " objects", at);
        }
        // If the id is taken, the first entry stays untouched and its offset is still there for
        // the message.
        auto [existing, added] = objects.try_emplace(id, Defined{std::move(value), at});
        if (!added) {
            Fail("object id " + std::to_string(id) + " is defined twice (first at byte " +
                     std::to_string(existing->second.offset) + ")",
                 at);
        }
    }

    // Charges members and items to one total for the whole stream. Callers must do this before
    // allocating room for them. The total never passes the limit, so the subtraction cannot wrap,
    // while items + count could. With a limit of 100 and 90 spent, 10 more pass and 11 fail.
    void Spend(std::size_t count, std::size_t at) {
        if (count > options.limits.maxItems - items) {
            Fail(std::to_string(count) + " members or items exceed the limit of " +
                     std::to_string(options.limits.maxItems) + " in one stream",
                 at);
        }
        items += count;
    }

    // Reads what follows a type code: one byte for the primitive kinds, a name for a system class,
    // a name and library id for other classes, and nothing for the rest. Codes from BinaryTypeCode
    // are already in range, so they do not reach the Fail at the end.
    MemberType ReadTypeInfo(std::uint8_t binaryType) {
        std::size_t at = pos;
        switch (static_cast<BinaryType>(binaryType)) {
            case BinaryType::Primitive:
                return MemberType::Of(PrimitiveCode());
            case BinaryType::PrimitiveArray:
                return MemberType::PrimitiveArray(PrimitiveCode());
            case BinaryType::String:
                return MemberType::String();
            case BinaryType::Object:
                return MemberType::Object();
            case BinaryType::ObjectArray:
                return MemberType::ObjectArray();
            case BinaryType::StringArray:
                return MemberType::StringArray();
            case BinaryType::SystemClass:
                return MemberType::SystemClass(LengthPrefixedString("class name"));
            case BinaryType::Class: {
                std::string name = LengthPrefixedString("class name");
                std::size_t libraryAt = pos;
                std::int32_t library = I32();
                return MemberType::Class(std::move(name), LibraryName(library, libraryAt));
            }
        }
        Fail("member type code " + std::to_string(binaryType) + " is not defined", at);
    }

    std::uint8_t BinaryTypeCode() {
        std::size_t at = pos;
        std::uint8_t code = U8();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            Fail("member type code " + std::to_string(code) + " is not defined", at);
        }
        return code;
    }

    void CheckAllowed(const std::string& className, std::size_t at) {
        // With no filter set, every class name passes.
        if (!options.allowClass) return;
        // A generic class is allowed when its definition and all its arguments are.
        auto name = TypeName::Parse(className);
        if (!name || !name->All(options.allowClass)) {
            Fail("class \"" + className + "\" is not one this file may contain", at);
        }
    }

    // ClassInfo and MemberTypeInfo; the library id follows for classes outside the system library.
    std::shared_ptr<ClassLayout> ReadLayout(bool withLibrary, std::int32_t& id) {
        auto layout = std::make_shared<ClassLayout>();
        id = I32();
        std::size_t nameAt = pos;
        layout->className = LengthPrefixedString("class name");
        CheckAllowed(layout->className, nameAt);
        std::size_t countAt = pos;
        std::size_t count = Count("member count");
        // Each member takes at least a name length byte and a type byte.
        if (count > (bytes.size() - pos) / 2) {
            Fail("member count " + std::to_string(count) + " runs past the end of the data",
                 countAt);
        }
        Spend(count, countAt);
        layout->names.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            layout->names.push_back(LengthPrefixedString("member name"));
        }
        // The stream groups these fields: all names, then all type codes, then the extra data of
        // the types in the same order. The codes must therefore be collected before ReadTypeInfo
        // can start. An Int32 member followed by a String member arrives as codes 0 and 1, then a
        // single byte 8.
        std::vector<std::uint8_t> codes;
        codes.reserve(count);
        for (std::size_t i = 0; i < count; ++i) codes.push_back(BinaryTypeCode());
        layout->types.reserve(count);
        for (std::uint8_t code : codes) layout->types.push_back(ReadTypeInfo(code));
        if (withLibrary) {
            std::size_t libraryAt = pos;
            layout->libraryName = LibraryName(I32(), libraryAt);
        }
        return layout;
    }

    // Lists an object for GraphCheck. The raw pointer lasts only as long as classes or arrays owns
    // the object, so callers put it there first. Calling this before the contents are read keeps
    // the list in record order, outer objects ahead of nested ones.
    void NoteNode(const void* node, bool isClass, std::int32_t id, std::size_t at) {
        graph.push_back({node, isClass, id, at});
    }

    // Reads one of the three class records together with the member values after it. Classes
    // nested in place return here through ReadValue one level deeper, so the depth limit bounds
    // this recursion: a limit of 3 admits depths 0, 1 and 2.
    std::shared_ptr<ClassObject> ReadClass(std::uint8_t code, std::size_t depth) {
        std::size_t at = recordStart;
        if (depth >= options.limits.maxDepth) {
            Fail("objects nest deeper than " + std::to_string(options.limits.maxDepth), at);
        }
        std::int32_t id = 0;
        std::shared_ptr<ClassLayout> layout;
        switch (static_cast<RecordType>(code)) {
            case RecordType::ClassWithId: {
                id = I32();
                std::size_t metaAt = pos;
                std::int32_t metadataId = I32();
                // Only records that spell out a layout add one, so the metadata id must name such
                // a record and not another ClassWithId.
                auto found = layouts.find(metadataId);
                if (found == layouts.end()) {
                    Fail("metadata id " + std::to_string(metadataId) +
                             " names no earlier class record",
                         metaAt);
                }
                layout = found->second;
                // Every member value takes at least a byte.
                if (layout->names.size() > bytes.size() - pos) {
                    Fail(std::to_string(layout->names.size()) +
                             " members run past the end of the data",
                         metaAt);
                }
                // A short record can create as many members as its layout has, so each reuse is
                // charged again.
                Spend(layout->names.size(), metaAt);
                break;
            }
            case RecordType::SystemClassWithMembersAndTypes:
                layout = ReadLayout(false, id);
                // Stored before the member values are read, so an object nested in this one can
                // already reuse the layout. A repeated id replaces the entry here, but Define then
                // fails the whole read.
                layouts[id] = layout;
                break;
            default:
                layout = ReadLayout(true, id);
                layouts[id] = layout;
                break;
        }
        auto object = std::make_shared<ClassObject>(layout->className, layout->libraryName);
        object->offset = at;
        // Owned by this list before anything else can fail, so the destructor can cut its links.
        classes.push_back(object);
        Define(id, object, at);
        NoteNode(object.get(), true, id, at);
        std::size_t count = layout->names.size();
        object->members.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            object->members[i].name = layout->names[i];
            object->members[i].type = layout->types[i];
        }
        for (std::size_t i = 0; i < count; ++i) {
            Member& member = object->members[i];
            if (member.type.binaryType == BinaryType::Primitive) {
                // A primitive member has no record of its own, so errors name the member and class
                // instead. NextRecord sets the name again for the next member that is a record.
                recordName = "member \"" + member.name + "\" of " + layout->className;
                member.value = ReadPrimitive(member.type.primitiveType);
                continue;
            }
            std::uint8_t next = NextRecord();
            if (next == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ||
                next == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
                Fail("a run of nulls stands where one member value belongs", recordStart);
            }
            // Passes this object's own depth; ReadValue adds one when it meets a nested class.
            ReadValue(next, member.value, depth);
        }
        return object;
    }

    // The next record code, after any library records before it.
    std::uint8_t NextRecord() {
        while (true) {
            // Runs again after each library record, so recordStart ends up at the record whose
            // code is returned.
            Begin();
            std::uint8_t code = U8();
            if (code != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                const char* name = RecordTypeName(code);
                recordName = name ? name : "record";
                return code;
            }
            ReadLibrary();
        }
    }

    // A member value or array item that is a record: null, string, reference, typed primitive
    // or a class written in place.
    void ReadValue(std::uint8_t code, Value& slot, std::size_t depth) {
        std::size_t at = recordStart;
        switch (static_cast<RecordType>(code)) {
            case RecordType::ObjectNull:
                slot = Null{};
                return;
            case RecordType::MemberReference: {
                std::int32_t id = I32();
                if (id <= 0) Fail("reference to object id " + std::to_string(id), at);
                // The target may not have been read yet, so the slot stays null until
                // ResolveReferences fills it.
                fixups.push_back({&slot, id, at});
                return;
            }
            case RecordType::BinaryObjectString:
                // ReadString also registers the text under its id, so references elsewhere can
                // name it.
                slot = ReadString();
                return;
            case RecordType::MemberPrimitiveTyped:
                slot = ReadPrimitive(PrimitiveCode());
                return;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                auto object = ReadClass(code, depth + 1);
                // Set only for objects written in place; those read at the top level do not pass
                // through here.
                object->valueType = true;
                slot = object;
                return;
            }
            default:
                break;
        }
        // Array records end up here too: they are accepted only at the top level, and a member
        // reaches them through a reference.
        UnexpectedRecord(code, "where a member value belongs");
    }

    [[noreturn]] void UnexpectedRecord(std::uint8_t code, const char* where) {
        const char* name = RecordTypeName(code);
        if (!name) Fail("unknown record type " + std::to_string(code), recordStart);
        Fail(std::string(name) + " record " + where + " is not supported", recordStart);
    }

    std::string ReadString() {
        std::size_t at = recordStart;
        std::int32_t id = I32();
        std::string text = LengthPrefixedString("string");
        Define(id, text, at);
        return text;
    }

    void ReadItems(ArrayObject& array, std::size_t length, std::size_t lengthAt) {
        const MemberType& type = array.itemType;
        if (type.binaryType == BinaryType::Primitive) {
            std::size_t size = FixedSize(type.primitiveType);
            // Char and Decimal take at least one byte each, so 1 is a lower bound and avoids a
            // division by zero. With 40 bytes left, an Int32 array may claim 10 items and a Char
            // array 40.
            if (size == 0) size = 1;
            if (length > (bytes.size() - pos) / size) {
                Fail("array length " + std::to_string(length) + " runs past the end of the data",
                     lengthAt);
            }
        }
        // Arrays of records get no length check against the bytes left, since a null run of a few
        // bytes can stand for many items. This limit is what bounds the allocation below.
        Spend(length, lengthAt);
        array.items.resize(length);
        // Item names are built from this copy; appending to recordName itself would add another
        // suffix for each item.
        std::string arrayName = recordName;
        for (std::size_t i = 0; i < length;) {
            if (type.binaryType == BinaryType::Primitive) {
                recordName = arrayName + " item " + std::to_string(i);
                array.items[i++] = ReadPrimitive(type.primitiveType);
                continue;
            }
            std::uint8_t code = NextRecord();
            std::size_t nulls = 0;
            if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
                nulls = U8();
            } else if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
                nulls = Count("null count");
            } else {
                // Arrays are read at the top level and count as depth 0, so a class written as an
                // item is read at depth 1.
                ReadValue(code, array.items[i++], 0);
                continue;
            }
            // An empty run is refused, and a longer one than the rest would carry i past the end.
            // At item 3 of 5, runs of 1 and 2 fit. i is below length here, so the subtraction
            // cannot wrap.
            if (nulls == 0 || nulls > length - i) {
                Fail("a run of " + std::to_string(nulls) + " nulls at item " + std::to_string(i) +
                         " does not fit an array of " + std::to_string(length),
                     recordStart);
            }
            i += nulls;  // The items are already null.
        }
    }

    Value ReadArray(std::uint8_t code) {
        std::size_t at = recordStart;
        std::int32_t id = I32();
        MemberType itemType;
        std::size_t length = 0;
        // In the three short forms the length follows the id directly. A BinaryArray has its kind
        // and rank in between, so that branch sets this again.
        std::size_t lengthAt = pos;
        switch (static_cast<RecordType>(code)) {
            case RecordType::ArraySinglePrimitive:
                length = Count("array length");
                itemType = MemberType::Of(PrimitiveCode());
                break;
            case RecordType::ArraySingleObject:
                length = Count("array length");
                itemType = MemberType::Object();
                break;
            case RecordType::ArraySingleString:
                length = Count("array length");
                itemType = MemberType::String();
                break;
            // ReadTopLevel passes on four codes only, so this branch is BinaryArray.
            default: {
                std::size_t kindAt = pos;
                std::uint8_t kind = U8();
                if (kind != 0) {
                    Fail("array kind " + std::to_string(kind) +
                             " is not supported (only single-dimensional arrays)",
                         kindAt);
                }
                std::size_t rankAt = pos;
                std::int32_t rank = I32();
                if (rank != 1) {
                    Fail("a single-dimensional array has rank " + std::to_string(rank), rankAt);
                }
                lengthAt = pos;
                length = Count("array length");
                itemType = ReadTypeInfo(BinaryTypeCode());
                break;
            }
        }
        auto array = std::make_shared<ArrayObject>(itemType);
        // As with classes, ownership and the id are settled before the items are read.
        arrays.push_back(array);
        Define(id, array, at);
        NoteNode(array.get(), false, id, at);
        ReadItems(*array, length, lengthAt);
        return array;
    }

    // Handles a record that stands on its own. What the readers return is dropped, because each
    // object has already been registered by id and is found again through the root id or a
    // reference.
    void ReadTopLevel(std::uint8_t code) {
        const char* name = RecordTypeName(code);
        recordName = name ? name : "record";
        switch (static_cast<RecordType>(code)) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                ReadClass(code, 0);
                return;
            case RecordType::BinaryObjectString:
                ReadString();
                return;
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                ReadArray(code);
                return;
            default:
                break;
        }
        UnexpectedRecord(code, "at the top level");
    }

    // Runs once all records are in, so forward and backward references are looked up alike. pos is
    // at the end of the data by now, so errors use the offset saved with each reference.
    void ResolveReferences() {
        recordName = "MemberReference";
        for (const Fixup& fixup : fixups) {
            auto target = objects.find(fixup.id);
            if (target == objects.end()) {
                Fail("reference to object id " + std::to_string(fixup.id) +
                         ", which is never defined",
                     fixup.offset);
            }
            *fixup.slot = target->second.value;
        }
    }

    // ReadClass limits only nesting in place. References can join objects into longer chains or
    // cycles, and those show up only after they are resolved.
    void CheckGraph() {
        if (auto error = GraphCheck::Check(graph, options.limits.maxDepth)) {
            throw Failure{std::move(*error)};
        }
    }

    std::span<const std::uint8_t> bytes;
    // Kept as a reference, so the limits and the filter are those of the Reader that started the
    // read.
    const ReadOptions& options;
    std::size_t pos = 0;
    std::size_t recordStart = 0;
    std::string recordName;
    std::int32_t rootId = 0;
    std::size_t items = 0;
    bool succeeded = false;
    std::unordered_map<std::int32_t, std::string> libraries;
    // Keyed by the object id of the class record that spelled the layout out.
    std::unordered_map<std::int32_t, std::shared_ptr<ClassLayout>> layouts;
    std::unordered_map<std::int32_t, Defined> objects;
    std::vector<GraphCheck::Node> graph;
    std::vector<std::shared_ptr<ClassObject>> classes;
    std::vector<std::shared_ptr<ArrayObject>> arrays;
    std::vector<Fixup> fixups;
};

}  // namespace

// Makes a filter that owns its set of names and matches them exactly. CheckAllowed applies it to
// the parts of a generic class, so the definition and its arguments must each be in the set.
std::function<bool(const std::string&)> ReadOptions::Only(std::set<std::string> names) {
    return [names = std::move(names)](const std::string& name) { return names.contains(name); };
}

Reader::Reader(ReadOptions options) : options(std::move(options)) {}

// Each call gets a fresh Parser, so no ids or totals carry over between reads. root is assigned
// only when Run returns, so it stays at its default if the read fails.
ReadResult Reader::Read(std::span<const std::uint8_t> bytes) const {
    ReadResult result;
    try {
        // Lives inside the try block, so its destructor has freed the partial graph by the time a
        // handler builds the error.
        Parser parser(bytes, options);
        result.root = parser.Run();
    } catch (const Failure& failure) {
        result.error = failure.error;
    } catch (const std::bad_alloc&) {
        // No position is known here, and the empty record name makes Describe leave out the
        // parentheses.
        result.error = NrbfError{0, "", "out of memory while reading"};
    }
    return result;
}

}  // namespace rotavo::nrbf
