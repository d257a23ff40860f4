#pragma once
// Counts the program's handlers (and the boxes they wait on) on the stack.
// Forms unloaded inside a handler are discarded only once none is left, so
// no handler returns into a form that no longer exists.
#include <functional>

namespace moltra::gui {

class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

    static int depth();
    // Runs whenever a scope ends, with the number of scopes still open
    // (0 when the outermost one ended).
    static void setExitHook(std::function<void(int open)> hook);
};

}  // namespace moltra::gui
