#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

std::vector<const Object*>& pool()
{
    static auto& objects = *new std::vector<const Object*>;
    return objects;
}

// Destructors may add to the pool, or drain it themselves.
void drainPoolTo(std::size_t size)
{
    while (pool().size() > size) {
        const Object* object = pool().back();
        pool().pop_back();
        object->release();
    }
}

} // namespace

Object::~Object() = default;

void Object::release() const
{
    if (--references > 0)
        return;
    // Weak references must not find an object that is half destroyed, and a handle that its destructor takes in
    // passing must not destroy it a second time.
    aliveToken.reset();
    references = 1;
    delete this;
}

void Object::releaseLater() const
{
    pool().push_back(this);
}

std::weak_ptr<void> Object::lifetime() const
{
    if (!aliveToken)
        aliveToken = std::make_shared<char>();
    return aliveToken;
}

void drainReleasePool()
{
    drainPoolTo(0);
}

ReleaseScope::ReleaseScope() : poolSize(pool().size()) {}

ReleaseScope::~ReleaseScope()
{
    drainPoolTo(poolSize);
}

} // namespace engine
