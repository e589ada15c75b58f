/*
 * Converts a VideoGroup to and from its text name through one table that lists the names in the
 * enumerators' order.
 */
#include "platform/VideoGroup.h"

#include "content/EnumNames.h"

namespace {

const EnumNames<VideoGroup>& names()
{
    static const EnumNames<VideoGroup> table{"VideoGroup", {"skip_cup_timer", "free_upgrade", "bonus_reward"}};
    return table;
}

} // namespace

VideoGroup getVideoGroup(const std::string& text)
{
    return names().parse(text);
}

const std::string& enumToString(VideoGroup group)
{
    return names().print(group);
}
