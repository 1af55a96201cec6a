// libFuzzer target: any bytes through the reader as the game reads its files, then through the
// runtime-form readers and back through the writer. A crash, a leak, a hang or unbounded memory
// is a failure; an error result is not.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>

#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/Reader.h"
#include "progress/nrbf/RuntimeForms.h"
#include "progress/nrbf/Writer.h"

namespace {

using namespace rotavo::nrbf;

// Walks every object once, asking each runtime form of it.
void Inspect(const Value& root) {
    std::vector<const Value*> pending{&root};
    std::unordered_set<const void*> seen;
    while (!pending.empty()) {
        const Value* value = pending.back();
        pending.pop_back();
        RuntimeForms::EnumValue(*value);
        RuntimeForms::ListItems(*value);
        RuntimeForms::DictionaryPairs(*value);
        RuntimeForms::ReferencedType(*value);
        if (auto* object = std::get_if<std::shared_ptr<ClassObject>>(value)) {
            if (*object && seen.insert(object->get()).second) {
                for (const Member& member : (*object)->members) pending.push_back(&member.value);
            }
        } else if (auto* array = std::get_if<std::shared_ptr<ArrayObject>>(value)) {
            if (*array && seen.insert(array->get()).second) {
                for (const Value& item : (*array)->items) pending.push_back(&item);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    ReadResult open = Reader().Read(bytes);
    if (open.Ok()) {
        Inspect(open.root);
        Writer().Write(open.root);
    }
    ReadOptions options;
    options.allowClass = [](const std::string& name) {
        return RuntimeForms::ClassNames().contains(name) || name == "GlobalPlayerState" ||
               name == "TimerData" || name == "System.String" || name == "System.Int64";
    };
    Reader(options).Read(bytes);
    return 0;
}
