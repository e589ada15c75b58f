#pragma once

#include "online/GameServer.h"

// Runs the game thread's posted tasks until the condition holds; false after ten real seconds.
bool runTasksUntil(const std::function<bool()>& condition);

// Connects the client to "HOST:PORT", and waits until the handshake has been answered or the connect has failed.
void connectAndWait(GameServer& client, const std::string& address);
