#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace rotavo::platform::ui {

// Callbacks added by code to a widget's event, each removable by the id it was given.
template <class... Args>
class Callbacks {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) {
        int id = nextId_++;
        callbacks_.emplace_back(id, std::move(callback));
        return id;
    }
    void Remove(int id) {
        std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
    }
    // Every callback there when the call began, in the order they were added; one may add or
    // remove others.
    void Invoke(Args... args) const {
        auto callbacks = callbacks_;
        for (const auto& [id, callback] : callbacks) callback(args...);
    }

private:
    std::vector<std::pair<int, Callback>> callbacks_;
    int nextId_ = 1;
};

}  // namespace rotavo::platform::ui
