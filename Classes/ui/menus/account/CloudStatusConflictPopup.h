#pragma once

#include "core/screens/Popup.h"

class GameStatus;

// Shows the career of this device beside that of the cloud, and asks which to keep.
class CloudStatusConflictPopup : public Popup {
public:
    enum class CloudConflictResolveResponse { Dismissed, Local, Cloud };
    using Callback = std::function<void(CloudConflictResolveResponse)>;

    // The callback runs at most once.
    static CloudStatusConflictPopup* create(const std::shared_ptr<GameStatus>& local,
                                            const std::shared_ptr<GameStatus>& cloud, Callback onResponse)
    {
        return engine::makeAndInit<CloudStatusConflictPopup>(local, cloud, std::move(onResponse));
    }
    bool init(const std::shared_ptr<GameStatus>& local, const std::shared_ptr<GameStatus>& cloud, Callback onResponse);

private:
    static void setGameStatus(Node* panel, const std::shared_ptr<GameStatus>& career);
    void respond(CloudConflictResolveResponse response);

    Callback callback; // empty once it has been answered
};
