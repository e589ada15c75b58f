#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// Reads like a vector of pointers, and owns the records. Content can be read again while the game holds pointers into
// it, so records that leave the list live on until clear() or the list's own end.
template <typename Record>
class RecordList {
public:
    auto begin() const { return listed.begin(); }
    auto end() const { return listed.end(); }
    std::size_t size() const { return listed.size(); }
    bool empty() const { return listed.empty(); }
    Record* operator[](std::size_t index) const { return listed[index]; }
    Record* front() const { return listed.front(); }
    Record* back() const { return listed.back(); }
    const std::vector<Record*>& pointers() const { return listed; }

    // The first record that the test accepts, or null.
    template <typename Test>
    Record* find(Test test) const
    {
        const auto found = std::find_if(listed.begin(), listed.end(), test);
        return found == listed.end() ? nullptr : *found;
    }

    template <typename... Arguments>
    Record* emplace(Arguments&&... arguments)
    {
        owned.push_back(std::make_unique<Record>(std::forward<Arguments>(arguments)...));
        return listed.emplace_back(owned.back().get());
    }

    // Empties the list; pointers to its records stay valid.
    void retireAll() { listed.clear(); }

    // Destroys every record, retired ones too.
    void clear()
    {
        listed.clear();
        owned.clear();
    }

private:
    std::vector<Record*> listed;
    std::vector<std::unique_ptr<Record>> owned;
};
