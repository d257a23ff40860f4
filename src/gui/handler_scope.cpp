#include "gui/handler_scope.h"

namespace moltra::gui {

namespace {
int g_depth = 0;
std::function<void(int)>& exitHook() {
    static std::function<void(int)> hook;
    return hook;
}
}  // namespace

HandlerScope::HandlerScope() { ++g_depth; }

HandlerScope::~HandlerScope() {
    --g_depth;
    if (exitHook()) exitHook()(g_depth);
}

int HandlerScope::depth() { return g_depth; }

void HandlerScope::setExitHook(std::function<void(int open)> hook) { exitHook() = std::move(hook); }

}  // namespace moltra::gui
