#pragma once

namespace rotavo {

namespace platform {
class TemplateRef;
class Transform;
}  // namespace platform

// The end of a vehicle: a bang where it stands and smoke that rides along with the wreck, both
// upright however the wreck lies. Either template may be missing.
void BlowUp(const platform::TemplateRef& explosion, const platform::TemplateRef& smoke,
            platform::Transform& vehicle);

}  // namespace rotavo
