/*
 * Drives the engine one frame at a time and compares the exact sequence of component callbacks,
 * from waking to destruction, including what scene loads do to living objects. Recorders append to
 * one shared journal; a test usually clears it after its setup, acts, steps, and compares the
 * whole list, so an extra or missing callback fails as surely as a wrong order. The fixture
 * registers the recorder type first, because the JSON scenes refer to it by its registered name.
 * Several expectations also depend on how many frames have already run, since a physics step is
 * not due in each frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Shared by all recorders, so callbacks of different objects land in their true relative order. It
// outlives a single test, which is why the fixture empties it.
std::vector<std::string> journal;

// Writes "label:Callback" for each callback, the per-frame ones only the first time.
class Recorder : public Component {
public:
    // Recorders named in scene JSON get their label through Reflect rather than a constructor
    // argument. This has to happen before Awake, or the journal would read "?:Awake" instead of
    // "a:Awake".
    Recorder() = default;
    explicit Recorder(std::string name) : label(std::move(name)) {}

    std::string label = "?";
    void Reflect(Fields& fields) override { fields.Field("label", label); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Once(fixed, "FixedUpdate"); }
    void Update() override { Once(update, "Update"); }
    void LateUpdate() override { Once(late, "LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* callback) { journal.push_back(label + ":" + callback); }
    // The flag belongs to the instance and is never reset, so clearing the journal does not bring
    // a per-frame entry back. A list taken in a later frame therefore shows only what happened for
    // the first time.
    void Once(bool& done, const char* callback) {
        if (!done) Note(callback);
        done = true;
    }
    bool fixed = false, update = false, late = false;
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() {
        ComponentRegistry::Register<Recorder>("TestRecorder");
        journal.clear();
    }
    // The label goes in as a constructor argument because Awake already runs within AddComponent
    // on an active object. Assigned afterwards, it would come too late for the first two entries.
    Recorder& AddRecorder(GameObject& object, std::string label) {
        return object.AddComponent<Recorder>(std::move(label));
    }
};

TEST_F(LifecycleTest, ObjectsLoadedWithASceneWakeTogetherThenStartBeforeTheFirstStep) {
    ContentSandbox content;
    content.Write("scenes/order.json", R"({"objects": [
        {"name": "A", "components": [{"type": "TestRecorder", "label": "a"}],
         "children": [{"name": "B", "components": [{"type": "TestRecorder", "label": "b"}]}]},
        {"name": "C", "active": false, "components": [{"type": "TestRecorder", "label": "c"}]}
    ]})");
    // Called outside a frame, the load is complete on return, so the journal can be read without a
    // step.
    ASSERT_TRUE(SceneManager::LoadNow("order"));
    // Each object finishes Awake and OnEnable before the next one begins, parent before child. C
    // is inactive and leaves no entry.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

    // A 60 Hz frame is shorter than the 50 Hz physics step: the first frame has no step.
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update",
                                                 "a:LateUpdate", "b:LateUpdate"}));
    journal.clear();
    // Two frames make 2/60 = 0.033 s, so one 0.02 s step is now due. Update and LateUpdate run
    // again too, but were already noted in the first frame.
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:FixedUpdate", "b:FixedUpdate"}));

    // The inactive object wakes only when it is first activated.
    journal.clear();
    SceneManager::Find("C")->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(LifecycleTest, ObjectsCreatedAtRunTimeWakeAtOnceAndStartOnTheNextFrame) {
    // This frame puts 1/60 s on the physics clock. With the next one a step falls due, which is
    // why FixedUpdate is expected below; without it the list would lack that entry.
    Step();
    GameObject& object = GameObject::Create("Spawned");
    AddRecorder(object, "s");
    EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"s:Start", "s:FixedUpdate", "s:Update", "s:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    // Gets the Starts out of the way, so that the lists below hold nothing but the effect of
    // SetActive.
    Step();
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child keeps its own flag; only its state in the hierarchy follows the parent. That flag
    // is what lets it come back with the parent below.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    journal.clear();
    // Waking happens once in a life, so reactivation brings OnEnable without a second Awake.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentsGetNoUpdatesButStayAwake) {
    GameObject& object = GameObject::Create("Object");
    Recorder& recorder = AddRecorder(object, "r");
    // Disabled after Awake and OnEnable but before its first frame, so Start is still owed and is
    // held back until the component is enabled again.
    recorder.SetEnabled(false);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
    journal.clear();
    recorder.SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:FixedUpdate",
                                                 "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectsReadEmptyAfterTheFrameAndGetOnDestroyOnce) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    // A Ref turns false once its target is gone, whereas the plain references dangle after the
    // frame. For this reason the checks after the step use only Refs and the scene.
    Ref<Recorder> parentRecorder = &AddRecorder(parent, "p");
    Ref<GameObject> childRef = &child;
    Step();
    journal.clear();

    Destroy(parent);
    Destroy(parent);              // twice is harmless
    EXPECT_TRUE(parentRecorder);  // still there until the frame ends
    EXPECT_TRUE(parent.IsBeingDestroyed());
    // The child was never passed to Destroy; it goes with its parent. Two requests for the parent
    // still give one OnDisable and one OnDestroy.
    Step();
    EXPECT_FALSE(parentRecorder);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:OnDisable", "p:OnDestroy"}));
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForItsTime) {
    Ref<GameObject> object = &GameObject::Create("Doomed");
    // The delay is in seconds: at 0.4 s the object must still be there, at 0.6 s it must be gone.
    // The 0.1 s on either side leaves room for whole frames.
    Destroy(*object, 0.5f);
    StepSeconds(0.4);
    EXPECT_TRUE(object);
    StepSeconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& object = GameObject::Create("Object");
    Ref<Recorder> recorder = &AddRecorder(object, "r");
    // After two frames everything a recorder notes just once per life has been noted, FixedUpdate
    // included, so new entries can only come from the destruction.
    Step(2);
    journal.clear();
    Destroy(*recorder);
    Step();
    EXPECT_FALSE(recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoadsAndOthersAreUnloaded) {
    ContentSandbox content;
    content.Write("scenes/first.json", R"({"objects": [{"name": "Local"}]})");
    content.Write("scenes/second.json", R"({"objects": [{"name": "Other"}]})");
    ASSERT_TRUE(SceneManager::LoadNow("first"));
    GameObject& keeper = GameObject::Create("Keeper");
    AddRecorder(keeper, "k");
    // Keeper was created while "first" was active and would be unloaded with it, as Local is,
    // without this call.
    SceneManager::DontDestroyOnLoad(keeper);
    Ref<GameObject> local = SceneManager::Find("Local");
    ASSERT_TRUE(local);

    auto load = SceneManager::LoadSceneAsync("second");
    EXPECT_FALSE(load->done);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "first");  // not before the next frame
    Step();
    EXPECT_TRUE(load->done && load->succeeded);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "second");
    EXPECT_FALSE(local);
    EXPECT_NE(SceneManager::Find("Keeper"), nullptr);
    EXPECT_NE(SceneManager::Find("Other"), nullptr);

    // A reload also waits for the next frame. The name stays the same, so what counts here is that
    // Keeper outlives a second unload.
    SceneManager::ReloadScene();
    Step();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "second");
    EXPECT_NE(SceneManager::Find("Keeper"), nullptr);
}

// Looks for the last object of the scene while waking up.
class EarlyFinder : public Component {
public:
    bool found = false;
    // First comes before Last in the scene, so this finds a Recorder only if all objects of the
    // scene exist before the first Awake runs.
    void Awake() override { found = SceneManager::FindObjectOfType<Recorder>() != nullptr; }
};

TEST_F(LifecycleTest, AwakeOfASceneSeesEveryActiveObjectOfIt) {
    ComponentRegistry::Register<EarlyFinder>("TestEarlyFinder");
    ContentSandbox content;
    content.Write("scenes/finder.json", R"({"objects": [
        {"name": "First", "components": [{"type": "TestEarlyFinder"}]},
        {"name": "Last", "components": [{"type": "TestRecorder"}]}]})");
    ASSERT_TRUE(SceneManager::LoadNow("finder"));
    EXPECT_TRUE(SceneManager::FindObjectOfType<EarlyFinder>()->found);
}

// Loads another scene from inside its own Update, as a menu button would.
class SceneSwitcher : public Component {
public:
    // Called within a frame, LoadNow cannot swap the scene at once: that would destroy this
    // component while its own Update is still running.
    void Update() override { SceneManager::LoadNow("second"); }
};

TEST_F(LifecycleTest, ASceneLoadedFromInsideAFrameWaitsForTheNextOne) {
    ContentSandbox content;
    content.Write("scenes/first.json", R"({"objects": []})");
    content.Write("scenes/second.json", R"({"objects": [{"name": "Other"}]})");
    ASSERT_TRUE(SceneManager::LoadNow("first"));
    // Held as a Ref because the load destroys the switcher along with its scene, and the last
    // check has to ask about it afterwards.
    Ref<SceneSwitcher> switcher = &GameObject::Create("Switcher").AddComponent<SceneSwitcher>();
    Step();  // its first Update asks for the load
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "first");
    EXPECT_TRUE(switcher);
    Step();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "second");
    EXPECT_FALSE(switcher);
}

}  // namespace
}  // namespace rotavo::test
