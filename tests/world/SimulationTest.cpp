/*
 * Runs the physics simulation against a real Box2D world and checks callback order, deferred
 * destruction, the step clock, ray casts and collider shapes. Witness appends a word to a string
 * for the callbacks it gets, so a single string comparison shows both which calls came and in what
 * order. Boxes are placed through the PhysicsTest fixture and step() advances the world. What
 * destroy() and the queue calls ask for is checked only after a step has run.
 */
#include "tests/world/PhysicsTest.h"
#include "world/physics/Box2DDebugDraw.h"
#include "world/physics/HoverComponent.h"
#include "world/physics/IPhysicsSyncNode.h"

using testing::ElementsAre;

namespace {

// Writes down what the simulation tells it.
struct Witness : PhysicsObject {
    Witness(PhysicsSimulation* simulation, Type type, std::string& story)
        : PhysicsObject(simulation, type, true), story(story)
    {}
    ~Witness() override { story += "deleted "; }

    void onSimulate(double) override { story += "step "; }
    void beginContact(PhysicsObject* other, b2Fixture* own, b2Fixture*) override
    {
        // The first fixture handed over must be the receiver's own, whichever of the two Box2D
        // lists first in the contact.
        EXPECT_EQ(own->GetBody(), body);
        story += "begin(" + (other ? enumToString(other->getType()) : "nothing") + ") ";
    }
    void endContact(PhysicsObject*, b2Fixture*, b2Fixture*) override { story += "end "; }
    void onCollision(PhysicsObject*, b2Fixture*, b2Fixture*, b2Contact*) override
    {
        story += "touch ";
        // Box2D locks its world during contact callbacks, so a body cannot be removed here and
        // destroy() has to defer it. The second call checks that asking twice still deletes once.
        if (fragile) {
            destroy();
            destroy();
        }
    }
    void onImpulse(PhysicsObject*, b2Fixture*, b2Fixture*, b2Contact*, const b2ContactImpulse*) override
    {
        story += "impulse ";
    }

    // Refers to the test's string, which must outlive the witness because the destructor writes to
    // it too.
    std::string& story;
    bool fragile = false;
};

using Simulation = PhysicsTest;

} // namespace

TEST_F(Simulation, StepsOnlyWholeStepsAndHandsOnTheRest)
{
    struct Recorder : IPhysicsSyncNode {
        void updatePreviousPosition() override { ++steps; }
        void syncPhysicsTransform(float value) override { alpha = value; }
        int steps = 0;
        float alpha = 0;
    };
    // Time left over is carried to the next frame, and alpha is that rest as a share of a step.
    // 0.01 s is 0.6 of a step; a second 0.01 makes 0.02 s, which is one step and a rest of 0.2.
    // Two sixtieths fall just short of two steps, hence one step and an alpha near 1.
    struct Case {
        std::vector<double> frames;
        int steps;
        float alpha;
    };
    // The step is a hair longer than a sixtieth of a second, and a long frame is not capped.
    for (const Case& c : {Case{{0.01}, 0, 0.6f}, {{0.01, 0.01}, 1, 0.2f}, {{1.0 / 30}, 1, 1}, {{10.005}, 600, 0.3f}}) {
        PhysicsSimulation own(b2Vec2_zero, nullptr);
        Recorder recorder;
        own.addSyncNode(&recorder);
        for (const double dt : c.frames)
            own.simulate(dt);
        EXPECT_EQ(recorder.steps, c.steps);
        EXPECT_NEAR(recorder.alpha, c.alpha, 1e-3);
    }
}

TEST_F(Simulation, KnowsWhichTypesCollide)
{
    // The masks mirror each other: where entry i has bit j, entry j has bit i. Entry 0 (0x1578)
    // has bit 3, for example, and entry 3 (0xc45) has bit 0. A change to one entry needs the
    // matching change in its partner.
    EXPECT_THAT(PhysicsObject::sCollisionMatrix,
                ElementsAre(0x1578, 0, 0x38, 0xc45, 0x45, 0x2005, 0x19, 0, 0x1, 0, 0x9, 0x808, 0x1, 0x20));
}

TEST_F(Simulation, ReportsSensorsInEveryStepAndImpulsesOnlyForSolids)
{
    std::string story;
    Witness car(simulation.get(), Type::PlayerCar, story);
    PhysicsObject coin(simulation.get(), Type::Collectible, false);
    addBox(car, {0, 0}, true);
    addBox(coin, {0, 0}, false, true);
    step(2);
    // Removing the body ends the contact at once, without another step.
    coin.destroyBody();
    EXPECT_EQ(std::exchange(story, {}), "begin(Collectible) touch step touch step end ");

    {
        PhysicsObject ground(simulation.get(), Type::Terrain, false);
        // Unit boxes at 0 and -0.999 overlap by 0.001, so they touch in the next step. The object
        // dies with this scope while its body stays in the world, which is why the car is told of
        // a contact with nothing.
        addBox(ground, {0, -0.999f}, false);
    }
    step();
    EXPECT_THAT(story, testing::StartsWith("begin(nothing) touch impulse "));
}

TEST_F(Simulation, DeletesAnObjectOnceAtTheEndOfTheStep)
{
    std::string story;
    // Made with new because the simulation deletes an object after destroy().
    auto* coin = new Witness(simulation.get(), Type::Collectible, story);
    coin->fragile = true;
    // By the time of the event the body must be gone while the object still exists; a handler that
    // found a body would write "early".
    coin->destroyedEvent.addHandler([&](PhysicsObject* object) { story += object->getBody() ? "early " : "event "; });
    PhysicsObject car(simulation.get(), Type::PlayerCar, false);
    addBox(*coin, {0, 0}, false, true);
    addBox(car, {0, 0}, true);
    step(2);
    EXPECT_EQ(story, "begin(PlayerCar) touch step event deleted ");
    EXPECT_EQ(world().GetBodyCount(), 1);
}

TEST_F(Simulation, RunsAJointsCallbackOnceHoweverItGoes)
{
    // In the first round the joint is not queued and goes with body a, as Box2D destroys a body's
    // joints along with it. In the second round both are queued, and the callback must still run
    // once.
    for (const bool queueJoint : {false, true}) {
        b2Body* a = addBareBody({0, 0});
        b2WeldJointDef weld;
        weld.Initialize(a, addBareBody({1, 0}), {0, 0});
        Joint* joint = simulation->createJoint(&weld);
        int calls = 0;
        joint->name = "weld";
        joint->callback = [&calls] { ++calls; };
        EXPECT_EQ(simulation->findJointByName("weld"), joint);

        if (queueJoint)
            simulation->queueJointDestruction(joint);
        simulation->queueBodyDestruction(a);
        // Queued twice on purpose: destroying the same body twice would touch freed memory.
        simulation->queueBodyDestruction(a);
        step(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(simulation->findJointByName("weld"), nullptr);
    }
}

TEST_F(Simulation, RunsRunnablesOnTheStepClock)
{
    int now = 0;
    std::vector<int> repeating, once, selfRemoving;
    simulation->addRunnable([&] { repeating.push_back(now); }, 0, 0.2f);
    // An interval of 0 means a single run. Two steps make 0.033 s and three make 0.05 s, so a
    // delay of 0.04 s falls due in step 3.
    simulation->addRunnable([&] { once.push_back(now); }, 0.04f, 0);
    int id = 0;
    // The id is captured by reference because it is assigned only after the lambda exists. The
    // lambda still uses its captures after removing itself, so the callable has to live until it
    // returns.
    id = simulation->addRunnable([&] { simulation->removeRunnable(id), selfRemoving.push_back(now); }, 0, 0.001f);
    for (now = 1; now <= 30; ++now)
        step();
    EXPECT_THAT(repeating, ElementsAre(1, 13, 25));
    EXPECT_THAT(once, ElementsAre(3));
    EXPECT_THAT(selfRemoving, ElementsAre(1));
}

TEST_F(Simulation, CastsRaysToTheNearestAcceptedFixture)
{
    using SubType = PhysicsObject::SubType;
    PhysicsObject sensor(simulation.get(), Type::Terrain, false), island(simulation.get(), Type::Terrain, false),
        bridge(simulation.get(), Type::Bridge, false), ground(simulation.get(), Type::Terrain, false);
    island.addSubType(SubType::Overhead);
    addBox(ground, {0, 0}, false);
    addBox(sensor, {0, 9}, false, true);
    addBox(bridge, {0, 3}, false);
    addBox(island, {0, 6}, false);

    struct Case {
        int mask;
        SubType excluded;
        bool ignoreSensors;
        PhysicsObject* object;
        float y;
    };
    // The ray falls from y = 20, and each of the first four cases shuts out one more box from the
    // top. Mask 8 takes the terrain but not the bridge, 24 takes both. Without a hit the point is
    // the ray's end, -20.
    for (const Case& c : {Case{24, SubType::None, false, &sensor, 9.5f},
                          {24, SubType::None, true, &island, 6.5f},
                          {24, SubType::Overhead, true, &bridge, 3.5f},
                          {8, SubType::Overhead, true, &ground, 0.5f},
                          {1, SubType::None, false, nullptr, -20}}) {
        const RayCastHit hit = simulation->rayCastNearest({0, 20}, {0, -20}, c.mask, c.excluded, c.ignoreSensors);
        EXPECT_EQ(hit.object, c.object);
        EXPECT_NEAR(hit.point.y, c.y, 1e-4);
    }
    EXPECT_EQ(simulation->rayCastNearest({0, 0}, {0, 0}, 8, SubType::None, true).object, nullptr);
    EXPECT_EQ(simulation->getFixtureAt({0.2f, 3})->GetBody(), bridge.getBody());
    EXPECT_EQ(simulation->getFixtureAt({2, 3}), nullptr);
}

TEST_F(Simulation, BuildsEachShapeAroundItsOffset)
{
    struct Case {
        const char* name;
        b2Vec2 size;
        b2Shape::Type last;
        int fixtures;
        float area; // of the last
    };
    // A circle with unequal sides becomes a polygon: an octagon inside the ellipse with half axes
    // 1 and 0.5 has the area 2 * sqrt(2) * 1 * 0.5 = 1.4142. With a density of 1, the mass equals
    // the area.
    for (const Case& c : {Case{"box", {2, 1}, b2Shape::e_polygon, 1, 2},
                          {"circle", {2, 2}, b2Shape::e_circle, 1, 3.1416f},
                          {"circle", {2, 1}, b2Shape::e_polygon, 1, 1.4142f},
                          {"triangle", {2, 1}, b2Shape::e_polygon, 1, 1},
                          {"cog", {1, 1}, b2Shape::e_circle, 4, 0.3848f}}) {
        SCOPED_TRACE(c.name);
        PhysicsObject object(simulation.get(), Type::Obstacle, false);
        object.createBody(true, {0, 0}, 0, 1, false);
        b2Fixture* last = object.createFixture(PhysicsObject::parseShape(c.name), c.size, 1, 0, 1, 1, false, {5, 7});
        b2MassData mass;
        last->GetMassData(&mass);
        int count = 0;
        // Box2D puts a new fixture at the head of its body's list, so walking on from the last one
        // made reaches them all.
        for (const b2Fixture* fixture = last; fixture; fixture = fixture->GetNext())
            ++count;
        EXPECT_EQ(last->GetType(), c.last);
        EXPECT_EQ(count, c.fixtures);
        EXPECT_NEAR(mass.mass, c.area, 1e-3);
        EXPECT_NEAR(b2Distance(PhysicsObject::getFixtureAABB(last).GetCenter(), {5, 7}), 0, 1e-3);
    }

    PhysicsObject flat(simulation.get(), Type::Obstacle, false);
    flat.createBody(true, {0, 0}, 0, 1, false);
    // Shape names are case-sensitive. The name is parsed before the call, so its error is logged
    // ahead of the one for the zero height, which gives null instead of a fixture.
    EXPECT_EQ(flat.createFixture(PhysicsObject::parseShape("Box"), {1, 0}, 1, 0, 1, 1, false, {0, 0}), nullptr);
    EXPECT_THAT(takeErrors(), ElementsAre("Unknown PhysicsObject::Shape 'Box'.", "Unusable collider size 1 x 0."));
}

TEST_F(Simulation, HoversABodyAboutItsPlace)
{
    PhysicsObject coin(simulation.get(), Type::Collectible, true);
    const b2Body* body = addBox(coin, {3, 10}, true);
    coin.addStepComponent(HoverComponent::Definition(nlohmann::json{{"frequency", 0.5}}).create(coin));
    // At 0.5 cycles a second, 60 steps are half a cycle: the body is at its lowest after one
    // second and at its highest after two.
    step(60);
    EXPECT_NEAR(body->GetPosition().y, 9.75f, 1e-3);
    step(60);
    EXPECT_NEAR(body->GetPosition().y, 10.25f, 1e-3);
}

TEST_F(Simulation, DrawsItsShapesForDebugging)
{
    openWindow();
    PhysicsObject box(simulation.get(), Type::Obstacle, false);
    addBox(box, {2, 3}, false);
    auto* canvas = engine::ShapeNode::create();
    scene->addChild(canvas);
    // At 100 pixels a unit, the unit box at (2, 3) covers 150 to 250 across, so x = 200 lies
    // inside it and x = 300 outside.
    Box2DDebugDraw drawer(canvas, 100);
    world().SetDebugDraw(&drawer);
    world().DebugDraw();
    EXPECT_GT(colorAt({200, 300}).g, 40);
    EXPECT_EQ(colorAt({300, 300}).g, 0);
}
