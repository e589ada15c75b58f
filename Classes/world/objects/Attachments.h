#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

class PhysicsSimulation;
struct AttachmentDefinition;

// Hangs a sprite, a particle system or a welded physics scene on the owner's descendant of that name, and gives the
// nodes that it made. Particles are emitted into the parent, so that they stay behind.
std::vector<engine::Node*> createAttachment(PhysicsSimulation* simulation, engine::Node* parent, engine::Node* owner,
                                            const AttachmentDefinition& definition, const std::string& nodeName,
                                            engine::Vec2 offset);
// On the node that the definition names.
std::vector<engine::Node*> createAttachment(PhysicsSimulation* simulation, engine::Node* parent, engine::Node* owner,
                                            const AttachmentDefinition& definition);
