#pragma once

#include "engine/scene/Scene.h"

class GameContentLayer;
class GameUiLayer;

// The career's current race: the race layer with the HUD above it.
class GameScene : public engine::Scene {
public:
    // Null when there is no race that can be driven.
    static GameScene* create() { return engine::makeAndInit<GameScene>(); }
    bool init();

    GameContentLayer* getGameContentLayer() const { return contentLayer; }
    GameUiLayer* getGameUiLayer() const { return uiLayer; }
    engine::Camera* getGameplayCamera() const;

    // Sends a captured file to the address in the setting "problem_report_url", if there is one.
    void afterCaptured(bool succeeded, const std::string& path);

private:
    GameContentLayer* contentLayer = nullptr;
    GameUiLayer* uiLayer = nullptr;
};
