/*
 * Covers what teardown hooks may do while things are going away: make objects, start routines and
 * add children to the dying tree, during a scene change, a Destroy or a shutdown. OnTeardownDo
 * carries the action, Count measures how often a routine was stepped, and the fixture boots Init,
 * whose first Probe leads to the keeper object. An action runs only inside a later Frame or
 * Shutdown, so results are read through handles and counters after that call. The last two tests
 * concern routines on inactive objects and stores that could not be saved.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Template.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/routine/Waits.h"

namespace engine::test {
namespace {

// Runs an action from its teardown hook, the way game code cleans up or spawns debris.
class OnTeardownDo : public Component {
public:
    // The actions capture locals of the test by reference, so the component must be torn down
    // before the test body returns.
    std::function<void(OnTeardownDo&)> Action;

protected:
    void OnTeardown() override {
        if (Action) Action(*this);
    }
};

// Counts its steps until it is ended.
Routine Count(int& steps) {
    // Counts before waiting: the total is one for the start plus one for each later resumption.
    // The coroutine holds only a reference, so the counter must live as long as the routine is
    // stepped.
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

class Teardown : public EngineFixture {
protected:
    Teardown() {
        Engine->GetRegistry().AddComponent<Probe>();
        Engine->Boot("Init");
    }
    // Holds only while the scene has a live, enabled probe, as the result is not checked for null.
    GameObject& Keeper() { return Engine->Scenes().FindFirstObjectByType<Probe>()->GetGameObject(); }
};

// Both kinds of object a hook may make during an unload go on living in the new scene:
// made the usual way (the active scene) and made in the unloading scene itself.
TEST_F(Teardown, ObjectsMadeWhileASceneUnloadsLiveOnInTheNewScene) {
    Ref<GameObject> usual, inOldScene;
    Ref<Probe> probe;
    Keeper().AddComponent<OnTeardownDo>().Action = [&](OnTeardownDo& self) {
        GameObject& made = GameObject::Create("debris");
        usual = Ref<GameObject>(made);
        probe = Ref<Probe>(made.AddComponent<Probe>());
        probe->Trace = &Trace;
        probe->Label = "debris";
        inOldScene = Ref<GameObject>(self.GetGameObject().GetScene().CreateObject("left behind"));
    };
    // Only asks for the change; the next Frame makes it, and runs the keeper's action on the way.
    Engine->Scenes().LoadSceneAsync("Game");
    Frame();
    ASSERT_TRUE(usual);
    ASSERT_TRUE(inOldScene);
    EXPECT_EQ(&usual->GetScene(), &Engine->Scenes().ActiveScene());
    EXPECT_EQ(&inOldScene->GetScene(), &Engine->Scenes().ActiveScene());
    EXPECT_EQ(Engine->Scenes().ActiveScene().Name(), "Game");
    Trace.clear();
    Frame();
    EXPECT_EQ(Trace, (std::vector<std::string>{"2 debris Start", "2 debris Frame", "2 debris LateFrame"}))
        << "the new object takes part in frames";
    Engine->Scenes().LoadSceneAsync("Init");
    Frame();
    EXPECT_FALSE(usual) << "and goes with the next scene change";
    EXPECT_FALSE(inOldScene);
}

// A routine started by a teardown hook would be stepped after its host is freed.
TEST_F(Teardown, RoutinesStartedByTeardownHooksAreRefusedOrEnded) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    auto& childLooper = child.AddComponent<OnTeardownDo>();
    auto& parentLooper = parent.AddComponent<OnTeardownDo>();
    auto& outsider = GameObject::Create("outsider").AddComponent<OnTeardownDo>();
    int onSelf = 0, onChild = 0, onOutsider = 0;
    RoutineHandle selfHandle, childHandle, outsiderHandle;
    parentLooper.Action = [&](OnTeardownDo& self) {
        // Captured inside the hook, so that the warning can only come from the refused start on
        // the dying host.
        ScopedLogCapture log;
        selfHandle = self.StartRoutine(Count(onSelf));
        EXPECT_TRUE(log->Contains(LogType::Warning, "being destroyed"));
        childHandle = childLooper.StartRoutine(Count(onChild));
        outsiderHandle = outsider.StartRoutine(Count(onOutsider));
    };
    Destroy(parent);
    Frame();
    Frames(3);
    EXPECT_EQ(onSelf, 0) << "refused on the host being torn down";
    EXPECT_FALSE(Engine->Routines().IsRunning(selfHandle));
    EXPECT_FALSE(Engine->Routines().IsRunning(childHandle)) << "ended with the rest of the tree";
    EXPECT_LE(onChild, 1);
    // One step inside StartRoutine in the frame of the teardown and one in each of the three
    // frames after it.
    EXPECT_EQ(onOutsider, 4) << "a live host keeps its routine";
    EXPECT_TRUE(Engine->Routines().IsRunning(outsiderHandle));
}

// Children made under a dying object by its teardown hook go with it, hooks and all.
TEST_F(Teardown, ChildrenAddedByATeardownHookAreDestroyedWithTheTree) {
    auto shell = Engine->GetResources().Load<Template>("Templates/Shell");
    ASSERT_TRUE(shell);
    GameObject& dying = GameObject::Create("dying");
    Ref<GameObject> adopted, instantiated;
    Ref<Probe> adoptedProbe;
    dying.AddComponent<OnTeardownDo>().Action = [&](OnTeardownDo& self) {
        // There are two ways to get under the dying object: made on its own and then reparented,
        // or instantiated there directly.
        GameObject& made = GameObject::Create("adopted");
        auto& probe = made.AddComponent<Probe>();
        probe.Trace = &Trace;
        probe.Label = "adopted";
        adoptedProbe = Ref<Probe>(probe);
        made.GetTransform().SetParent(&self.GetTransform());
        adopted = Ref<GameObject>(made);
        instantiated = Ref<GameObject>(Instantiate(*shell, &self.GetTransform()));
    };
    Destroy(dying);
    Frame();
    EXPECT_FALSE(adopted);
    EXPECT_FALSE(instantiated);
    EXPECT_FALSE(adoptedProbe);
    EXPECT_NE(std::find(Trace.begin(), Trace.end(), "1 adopted Teardown"), Trace.end()) << "its teardown ran";
}

TEST_F(Teardown, ObjectsMadeByTeardownHooksAtShutdownAreTornDownToo) {
    Keeper().AddComponent<OnTeardownDo>().Action = [&](OnTeardownDo&) {
        auto& probe = GameObject::Create("late").AddComponent<Probe>();
        probe.Trace = &Trace;
        probe.Label = "late";
        // An endless routine, so that shutdown meets an object with one still running. The lambda
        // captures nothing and so may vanish once called.
        probe.StartRoutine([]() -> Routine {
            for (;;) co_await NextFrame();
        }());
    };
    Engine->Shutdown();
    EXPECT_EQ(Engine->Scenes().ActiveScene().ObjectCount(), 0u);
    // No frame has run since Boot, hence the 0.
    EXPECT_EQ(Trace.back(), "0 late Teardown");
}

TEST_F(Teardown, ARoutineOnAnInactiveObjectWaitsUntilItIsActive) {
    GameObject& object = GameObject::Create("sleeping");
    auto& host = object.AddComponent<OnTeardownDo>();
    object.SetActive(false);
    int steps = 0;
    // On an active host the first step would run inside this call; here it is put off until the
    // object is active.
    RoutineHandle handle = host.StartRoutine(Count(steps));
    Frames(3);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(Engine->Routines().IsRunning(handle)) << "waiting, not refused";
    object.SetActive(true);
    Frame();
    EXPECT_EQ(steps, 1);
    Frame();
    EXPECT_EQ(steps, 2);
    object.SetActive(false);
    EXPECT_FALSE(Engine->Routines().IsRunning(handle)) << "deactivation still ends it";
}

TEST_F(Teardown, TheStoresWhoseLastSaveFailedAreNamedAfterShutdown) {
    Engine->NoteStoreSaved("config", false);
    Engine->NoteStoreSaved("config", true);
    Engine->NoteStoreSaved("other", false);
    EXPECT_EQ(Engine->UnsavedStores(), std::vector<std::string>{"other"}) << "only the last save counts";

    // The preferences' folder cannot be made: a file stands in its place.
    Engine.reset();
    std::filesystem::remove_all(DataFolder());
    { std::ofstream(DataFolder()) << "not a folder"; }
    // Starts on the same path, where a file now stands. The braces above have closed the stream,
    // and RenewDataFolder would have picked another name.
    StartEngine();
    Engine->Prefs().SetInt("Coin", 5);
    Engine->Shutdown();
    // This engine is new, so "other" is not on its list, and the preferences are named by their
    // file.
    EXPECT_EQ(Engine->UnsavedStores(), std::vector<std::string>{Engine->Prefs().File().string()});
}

}  // namespace
}  // namespace engine::test
