#pragma once

#include "core/Utils.h"

#include <algorithm>
#include <vector>

// A random choice among values, each as likely as its weight. The generator must outlive the list.
template <typename Value>
class WeightedList {
public:
    struct Entry {
        float weight;
        Value value;
    };

    explicit WeightedList(Utils::Random* generator) : random(generator) {}

    // A value whose weight is not above 0 is left out.
    void add(float weight, Value value)
    {
        if (weight > 0) {
            entries.push_back({weight, std::move(value)});
        }
    }

    // Removes the first entry with that value.
    void remove(const Value& value)
    {
        const auto found = std::ranges::find(entries, value, &Entry::value);
        if (found != entries.end()) {
            entries.erase(found);
        }
    }

    void clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }

    float getTotalWeight() const
    {
        float total = 0;
        for (const Entry& entry : entries) {
            total += entry.weight;
        }
        return total;
    }

    // Takes one draw. An empty list takes none and gives a default value (null, for pointers).
    Value randomPick() const
    {
        if (entries.empty()) {
            return Value{};
        }
        const float target = (*random)(0.0f, getTotalWeight());
        float sum = 0;
        for (const Entry& entry : entries) {
            sum += entry.weight;
            if (sum >= target) {
                return entry.value;
            }
        }
        return entries.back().value;
    }

private:
    Utils::Random* random;
    std::vector<Entry> entries;
};
