#pragma once

#include "core/screens/Popup.h"

// Lets the player pick a flag, and stores it in the career at once.
class FlagSelection : public Popup {
public:
    static FlagSelection* create() { return engine::makeAndInit<FlagSelection>(); }
    bool init();

private:
    void fillGrid();
    Node* createFlagButton(const std::string& flag, bool selected);
    // While a flag is held, its country's name stands above it.
    void showName(const Node* button, const std::string& flag);
    void hideName();

    Node* nameTag = nullptr;
};
