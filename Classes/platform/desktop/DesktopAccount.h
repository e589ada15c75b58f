#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The desktop's account service. "account.json" in the data folder says who is logged in, and where the slots are:
//
//   {"id": "ada", "logins": ["email"], "friends": ["bob"], "slots": "/a/shared/folder/slots.json"}
//
// Installations that name the same slots file and id share an account. There is nobody to check a login with, so each
// one succeeds, and makes the file if need be. Answers go to the host's entry points, through `answer`, which the host
// runs once it no longer holds its lock.
class DesktopAccount {
public:
    enum Visibility { Private, Public };
    using Answer = std::function<void()>;

    explicit DesktopAccount(std::function<void(Answer)> answer) : answer(std::move(answer)) {}

    bool isConnected() const;
    bool hasLogin(const std::string& kind) const;
    void logIn(const std::string& kind);
    // It succeeds with the first code that is validated.
    void beginEmailLogin() { awaitingCode = true; }
    void validate(const std::string& code);
    void logOut(const std::vector<std::string>& kinds);

    void stage(Visibility visibility, int slot, const std::string& value) { staged[{visibility, slot}] = value; }
    void commit();
    void fetch(Visibility visibility, int slot) const;
    void fetchFromFriends(int slot) const;

private:
    void answerRead(Visibility visibility, int slot, const std::string& owner) const;

    std::function<void(Answer)> answer;
    bool awaitingCode = false;
    std::map<std::pair<Visibility, int>, std::string> staged;
};
