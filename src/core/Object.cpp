/*
 * Tracks an object's life through a shared flag, made on first observation, that turns false on
 * destruction or expiry.
 */
#include "core/Object.h"

#include "core/types/TypeInfo.h"

inline namespace Core {

Object::~Object() {
    if (_alive) *_alive = false;
}

const TypeInfo& Object::GetType() const {
    return Types::Get(typeid(*this));
}

void Object::ExpireHandles() {
    // An unobserved object gets its flag too, so that later handles find it false.
    if (!_alive) _alive = std::make_shared<bool>();
    *_alive = false;
}

Lifetime::Lifetime(const Object* object) {
    if (!object) return;
    if (!object->_alive) object->_alive = std::make_shared<bool>(true);
    _alive = object->_alive;
}

}  // namespace Core
