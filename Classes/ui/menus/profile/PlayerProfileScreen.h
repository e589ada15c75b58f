#pragma once

#include "core/screens/Popup.h"
#include "engine/ui/TextField.h"

namespace engine {
class ListView;
}

// The player's name, flag and driver. The full form adds the career's statistics; the other one asks a new player for
// a name, and cannot be left without one.
class PlayerProfileScreen : public Popup {
public:
    static PlayerProfileScreen* create(bool fullForm) { return engine::makeAndInit<PlayerProfileScreen>(fullForm); }
    bool init(bool fullForm);

    // Stores the typed name, or tells the player that it will not do.
    bool applyNameIfValid();
    // Only with a valid name.
    void close() override;
    // Keeps the old name when the new one will not do. The full form's buttons leave this way; BACK closes.
    void leave();

    // For a host whose keyboard covers part of the screen.
    void keyboardWillShow();
    void keyboardWillHide();

    // Fades the scroll hint, where the owner has scheduled updates.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    void wireButtons();
    void wireLegalLinks();
    void onNext();
    void scrollOnePage();

    void setUpNameField();
    void onNameEvent(engine::TextField::Event event);
    void moveDialog(float points);
    void nameChanged();
    void updateButtonText();

    void fetchFlag();
    void flagChanged(const std::string& flag);
    void updateDriverPicture();

    engine::ListView* list = nullptr;
    engine::TextField* nameField = nullptr;
    Node* cursor = nullptr;
    engine::Widget* more = nullptr;
    int flagRequest = -1;
    bool full = false;
    bool keyboardShown = false;
};
