#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

// Base of everything that is reference counted. Game thread only.
//
// A new object belongs to the release pool until the end of the frame. Whoever wants it for longer takes a reference:
// a parent node does, and so does a Handle.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() const { ++references; }
    void release() const;
    // Hands one reference to the release pool.
    void releaseLater() const;
    int getReferenceCount() const { return references; }

    // Expires when the object is destroyed.
    std::weak_ptr<void> lifetime() const;

    // Wraps a callback so that it does nothing once this object is gone. For callbacks that a service keeps.
    template <class Callback>
    auto guarded(Callback callback) const
    {
        return [alive = lifetime(), callback = std::move(callback)](auto&&... arguments) mutable {
            if (!alive.expired())
                callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    mutable int references = 1;
    mutable std::shared_ptr<void> aliveToken;
};

// A counted reference. Converts to and from the plain pointer.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* pointer) : object(pointer), counted(pointer)
    {
        if (counted)
            counted->retain();
    }
    Handle(const Handle& other) : object(other.object), counted(other.counted)
    {
        if (counted)
            counted->retain();
    }
    Handle(Handle&& other) noexcept
        : object(std::exchange(other.object, nullptr)), counted(std::exchange(other.counted, nullptr))
    {}
    ~Handle()
    {
        if (counted)
            counted->release();
    }
    Handle& operator=(Handle other) noexcept
    {
        std::swap(object, other.object);
        std::swap(counted, other.counted);
        return *this;
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    operator T*() const { return object; }
    void reset() { *this = Handle(); }

private:
    T* object = nullptr;
    // Kept apart so that a class can hold a handle to a type that it only declares.
    const Object* counted = nullptr;
};

// A reference that does not keep its object alive, and reads as null once it is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* pointer) : object(pointer), alive(pointer ? pointer->lifetime() : std::weak_ptr<void>()) {}

    T* get() const { return alive.expired() ? nullptr : object; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* object = nullptr;
    std::weak_ptr<void> alive;
};

// Constructs an object that belongs to the release pool.
template <class T, class... Arguments>
T* make(Arguments&&... arguments)
{
    T* object = new T(std::forward<Arguments>(arguments)...);
    object->releaseLater();
    return object;
}

// The body of a static `create`: constructs, runs the public `init(arguments...)` and gives null when that fails.
template <class T, class... Arguments>
T* makeAndInit(Arguments&&... arguments)
{
    T* object = make<T>();
    return object->init(std::forward<Arguments>(arguments)...) ? object : nullptr;
}

// Lets go of everything in the pool. The frame loop does this after every frame.
void drainReleasePool();

// Lets go, at its end, of what entered the pool while it lived. A removed node normally lasts until the end of the
// frame; remove it inside such a scope when it must die before something that it uses, such as its physics world.
class ReleaseScope {
public:
    ReleaseScope();
    ReleaseScope(const ReleaseScope&) = delete;
    ~ReleaseScope();

private:
    std::size_t poolSize;
};

} // namespace engine
