#pragma once

#include <string>

// What the host's account service reports. An observer overrides what it cares about.
class AccountObserver {
public:
    virtual ~AccountObserver() = default;

    // Type 0 is a private slot and 1 a public one. The value is empty when the slot holds nothing.
    virtual void onDataRead(int /*type*/, int /*slot*/, const std::string& /*owner*/, const std::string& /*value*/) {}
    virtual void onLoginSuccess() {}
    virtual void onLoginCancel() {}
    virtual void onLoginError() {}
    virtual void onLogout() {}
};
