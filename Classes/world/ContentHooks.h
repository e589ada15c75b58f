#pragma once

// What the content asks of the world, which the application fills in at launch: the components that object definitions
// make (componentReaders), and the terrain scenes that a reload of the levels forgets (LevelManager::beforeReload).
void lendWorldToContent();
