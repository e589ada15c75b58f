#pragma once

#include "core/screens/Popup.h"

namespace engine {
class ListView;
}

// A dialog that lists missions, each in the row that it draws of itself.
class MissionListPopup : public Popup {
protected:
    bool initMissionList();
    // Gives the row that holds the status.
    Node* addRow(Node* status);

    engine::ListView* list = nullptr;
};
