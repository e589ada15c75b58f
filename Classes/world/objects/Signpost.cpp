/*
 * Stands a sensor across the track at a record, with a floater on the HUD that follows the sign's
 * node. The first contact with a RaceCar plays the effect and the sound and raises hitEvent; later
 * contacts do nothing. A wreck is optional and comes through setCar after construction.
 */
#include "world/objects/Signpost.h"

#include "content/objects/HighscoreDefinition.h"
#include "core/audio/AudioManager.h"
#include "engine/physics/Box2DMath.h"
#include "engine/scene/ParticleSystem.h"
#include "world/CameraMasks.h"
#include "world/RaceHud.h"
#include "world/RaceLayer.h"
#include "world/objects/Floater.h"
#include "world/objects/HighscoreCar.h"
#include "world/objects/UprightSensor.h"

using namespace engine;

// The definition is kept by reference and must outlive the signpost. The text is passed as the
// floater's icon, the secondText as its label.
Signpost::Signpost(RaceLayer* layer, b2Vec2 position, const HighscoreDefinition& definition, const std::string& text,
                   const std::string& secondText)
    : PhysicsObject(layer->getSimulation(), Type::Obstacle, false), layer(layer), definition(definition),
      node(Node::create())
{
    node->setPosition(toVec2(position));
    createUprightSensor(*this, position, 1);
    label = Floater::create(node, layer, kWhite, text, secondText, definition.floaterOffset);
    if (RaceHud* hud = layer->getHud())
        hud->addChild(label);
}

Signpost::~Signpost()
{
    // The label hangs under the HUD, not under node, so it has to be removed separately.
    if (label)
        label->removeFromParent();
    node->removeFromParent();
    destroyBody();
}

void Signpost::setCar(const std::string& name, const VehicleTransform& transform)
{
    constexpr float kLabelLift = 40;
    wreck = std::make_unique<HighscoreCar>(layer, transform, name);
    node->addChild(wreck->getNode());
    // Worked out from the definition, not from the current offset, so a second call doesn't lift
    // the label further.
    if (label)
        label->setOffset(definition.floaterOffset + Vec2(0, kLabelLift));
}

void Signpost::onCollision(PhysicsObject* other, b2Fixture*, b2Fixture*, b2Contact*)
{
    if (hit || !dynamic_cast<RaceCar*>(other))
        return;
    hit = true;
    if (ParticleSystem* effect = definition.effect.empty() ? nullptr : ParticleSystem::create(definition.effect)) {
        effect->setPosition(node->getPosition());
        effect->setScale(kWorldUnitsPerPoint);
        effect->setCameraMask(kWorldCameraMask);
        effect->setRemoveWhenFinished(true);
        layer->addContent(effect, kZOrder);
    }
    AudioManager::getInstance()->playEffect(definition.sound);
    hitEvent(this);
}
