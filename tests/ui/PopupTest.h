#pragma once

#include "core/screens/Popup.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/desktop/DesktopHost.h"
#include "progress/PlayerInfo.h"
#include "tests/support/GameTest.h"

// For popups over the main menu.
class PopupTest : public MenuTest {
protected:
    // Waits until it has come to rest. The result is null once it has closed.
    template <class Kind>
    engine::Weak<Kind> open(Kind* popup)
    {
        constexpr int kAboveTheMenu = 101;
        engine::Weak<Kind> shown = popup;
        popup->show(kAboveTheMenu);
        runFor(1.5f);
        return shown;
    }

    // Frames that are not drawn keep what has been removed alive.
    static bool isOpen(const engine::Node* popup) { return popup && popup->getParent(); }

    void tapOutside() { tap(engine::Vec2{4, 320}); }

    static PlayerInfo& player() { return *PlayerInfo::instance; }
    static GameStatus& career() { return *player().getGameStatus(); }

    int countEvents(const std::string& name) const
    {
        const auto isNamed = [&](const HostCall& call) { return call.argument<std::string>(0) == name; };
        return static_cast<int>(std::ranges::count_if(getHost().getCalls("trackEvent"), isNamed));
    }
};
