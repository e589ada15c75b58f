/*
 * Keeps uniform values by name, counts a change only when a value differs, and hands them to the
 * program once it is in use.
 */
#include "engine/render/Material.h"

#include "engine/render/DrawState.h"

namespace engine {

void Material::set(const std::string& name, Value value)
{
    const auto [entry, added] = values.try_emplace(name, value);
    if (!added && entry->second == value)
        return;
    entry->second = std::move(value);
    noteUnseenChange();
}

void Material::use(const Mat4& transform) const
{
    program->use(transform);
    int unit = 0;
    for (const auto& entry : values) {
        const auto set = [&]<class Value>(const Value& value) {
            if constexpr (!std::is_same_v<Value, Handle<Texture>>) {
                program->setUniform(entry.first, value);
            } else if (value) {
                // Units are given out in order of name, leaving 0 free; a null texture takes none.
                value->bind(++unit);
                program->setUniform(entry.first, unit);
            }
        };
        std::visit(set, entry.second);
    }
}

} // namespace engine
