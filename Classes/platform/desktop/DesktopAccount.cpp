/*
 * Keeps an account in JSON files: a profile with logins and friends, and a slots file with the
 * saved values of each owner. The profile is read from disk again for each question, so an edit of
 * the file counts at once; only the staged values and the wait for an email code live in memory. A
 * value goes through stage and commit into the slots file, and comes back through a fetch as an
 * answer.
 */
#include "platform/desktop/DesktopAccount.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "platform/HostEntries.h"

#include <nlohmann/json.hpp>

#include <set>

using namespace engine;
using nlohmann::json;

namespace {

struct Profile {
    std::string id = "player";
    std::set<std::string> logins;
    std::vector<std::string> friends;
    std::string slots = "account_slots.json";
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Profile, id, logins, friends, slots)

// By owner, then by a key such as "private/1".
using Slots = std::map<std::string, std::map<std::string, std::string>>;

std::filesystem::path inDataFolder(const std::string& name)
{
    return std::filesystem::path(files().getWritablePath()) / name;
}

// A missing or damaged file reads as the defaults.
template <class Record>
Record read(const std::string& name)
{
    try {
        return json::parse(readFile(inDataFolder(name)).value_or("{}")).get<Record>();
    } catch (const json::exception&) {
        return {};
    }
}

bool write(const std::string& name, const json& record)
{
    // Broken UTF-8 in a value is replaced here, where dump would otherwise throw.
    return writeFileAtomically(inDataFolder(name), record.dump(2, ' ', false, json::error_handler_t::replace));
}

constexpr const char* kProfileFile = "account.json";

Profile profile()
{
    return read<Profile>(kProfileFile);
}

std::string slotKey(DesktopAccount::Visibility visibility, int slot)
{
    return (visibility == DesktopAccount::Private ? "private/" : "public/") + std::to_string(slot);
}

} // namespace

void DesktopAccount::answerRead(Visibility visibility, int slot, const std::string& owner) const
{
    // The brackets work on a temporary copy, so an unknown owner or an unwritten slot reads as
    // empty text and adds nothing to the file.
    const std::string value = read<Slots>(profile().slots)[owner][slotKey(visibility, slot)];
    answer([=] { host_entry::onDataRead(visibility, slot, owner, value); });
}

bool DesktopAccount::isConnected() const
{
    return !profile().logins.empty();
}

bool DesktopAccount::hasLogin(const std::string& kind) const
{
    return profile().logins.contains(kind);
}

void DesktopAccount::logIn(const std::string& kind)
{
    Profile changed = profile();
    changed.logins.insert(kind);
    answer(write(kProfileFile, changed) ? host_entry::onLoginSuccess : host_entry::onLoginError);
}

void DesktopAccount::validate(const std::string& code)
{
    // The exchange ends the wait whatever the code is: after an empty one, beginEmailLogin must
    // come again before a code can succeed.
    if (std::exchange(awaitingCode, false) && !code.empty())
        logIn("email");
    else
        answer(host_entry::onLoginError);
}

void DesktopAccount::logOut(const std::vector<std::string>& kinds)
{
    awaitingCode = false;
    Profile changed = profile();
    // When nothing is erased, there is neither a write nor an answer.
    if (std::erase_if(changed.logins, [&](const std::string& kind) { return std::ranges::count(kinds, kind) > 0; }) ==
        0)
        return;
    // Only the last login to go is answered: with google and email logged in, leaving google just
    // changes the file.
    if (write(kProfileFile, changed) && changed.logins.empty())
        answer(host_entry::onLogout);
}

void DesktopAccount::commit()
{
    const Profile account = profile();
    Slots slots = read<Slots>(account.slots);
    for (const auto& [place, value] : staged)
        slots[account.id][slotKey(place.first, place.second)] = value;
    // After a failed write the values stay staged, so the next commit tries them again.
    if (write(account.slots, slots))
        staged.clear();
}

void DesktopAccount::fetch(Visibility visibility, int slot) const
{
    answerRead(visibility, slot, profile().id);
}

void DesktopAccount::fetchFromFriends(int slot) const
{
    for (const std::string& id : profile().friends)
        answerRead(Public, slot, id);
}
