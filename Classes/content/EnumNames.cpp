/*
 * Holds an enumeration's texts in value order and finds a text's index by an exact, case-sensitive
 * search.
 */
#include "content/EnumNames.h"

#include "core/ContentError.h"
#include "core/Utils.h"

#include <algorithm>

NameTable::NameTable(const char* typeName, std::initializer_list<const char*> texts)
    : type(typeName), names(texts.begin(), texts.end())
{}

int NameTable::indexOf(const std::string& text) const
{
    const auto found = std::ranges::find(names, text);
    if (found == names.end()) {
        reportContentError(Utils::makeString("Unknown %s '%s'.", type, text.c_str()));
        // Index 0 lets the caller carry on with the first value after the report.
        return 0;
    }
    return static_cast<int>(found - names.begin());
}
