#pragma once

namespace rotavo {

namespace platform {
class GameObject;
}

// What a hazard does to the object it hits. Each receiver decides what that means for it.
enum class EffectMessage { EXPLOSION, BURNED, SAWBLADE, EMP };

// Components that answer effect messages derive from this too and override the ones they care
// about; the rest do nothing.
class EffectReceiver {
public:
    virtual ~EffectReceiver() = default;

    virtual void ApplyExplosionEffect() {}
    virtual void ApplyBurnedEffect() {}
    virtual void ApplySawbladeEffect() {}
    virtual void ApplyEmpEffect() {}

    // Delivers the message at once to every receiver on `target` itself (not its parents or
    // children); an object without one ignores it.
    static void Send(platform::GameObject& target, EffectMessage message);
};

}  // namespace rotavo
