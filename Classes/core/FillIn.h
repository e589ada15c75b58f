#pragma once

#include <initializer_list>
#include <string>

// Puts the values, in order, in place of a text's "%d" and "%s". Unlike printf it is safe with a text that comes from
// content or a translation: a field too many stays as it is.
inline std::string fillIn(std::string text, std::initializer_list<std::string> values)
{
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t field = std::min(text.find("%d", from), text.find("%s", from));
        if (field == std::string::npos)
            break;
        text.replace(field, 2, value);
        from = field + value.size();
    }
    return text;
}
