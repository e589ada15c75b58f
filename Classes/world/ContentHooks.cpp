/*
 * Installs two callbacks and does no other work yet: the terrain provider is first asked for when
 * a reload calls the second.
 */
#include "world/ContentHooks.h"

#include "content/levels/LevelManager.h"
#include "content/objects/ComponentDefinition.h"
#include "world/physics/HoverComponent.h"
#include "world/terrain/TerrainBlockProvider.h"

void lendWorldToContent()
{
    componentReaders["hover"] = [](const nlohmann::json& element) {
        return std::make_unique<HoverComponent::Definition>(element);
    };
    LevelManager::beforeReload = [] { TerrainBlockProvider::getInstance()->clear(); };
}
