#pragma once

#include "core/screens/Popup.h"

// Says that gems are short, and offers the way to the shop. BACK is left to whoever opened it.
class NotEnoughGemsPopup : public Popup {
public:
    using Answer = std::function<void(bool getGems)>;

    static NotEnoughGemsPopup* create(Answer answer)
    {
        return engine::makeAndInit<NotEnoughGemsPopup>(std::move(answer));
    }
    bool init(Answer callback);

    void close() override { finish(false); }

private:
    void finish(bool getGems);

    Answer answer;
};
