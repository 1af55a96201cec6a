#pragma once

namespace rotavo::platform {

// A subsystem that joins the main loop at fixed points of every frame (input, physics, tweens,
// rendering, audio). The engine calls the modules in the order they were added.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    // Before anything else: poll input and window events.
    virtual void BeginFrame() {}
    // After FixedUpdate of every component, once per physics step.
    virtual void PhysicsStep() {}
    // After LateUpdate.
    virtual void AfterLateUpdate() {}
    // After the frame's destructions.
    virtual void Render() {}
    virtual void EndFrame() {}
};

}  // namespace rotavo::platform
