#pragma once

#include "engine/ui/Widget.h"

// A row of buttons, one for each way to log in, which show whether it is connected and switch that.
class ConnectAccountWidget : public engine::Widget {
public:
    static ConnectAccountWidget* create() { return engine::makeAndInit<ConnectAccountWidget>(); }
    bool init();

    // Called when a login may have changed. May be empty.
    std::function<void()> onChanged;

    void onEnter() override;

private:
    struct Provider;

    Node* createAccountButton(const Provider& provider);
    void toggle(const Provider& provider);
    void refreshStatuses();
    void notifyOwner() const;

    static const Provider kProviders[2];
};
