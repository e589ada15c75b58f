#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Texture;
}

// The picture of a run's end, cut square and the right way up.
class ShareScreenshotNode : public engine::Node {
public:
    static ShareScreenshotNode* create(engine::Texture* texture)
    {
        return engine::makeAndInit<ShareScreenshotNode>(texture);
    }
    bool init(engine::Texture* texture);
};
