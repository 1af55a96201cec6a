#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// The base of the widgets that show a live value: resolves a dotted property path from a start
// object each time it is read. The first name is looked up on the target object's components in
// order (the first that declares it), each further name follows a reflected object property
// (`fields.Object`), and the last names a read-only scalar (`fields.Property`).
class PropertySolver : public platform::Component {
public:
    // The start of the path when no target object is set by code.
    platform::Ref<platform::GameObject> target;
    std::string propertyPath;
    // Read the value again every frame.
    bool realtime = true;
    // Used by TextBinder: its template is a localization key.
    bool localized = false;
    // The last name of the path, as the last resolution found it.
    std::string prop;

    // A record that is not a component as the start of the path (a mission); the solver keeps
    // it alive. It takes precedence over `target`.
    template <class T>
    void SetTargetObject(std::shared_ptr<T> record) {
        T* raw = record.get();
        SetTargetObject(
            raw ? platform::ReflectedObject([raw](platform::Fields& f) { raw->Reflect(f); })
                : platform::ReflectedObject(),
            record, record);
    }
    // Any reflected thing, valid while `lifetime` has not expired.
    void SetTargetObject(platform::ReflectedObject object, std::weak_ptr<const void> lifetime);
    void ClearTargetObject();

    // The object that owns the final property of the path; empty when the path breaks off.
    platform::ReflectedObject ResolveFinalProperty();
    platform::ReflectedObject ResolveFinalProperty(std::string_view path);

    // The text form of the value ("12", "0.5", "true"); none when the path does not resolve.
    std::optional<std::string> GetStringValue();
    // The value as a boolean or number; false or 0 when it does not resolve or has another type.
    bool GetBoolValue();
    int GetIntValue();
    int GetIntValue(std::string_view path);
    // Any number (a ratio, a count) as a float.
    float GetFloatValue();

    void Reflect(platform::Fields& fields) override;
    // Widgets show the value once on their first frame, or every frame when `realtime`; a
    // realtime one also as soon as it is enabled, so a screen that opens shows its values in the
    // first frame it is drawn.
    void OnEnable() override;
    void Start() override;
    void Update() override;

protected:
    // Shows the value now; also when the target object changes, so a panel made this frame
    // shows its mission before it is first drawn.
    virtual void Refresh() {}
    std::optional<platform::FieldValue> ReadValue(std::string_view path);
    std::optional<bool> ReadBool(std::string_view path);
    std::optional<float> ReadFloat(std::string_view path);

private:
    void SetTargetObject(platform::ReflectedObject object, std::shared_ptr<const void> owner,
                         std::weak_ptr<const void> lifetime);
    platform::ReflectedObject StartObject() const;
    // Warns about a broken path once per path and problem, not every frame.
    void WarnOnce(std::string_view path, const std::string& problem);

    platform::ReflectedObject targetObject_;
    std::shared_ptr<const void> targetOwner_;
    std::weak_ptr<const void> targetLifetime_;
    bool hasTargetObject_ = false;
    std::set<std::string> warned_;
    // Paths whose null value has been logged, until they resolve again.
    std::set<std::string> nullPaths_;
};

}  // namespace rotavo
