/*
 * Checks how authored data becomes objects, scenes and assets. GetResources loads a template or
 * configuration by path and caches it; Instantiate then copies a template's prototype, or a live
 * object, and turns references that stay inside the tree towards the copy. Turret, Rank and
 * TurretConfig list their fields in Serialize, and a field left out there is not copied. The
 * fixture registers the component types before any load, because the data names them. Broken data
 * gives an empty pointer or keeps a default, and the tests look in the captured log for the
 * reason.
 */
#include "EngineFixture.h"
#include "engine/core/Template.h"
#include "engine/log/CapturingLogSink.h"

namespace engine::test {
namespace {

// A plain struct, not a component: its own Serialize is enough for it to be an element of a
// serialized vector.
struct Rank {
    std::string Name;
    int Level = 0;
    void Serialize(Fields& fields) {
        fields.Field("Name", Name);
        fields.Field("Level", Level);
    }
};

enum class FireMode { Single, Burst, Auto };

// Its fields span the sorts of value the loader is tested on: numbers, an enum, text, references
// to a component and to objects, a shared asset, and lists of values and of structs.
class Turret : public Component {
public:
    float Speed = 1;
    int Rounds = 0;
    FireMode Mode = FireMode::Single;
    std::string Callsign;
    Ref<Probe> Barrel;
    Ref<GameObject> Body;
    Ref<GameObject> Outside;
    std::shared_ptr<Template> Shell;
    std::vector<Vector3> Waypoints;
    std::vector<Rank> Ranks;
    // Not listed in Serialize, so a copy starts with 0 here whatever the original holds.
    int Unserialized = 0;

    // The names are the keys used in the data files, so renaming one cuts off the authored value.
    void Serialize(Fields& fields) override {
        fields.Field("Speed", Speed);
        fields.Field("Rounds", Rounds);
        fields.Field("Mode", Mode);
        fields.Field("Callsign", Callsign);
        fields.Field("Barrel", Barrel);
        fields.Field("Body", Body);
        fields.Field("Outside", Outside);
        fields.Field("Shell", Shell);
        fields.Field("Waypoints", Waypoints);
        fields.Field("Ranks", Ranks);
    }
};

struct TurretConfig : Resource {
    float Speed = 1;
    int Rounds = 3;
    std::string Callsign;
    void Serialize(Fields& fields) override {
        fields.Field("Speed", Speed);
        fields.Field("Rounds", Rounds);
        fields.Field("Callsign", Callsign);
    }
};

class Templates : public EngineFixture {
protected:
    Templates() {
        Engine->GetRegistry().AddComponent<Turret>();
        Engine->GetRegistry().AddComponent<Probe>();
    }
};

TEST_F(Templates, LoadsAuthoredFieldsReferencesAndAssets) {
    auto tank = Engine->GetResources().Load<Template>("Templates/Tank");
    ASSERT_TRUE(tank);
    GameObject& copy = Instantiate(*tank);
    EXPECT_EQ(copy.Name(), "Tank(Clone)");
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_EQ(Engine->GetLayers().LayerToName(copy.Layer()), "Tank&Plane");
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_NEAR(copy.GetTransform().EulerAngles().y, 90, 1e-3);

    auto* turret = copy.GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_FLOAT_EQ(turret->Speed, 4.5f);
    EXPECT_EQ(turret->Rounds, 12);
    EXPECT_EQ(turret->Mode, FireMode::Auto);
    EXPECT_EQ(turret->Callsign, "alpha");
    ASSERT_EQ(turret->Waypoints.size(), 2u);
    EXPECT_EQ(turret->Waypoints[1], Vector3(0, 0, 2));
    ASSERT_EQ(turret->Ranks.size(), 2u);
    EXPECT_EQ(turret->Ranks[1].Name, "major");
    EXPECT_EQ(turret->Ranks[1].Level, 7);
    ASSERT_TRUE(turret->Shell);
    EXPECT_EQ(turret->Shell->Path(), "Templates/Shell");

    // References point into this copy, not the template's prototype.
    Transform* barrel = copy.GetTransform().Find("Body/Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(turret->Barrel.Get(), barrel->GetGameObject().GetComponent<Probe>());
    EXPECT_EQ(turret->Body.Get(), &copy.GetTransform().Find("Body")->GetGameObject());
    EXPECT_FALSE(barrel->GetGameObject().ActiveSelf()) << "authored inactive child stays inactive";
    EXPECT_FALSE(turret->Outside);
}

TEST_F(Templates, InstantiateDeepCopiesAndRepointsReferencesIntoTheCopy) {
    auto tank = Engine->GetResources().Load<Template>("Templates/Tank");
    ASSERT_TRUE(tank);
    GameObject& first = Instantiate(*tank);
    auto& outsider = GameObject::Create("outsider");
    auto* original = first.GetComponent<Turret>();
    // Set on the live object only, after loading, so that it tests how Instantiate treats a target
    // that is not part of the copied tree.
    original->Outside = Ref<GameObject>(outsider);
    original->Unserialized = 5;

    auto& parent = GameObject::Create("parent");
    GameObject& second = Instantiate(first, &parent.GetTransform());
    auto* copy = second.GetComponent<Turret>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(second.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(copy->Body.Get(), &second.GetTransform().Find("Body")->GetGameObject());
    EXPECT_NE(copy->Body.Get(), original->Body.Get());
    EXPECT_EQ(copy->Outside.Get(), &outsider) << "references outside the tree keep their target";
    EXPECT_EQ(copy->Shell, original->Shell);
    EXPECT_EQ(copy->Unserialized, 0) << "only authored fields are copied";
    EXPECT_EQ(copy->Ranks.size(), 2u);

    // The copy keeps the original's active flag.
    first.SetActive(false);
    // Instantiate reads the flag of the original as it is now, not as it was authored in the
    // template.
    GameObject& third = Instantiate(first);
    EXPECT_FALSE(third.ActiveSelf());
}

TEST_F(Templates, InstantiatedObjectsWakeInsideTheCall) {
    auto tank = Engine->GetResources().Load<Template>("Templates/Tank");
    ASSERT_TRUE(tank);
    GameObject& copy = Instantiate(*tank);
    auto* barrelProbe = copy.GetTransform().Find("Body/Barrel")->GetGameObject().GetComponent<Probe>();
    ASSERT_NE(barrelProbe, nullptr);
    EXPECT_FALSE(barrelProbe->IsActiveAndEnabled()) << "its object is inactive";
    // No frame runs in this test, so whatever changes does so inside the call that causes it.
    copy.GetTransform().Find("Body/Barrel")->GetGameObject().SetActive(true);
    EXPECT_TRUE(barrelProbe->IsActiveAndEnabled());
    // The prototype behind the template has a probe of its own at the same path, and yet only one
    // is counted.
    EXPECT_EQ(Engine->Scenes().FindObjectsByType<Probe>().size(), 1u) << "prototypes are never found";
}

// An authored disabled component takes its flag only once attached, in scenes and copies alike.
TEST_F(Templates, ComponentsAuthoredDisabledStayQuietUntilEnabled) {
    Engine->Boot("Quiet");
    auto probes = Engine->Scenes().ActiveScene().RootObjects().front()->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    Probe& quiet = *probes[0];
    EXPECT_FALSE(quiet.Enabled());
    EXPECT_FALSE(quiet.IsActiveAndEnabled());
    EXPECT_TRUE(probes[1]->IsActiveAndEnabled());
    EXPECT_EQ(Engine->Scenes().FindFirstObjectByType<Probe>(), probes[1]) << "the disabled one is skipped";

    GameObject& copy = Instantiate(quiet.GetGameObject());
    EXPECT_FALSE(copy.GetComponents<Probe>()[0]->Enabled()) << "a copy keeps the flag";

    // Trace is set only now, and Enable arrives alone: the wake hook is not saved up for the first
    // enabling.
    quiet.Trace = &Trace;
    quiet.SetEnabled(true);
    EXPECT_EQ(Trace, (std::vector<std::string>{"0 probe Enable"}));
    EXPECT_EQ(Engine->Scenes().FindFirstObjectByType<Probe>(), &quiet);

    ScopedLogCapture log;
    // A flag that is not a boolean refuses the whole template, not just the one component.
    EXPECT_FALSE(Engine->GetResources().Load<Template>("Templates/BadFlag"));
    EXPECT_TRUE(log->Contains(LogType::Error, "\"enabled\" of Probe must be true or false"));
}

TEST_F(Templates, ResourcePathsStayInsideTheResources) {
    ScopedLogCapture log;
    // These climb out of the folder, start at the root, leave and come back, use ".." without
    // leaving, or are empty. The fourth would end at an existing file and is still refused.
    for (const std::string path :
         {"../../../CMakeLists", "/etc/hostname", "Templates/../../data/resources/Templates/Tank",
          "Templates/../Templates/Tank", ""})
        EXPECT_FALSE(Engine->GetResources().Load<TextAsset>(path)) << path;
    // Outside.txt is a link inside the folder to a file out of it.
    EXPECT_FALSE(Engine->GetResources().Load<TextAsset>("Outside"));
    // The same file by its plain path, which shows that the refusals above are not due to the
    // asset type or the folder.
    EXPECT_TRUE(Engine->GetResources().Load<TextAsset>("Templates/Tank"));
}

TEST_F(Templates, BrokenOrMissingResourcesGiveNoneAndSayWhy) {
    ScopedLogCapture log;
    EXPECT_FALSE(Engine->GetResources().Load<Template>("Templates/Missing"));
    EXPECT_FALSE(Engine->GetResources().Load<Template>("Templates/Broken"));
    EXPECT_TRUE(log->Contains(LogType::Error, "unknown component type \"NoSuchComponent\""));
    EXPECT_FALSE(Engine->GetResources().Load<TextAsset>("../../../CMakeLists"));
}

TEST_F(Templates, TemplateInstancesKeepTheirReferencesInside) {
    auto squad = Engine->GetResources().Load<Template>("Templates/Squad");
    ASSERT_TRUE(squad);
    GameObject& copy = Instantiate(*squad);
    Transform* lead = copy.GetTransform().Find("Lead");
    Transform* spare = copy.GetTransform().Find("Spare");
    ASSERT_TRUE(lead && spare);
    EXPECT_EQ(copy.GetComponent<Turret>()->Body.Get(), &lead->GetGameObject());
    EXPECT_EQ(lead->GetGameObject().Tag(), "Enemy") << "the template's own root, renamed";
    EXPECT_FALSE(spare->GetGameObject().ActiveSelf()) << "the instance's flag";
    // Both tanks come from one template with one authored Body reference, which has to be resolved
    // afresh for each instance.
    for (Transform* tank : {lead, spare}) {
        auto* turret = tank->GetGameObject().GetComponent<Turret>();
        ASSERT_NE(turret, nullptr);
        EXPECT_EQ(turret->Body.Get(), &tank->Find("Body")->GetGameObject())
            << "its own body, not the other's";
    }
}

TEST_F(Templates, ASceneReachesIntoItsTemplateInstancesByPath) {
    Engine->Boot("Instances");
    // The reference is authored in the scene, but its target exists only once the instance has
    // been built from its template, so it can be resolved only after that.
    auto* holder = Engine->Scenes().ActiveScene().RootObjects().front()->GetComponent<Turret>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->Body);
    EXPECT_EQ(holder->Body->Name(), "Body");
    EXPECT_EQ(holder->Body->GetTransform().Parent()->GetGameObject().Name(), "Lead");
}

TEST_F(Templates, ASelfContainingUnnamedOrOverriddenInstanceIsRefused) {
    ScopedLogCapture log;
    // A template inside itself would expand without end, so loading stops with an error.
    EXPECT_FALSE(Engine->GetResources().Load<Template>("Templates/Loop"));
    EXPECT_TRUE(log->Contains(LogType::Error, "template \"Templates/Loop\" contains itself"));
    EXPECT_FALSE(Engine->GetResources().Load<Template>("Templates/BadInstance"));
    EXPECT_TRUE(log->Contains(LogType::Error, "(not \"tag\")"));
    EXPECT_FALSE(Engine->GetResources().Load<Template>("Templates/Unnamed"));
    EXPECT_TRUE(log->Contains(LogType::Error, "a template instance needs a \"name\""));
}

TEST_F(Templates, ConfigurationAssetsReadTheirFieldsAndKeepDefaultsForBadOnes) {
    ScopedLogCapture log;
    auto config = Engine->GetResources().Load<TurretConfig>("Config/TurretConfig");
    ASSERT_TRUE(config);
    // The good fields are read although Rounds is bad; Rounds keeps the 3 from its initialiser,
    // and the load as a whole succeeds.
    EXPECT_FLOAT_EQ(config->Speed, 9);
    EXPECT_EQ(config->Rounds, 3);
    EXPECT_EQ(config->Callsign, "config");
    EXPECT_TRUE(log->Contains(LogType::Warning, "\"Rounds\""));
    EXPECT_EQ(Engine->GetResources().Load<TurretConfig>("Config/TurretConfig"), config) << "cached";
}

TEST_F(Templates, UnusedAssetsAreUnloaded) {
    {
        auto tank = Engine->GetResources().Load<Template>("Templates/Tank");
        ASSERT_TRUE(tank);
        EXPECT_EQ(Engine->GetResources().CachedCount(), 2u) << "the tank and the shell it refers to";
    }
    auto config = Engine->GetResources().Load<TurretConfig>("Config/TurretConfig");
    // The cache holds three by now. Nobody holds the tank any more, and with it goes the shell,
    // which only the tank referred to; config is still held by the local, so 1 is left.
    Engine->GetResources().UnloadUnusedAssets();
    EXPECT_EQ(Engine->GetResources().CachedCount(), 1u);
}

TEST_F(Templates, ScenesLoadAsynchronouslyAndPersistentObjectsSurvive) {
    Engine->Boot("Init");
    EXPECT_EQ(Engine->Scenes().ActiveScene().Name(), "Init");
    auto* keeperProbe = Engine->Scenes().FindFirstObjectByType<Probe>();
    ASSERT_NE(keeperProbe, nullptr);
    GameObject& keeper = keeperProbe->GetGameObject();
    // Without this the keeper would go with Init, as the sleeper below does.
    keeper.DontDestroyOnLoad();
    // The last root of Init is authored inactive; a handle is needed because the object is freed
    // by the scene change.
    Ref<GameObject> sleeper(Engine->Scenes().ActiveScene().RootObjects().back());
    ASSERT_TRUE(sleeper);
    EXPECT_FALSE(sleeper->ActiveSelf());

    std::vector<std::string> changes;
    Engine->Scenes().ActiveSceneChanged.Subscribe(
        [&](const std::string& previous, Scene& next) { changes.push_back(previous + "->" + next.Name()); });
    // Returns at once with the load still open; the next frame carries out the change, frees the
    // old scene's objects and marks it done.
    auto load = Engine->Scenes().LoadSceneAsync("Game");
    EXPECT_FALSE(load->IsDone());
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_EQ(changes, (std::vector<std::string>{"Init->Game"}));
    EXPECT_FALSE(sleeper);
    EXPECT_EQ(Engine->Scenes().FindFirstObjectByType<Probe>(), keeperProbe) << "the kept object survived";
    auto* arena = Engine->Scenes().FindFirstObjectByType<Turret>();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->Body->Name(), "Wall");

    ScopedLogCapture log;
    auto missing = Engine->Scenes().LoadSceneAsync("Nowhere");
    Frame();
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(Engine->Scenes().ActiveScene().Name(), "Game");
}

}  // namespace
}  // namespace engine::test
