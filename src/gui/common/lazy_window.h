#pragma once
// A window made the first time it is used, so a window that is never opened costs nothing at
// start. Used like the pointer it replaces: window->exec().
#include <functional>
#include <memory>

namespace zvz {

template <class Window> class Lazy_Window {
public:
    Lazy_Window() = default;
    explicit Lazy_Window(std::function<std::unique_ptr<Window>()> make) : Make_(std::move(make)) {}

    Window* get()
    {
        if (!Window_)
            Window_ = Make_();
        return Window_.get();
    }
    Window* operator->() { return get(); }
    Window& operator*() { return *get(); }

    // Whether the window was made already.
    bool Made() const { return Window_ != nullptr; }

private:
    std::function<std::unique_ptr<Window>()> Make_;
    std::unique_ptr<Window> Window_;
};

} // namespace zvz
