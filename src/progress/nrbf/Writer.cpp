/*
 * Serialises a value graph into one byte stream. The root gets an id and enters a queue; writing
 * an object numbers and queues the objects it refers to, so bodies appear in the order they were
 * first referenced and shared objects or cycles end as references. Value types are the exception
 * and are written recursively inside their holder. Failures are thrown from wherever they arise
 * and turned into an error result at the public entry point.
 */
#include "progress/nrbf/Writer.h"

#include <deque>
#include <map>
#include <new>
#include <string>
#include <unordered_map>

#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/RecordType.h"
#include "progress/nrbf/Utf8.h"

namespace rotavo::nrbf {
namespace {

// Thrown by Fail and caught in Writer::Write, so the helpers between need no error returns.
struct Failure {
    NrbfError error;
};

// Serves a single Run: ids, layouts and the output are never reset, and Run moves the output away.
class Emitter {
public:
    std::vector<std::uint8_t> Run(const Value& root) {
        record = "SerializationHeaderRecord";
        out.reserve(16 * 1024);  // a save's size: no copying as it grows
        // A string has no node to queue, so a string root is written directly. It still takes id
        // 1, the root id stated in the header.
        if (std::holds_alternative<std::string>(root)) {
            Header();
            WriteString(std::get<std::string>(root));
        } else {
            const void* node = NodeOf(root);
            // Reached for a null, a primitive or an empty pointer, before any byte is written.
            if (!node) Fail("the root must be a class, an array or a string");
            Header();
            // The root must be numbered before anything else so that it gets id 1. A root marked
            // as a value type is also queued here and so has a positive id.
            ReferenceTo(root);
            while (!pending.empty()) {
                // A copy, because the queue's own element is destroyed by the pop before the
                // object is written.
                Value next = pending.front();
                pending.pop_front();
                WriteObject(next);
            }
        }
        Record(RecordType::MessageEnd);
        return std::move(out);
    }

private:
    [[noreturn]] void Fail(std::string message) {
        // The offset is the number of bytes written so far, and the record text says what was
        // being written at that point.
        throw Failure{{out.size(), record, std::move(message)}};
    }

    void Byte(std::uint8_t value) { out.push_back(value); }
    void Little(std::uint64_t value, std::size_t count) {
        // Least significant byte first: 0x0102 in four bytes is 02 01 00 00.
        for (std::size_t i = 0; i < count; ++i) out.push_back((value >> (8 * i)) & 0xFF);
    }
    void I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    void Record(RecordType type) {
        // Keeps the name for error messages. Callers that want a more precise place overwrite it
        // afterwards.
        record = RecordTypeName(static_cast<std::uint8_t>(type));
        Byte(static_cast<std::uint8_t>(type));
    }

    void LengthPrefixedString(const std::string& text) {
        if (text.size() > 0x7FFFFFFF) Fail("a string is longer than the format allows");
        // Both checks come before the length is written, so the reported offset is where the
        // string would have begun.
        if (!IsValidUtf8(text)) Fail("a string is not valid UTF-8");
        std::size_t length = text.size();
        // The byte length goes out in groups of seven bits, lowest first, with the high bit set
        // while more follow: 300 becomes AC 02. Testing at the end ensures that an empty string
        // still writes its single zero byte.
        do {
            std::uint8_t byte = length & 0x7F;
            length >>= 7;
            Byte(length ? byte | 0x80 : byte);
        } while (length);
        out.insert(out.end(), text.begin(), text.end());
    }

    std::int32_t NextId() {
        // Objects, strings and libraries draw from this one counter. Stopping here keeps the
        // increment from overflowing.
        if (nextId == 0x7FFFFFFF) Fail("more objects than the format can number");
        return nextId++;
    }

    void Header() {
        Record(RecordType::SerializedStreamHeader);
        // The first number is the root's id, which ties the header to a counter that starts at 1.
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
    }

    // An object's identity is its address, so equal but separate objects stay separate. Nullptr
    // stands for an empty pointer as well as for nulls, primitives and strings; callers have to
    // tell those apart first.
    static const void* NodeOf(const Value& value) {
        if (auto* object = std::get_if<std::shared_ptr<ClassObject>>(&value)) {
            return object->get();
        }
        if (auto* array = std::get_if<std::shared_ptr<ArrayObject>>(&value)) {
            return array->get();
        }
        return nullptr;
    }

    // The object's id, numbering it and queueing it to be written the first time it is seen.
    std::int32_t ReferenceTo(const Value& value) {
        const void* node = NodeOf(value);
        // The zero is a placeholder, replaced at once when the entry is new. An object is queued
        // only on that first sight, which is why a cycle terminates.
        auto [entry, added] = ids.try_emplace(node, 0);
        if (added) {
            entry->second = NextId();
            pending.push_back(value);
        }
        return entry->second;
    }

    std::int32_t LibraryId(const std::string& name) {
        auto found = libraries.find(name);
        if (found != libraries.end()) return found->second;
        std::int32_t id = NextId();
        libraries.emplace(name, id);
        // Record replaces the current name, so it is saved and put back once the library is
        // written. This emits a whole record and must therefore run between records, never in the
        // middle of one.
        std::string holder = record;
        Record(RecordType::BinaryLibrary);
        I32(id);
        LengthPrefixedString(name);
        record = holder;
        return id;
    }

    void WritePrimitive(const Primitive& value) {
        switch (value.Type()) {
            case PrimitiveType::Char: {
                std::string sequence;
                // The runtime reads a character as one UTF-16 unit.
                if (value.AsChar() > 0xFFFF || !AppendUtf8(value.AsChar(), sequence)) {
                    Fail("character " + std::to_string(value.Bits()) +
                         " is not a single UTF-16 unit");
                }
                out.insert(out.end(), sequence.begin(), sequence.end());
                return;
            }
            case PrimitiveType::Decimal:
                if (!IsDecimalText(value.DecimalText())) {
                    Fail("\"" + value.DecimalText() + "\" is not a decimal number");
                }
                LengthPrefixedString(value.DecimalText());
                return;
            default:
                // Only the value's bytes go out; a type code, where one is needed, is the caller's
                // job.
                Little(value.Bits(), FixedSize(value.Type()));
                return;
        }
    }

    void WriteString(const std::string& text) {
        Record(RecordType::BinaryObjectString);
        // Strings are not entered in the id map, so equal strings are written in full each time,
        // each under its own id.
        I32(NextId());
        LengthPrefixedString(text);
    }

    void TypeCode(const MemberType& type) { Byte(static_cast<std::uint8_t>(type.binaryType)); }

    void TypeInfo(const MemberType& type, const std::map<std::string, std::int32_t>& libraryIds) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(type.primitiveType));
                return;
            case BinaryType::SystemClass:
                LengthPrefixedString(type.typeName);
                return;
            case BinaryType::Class:
                LengthPrefixedString(type.typeName);
                // The lookup throws if the library was not noted beforehand, so NoteLibraries must
                // have seen this type first.
                I32(libraryIds.at(type.libraryName));
                return;
            default:
                return;
        }
    }

    // Library records for the assemblies a declaration names, written before the record using it.
    void NoteLibraries(const MemberType& type, std::map<std::string, std::int32_t>& libraryIds) {
        if (type.binaryType == BinaryType::Class && !libraryIds.contains(type.libraryName)) {
            libraryIds.emplace(type.libraryName, LibraryId(type.libraryName));
        }
    }

    // Two objects may share a layout only when class, library, member names and declared types all
    // agree, since the short record repeats none of them. The zero bytes keep neighbouring names
    // from running together, so ab followed by c differs from a followed by bc.
    static std::string LayoutKey(const ClassObject& object) {
        std::string key = object.className;
        key.append(1, '\0').append(object.libraryName);
        for (const Member& member : object.members) {
            key.append(1, '\0').append(member.name).append(1, '\0');
            key.append(1, static_cast<char>(member.type.binaryType));
            key.append(1, static_cast<char>(member.type.primitiveType));
            key.append(member.type.typeName).append(1, '\0').append(member.type.libraryName);
        }
        return key;
    }

    void WriteClass(const ClassObject& object, std::int32_t id) {
        // Starts at 256, so 255 classes may be open at once, counting the outermost. Objects
        // behind references do not count, because they are written later from the queue.
        if (--depthLeft == 0) Fail("classes nest too deeply in place");
        std::string key = LayoutKey(object);
        auto layout = layouts.find(key);
        if (layout != layouts.end()) {
            Record(RecordType::ClassWithId);
            I32(id);
            // Names the object that first carried this layout, with the id exactly as it was
            // written, sign included.
            I32(layout->second);
        } else {
            // Registered before the members are written, so a value type of the same layout nested
            // among them can already use the short record.
            layouts.emplace(key, id);
            std::map<std::string, std::int32_t> libraryIds;
            if (!object.IsSystemClass()) {
                libraryIds.emplace(object.libraryName, LibraryId(object.libraryName));
            }
            // Library records have to be complete before the class record's first byte, so all of
            // them are gathered here.
            for (const Member& member : object.members) NoteLibraries(member.type, libraryIds);
            Record(object.IsSystemClass() ? RecordType::SystemClassWithMembersAndTypes
                                          : RecordType::ClassWithMembersAndTypes);
            I32(id);
            LengthPrefixedString(object.className);
            I32(static_cast<std::int32_t>(object.members.size()));
            // The format wants all names, then all type codes, then all the extra type details,
            // hence three passes over the members.
            for (const Member& member : object.members) LengthPrefixedString(member.name);
            for (const Member& member : object.members) TypeCode(member.type);
            for (const Member& member : object.members) TypeInfo(member.type, libraryIds);
            if (!object.IsSystemClass()) I32(libraryIds.at(object.libraryName));
        }
        for (const Member& member : object.members) {
            // Set again for each member, because writing the previous value may have replaced the
            // text.
            record.assign("member \"")
                .append(member.name)
                .append("\" of ")
                .append(object.className);
            WriteValue(member.type, member.value);
        }
        ++depthLeft;
    }

    // A member value or array item under its declaration.
    void WriteValue(const MemberType& type, const Value& value) {
        // Such a value is written bare, with no type code. A reader depends on the declaration
        // alone, so the kind must match exactly and a null is an error.
        if (type.binaryType == BinaryType::Primitive) {
            const auto* primitive = std::get_if<Primitive>(&value);
            if (!primitive || primitive->Type() != type.primitiveType) {
                Fail(std::string("is declared ") + PrimitiveTypeName(type.primitiveType) +
                     " but holds another kind of value");
            }
            WritePrimitive(*primitive);
            return;
        }
        // Under any other declaration a primitive carries its own type code.
        if (const auto* primitive = std::get_if<Primitive>(&value)) {
            Record(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(primitive->Type()));
            WritePrimitive(*primitive);
            return;
        }
        if (const auto* text = std::get_if<std::string>(&value)) {
            WriteString(*text);
            return;
        }
        // Only nulls and empty pointers get here without a node, as primitives and strings have
        // already returned. It also guards the dereference below.
        if (!NodeOf(value)) {
            Record(RecordType::ObjectNull);
            return;
        }
        if (const auto* object = std::get_if<std::shared_ptr<ClassObject>>(&value)) {
            if ((*object)->valueType) {
                // The runtime numbers objects that cannot be referenced with negative ids.
                WriteClass(**object, -NextId());
                return;
            }
        }
        // The reference may come before the object's body, which follows once the queue reaches
        // it.
        std::int32_t id = ReferenceTo(value);
        Record(RecordType::MemberReference);
        I32(id);
    }

    void NullRun(std::size_t count) {
        // One null takes a single byte, 2 to 255 take two bytes, and longer runs take five. The
        // array length check keeps the count within 32 bits.
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            I32(static_cast<std::int32_t>(count));
        }
    }

    void WriteArray(const ArrayObject& array, std::int32_t id) {
        const MemberType& type = array.itemType;
        if (array.items.size() > 0x7FFFFFFF) Fail("an array is longer than the format allows");
        auto length = static_cast<std::int32_t>(array.items.size());
        switch (type.binaryType) {
            case BinaryType::Primitive:
                Record(RecordType::ArraySinglePrimitive);
                I32(id);
                I32(length);
                Byte(static_cast<std::uint8_t>(type.primitiveType));
                break;
            case BinaryType::String:
                Record(RecordType::ArraySingleString);
                I32(id);
                I32(length);
                break;
            case BinaryType::Object:
                Record(RecordType::ArraySingleObject);
                I32(id);
                I32(length);
                break;
            default: {
                std::map<std::string, std::int32_t> libraryIds;
                // Like a class record, this one needs its library written ahead of it.
                NoteLibraries(type, libraryIds);
                Record(RecordType::BinaryArray);
                I32(id);
                Byte(0);  // Single-dimensional.
                I32(1);
                I32(length);
                TypeCode(type);
                TypeInfo(type, libraryIds);
                break;
            }
        }
        // Copied because each item written changes the current record name, while the item
        // messages should still begin with the array's.
        std::string arrayRecord = record;
        std::size_t nulls = 0;
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            const Value& item = array.items[i];
            bool isNull = std::holds_alternative<Null>(item) ||
                          (!std::holds_alternative<Primitive>(item) &&
                           !std::holds_alternative<std::string>(item) && !NodeOf(item));
            // In an array of primitives a null is not counted but passed on to WriteValue, which
            // reports it.
            if (isNull && type.binaryType != BinaryType::Primitive) {
                ++nulls;
                continue;
            }
            // A run is flushed before the next item so that positions hold: A, null, null, B is
            // written as A, a run of 2, B.
            if (nulls) NullRun(nulls);
            nulls = 0;
            // Built in place: the buffer is reused, as for every member below.
            record.assign(arrayRecord).append(" item ").append(std::to_string(i));
            WriteValue(type, item);
        }
        // Nulls at the end have no following item to flush them.
        if (nulls) NullRun(nulls);
    }

    void WriteObject(const Value& value) {
        // The lookup succeeds because ReferenceTo numbers each object as it queues it.
        std::int32_t id = ids.at(NodeOf(value));
        if (const auto* object = std::get_if<std::shared_ptr<ClassObject>>(&value)) {
            WriteClass(**object, id);
        } else {
            WriteArray(*std::get<std::shared_ptr<ArrayObject>>(value), id);
        }
    }

    std::vector<std::uint8_t> out;
    std::string record;
    std::int32_t nextId = 1;
    // Bounds the recursion of value types written in place inside each other.
    std::size_t depthLeft = 256;
    // Addresses can serve as keys because the caller's root keeps the graph alive during the run.
    std::unordered_map<const void*, std::int32_t> ids;
    std::map<std::string, std::int32_t> libraries;
    // From layout key to the id of the first object written with it.
    std::map<std::string, std::int32_t> layouts;
    std::deque<Value> pending;
};

}  // namespace

WriteResult Writer::Write(const Value& root) const {
    WriteResult result;
    try {
        // A new emitter for each call starts ids at 1 again. If Run throws, the assignment never
        // happens and the result holds no bytes, only the error.
        Emitter emitter;
        result.bytes = emitter.Run(root);
    } catch (const Failure& failure) {
        result.error = failure.error;
    } catch (const std::bad_alloc&) {
        result.error = NrbfError{0, "", "out of memory while writing"};
    }
    return result;
}

}  // namespace rotavo::nrbf
