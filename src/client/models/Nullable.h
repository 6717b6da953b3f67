#pragma once

#include "base/DateTime.h"
#include "base/Json.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvelLibrary::Models {

// The campaign records come from the backend's JSON, where any string, record or list may be
// missing or null and stored files tell null from empty. These aliases keep that difference.

/// A text that may be missing (null), which is not the same as empty.
using String = std::optional<std::string>;
/// A record that may be missing. Copies of a record share the records it refers to.
template <class T>
using Ref = std::shared_ptr<T>;
/// A list that may be missing, of records that may be missing: a kind of trigger, content or
/// prize that this version does not know reads as a missing element.
template <class T>
using List = std::shared_ptr<std::vector<Ref<T>>>;
/// A date and time that may be missing.
using OptionalDateTime = std::optional<korvel::DateTime>;
/// A free JSON object kept as it was read; null when missing.
using JsonObject = std::shared_ptr<korvel::Json>;

/// A new empty list.
template <class T>
List<T> NewList() {
    return std::make_shared<std::vector<Ref<T>>>();
}

/// The records of a list that are present, in order: a missing list is empty and missing elements
/// are passed over. Every reader of the model iterates this way.
///
///     for (const auto& content : Present(trigger.Contents)) { ... }
template <class T>
class Present {
public:
    explicit Present(const List<T>& list) : list(list.get()) {}

    class iterator {
    public:
        using value_type = Ref<T>;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(typename std::vector<Ref<T>>::const_iterator at,
                 typename std::vector<Ref<T>>::const_iterator end)
            : at(at), end(end) {
            Skip();
        }
        const Ref<T>& operator*() const { return *at; }
        iterator& operator++() {
            ++at;
            Skip();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at == other.at; }

    private:
        void Skip() {
            while (at != end && !*at) {
                ++at;
            }
        }
        typename std::vector<Ref<T>>::const_iterator at;
        typename std::vector<Ref<T>>::const_iterator end;
    };

    iterator begin() const { return list ? iterator(list->begin(), list->end()) : iterator(); }
    iterator end() const { return list ? iterator(list->end(), list->end()) : iterator(); }
    bool empty() const { return begin() == end(); }

private:
    const std::vector<Ref<T>>* list;
};

} // namespace KorvelLibrary::Models
