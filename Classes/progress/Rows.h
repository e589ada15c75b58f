#pragma once

// The career keeps its maps as repeated fields: one row for each key, found by a linear search.

#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>
#include <functional>

// The first row whose key, as the getter gives it, is the wanted one; or null.
template <class Row, class Getter, class Key>
Row* findRow(const google::protobuf::RepeatedPtrField<Row>& rows, Getter keyOf, const Key& key)
{
    for (const Row& row : rows) {
        if (std::invoke(keyOf, row) == key)
            return const_cast<Row*>(&row);
    }
    return nullptr;
}

// Keeps the order of the others, and pointers to them. False when there was no such row.
template <class Row, class Getter, class Key>
bool eraseRow(google::protobuf::RepeatedPtrField<Row>& rows, Getter keyOf, const Key& key)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return std::invoke(keyOf, r) == key; });
    if (row == rows.end())
        return false;
    rows.erase(row);
    return true;
}

template <class List>
bool containsId(const List& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// False when it was there already.
inline bool addOnce(google::protobuf::RepeatedPtrField<std::string>& ids, const std::string& id)
{
    if (containsId(ids, id))
        return false;
    *ids.Add() = id;
    return true;
}
