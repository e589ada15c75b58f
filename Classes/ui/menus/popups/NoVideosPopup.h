#pragma once

#include "core/screens/Popup.h"

// Says that no rewarded video is to be had just now.
class NoVideosPopup : public Popup {
public:
    static NoVideosPopup* create(const std::string& title) { return engine::makeAndInit<NoVideosPopup>(title); }
    bool init(const std::string& title);
};
