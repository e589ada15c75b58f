/*
 * Translates collider shapes to and from their JSON names through one table.
 */
#include "content/objects/ColliderShape.h"

#include "content/EnumNames.h"

namespace {

const EnumNames<ColliderShape>& shapeNames()
{
    // The names stand in the order of the enum's values.
    static const EnumNames<ColliderShape> names{"PhysicsObject::Shape", {"box", "circle", "triangle", "cog"}};
    return names;
}

} // namespace

std::string enumToString(ColliderShape shape)
{
    return shapeNames().print(shape);
}

ColliderShape parseColliderShape(const std::string& name)
{
    return shapeNames().parse(name);
}
