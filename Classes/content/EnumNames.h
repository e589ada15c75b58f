#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// The part of EnumNames that does not depend on the enumeration.
class NameTable {
public:
    NameTable(const char* typeName, std::initializer_list<const char*> texts);

protected:
    int indexOf(const std::string& text) const;

    const char* type;
    std::vector<std::string> names;
};

// The texts of an enumeration whose values count up from 0, in that order:
//
//   static const EnumNames<Rarity> names{"Rarity", {"default", "common", "rare", "epic"}};
template <typename Enum>
class EnumNames : NameTable {
public:
    using NameTable::NameTable;

    // An unknown text is a content error and gives the first value.
    Enum parse(const std::string& text) const { return static_cast<Enum>(indexOf(text)); }
    const std::string& print(Enum value) const { return names.at(static_cast<std::size_t>(value)); }
};
