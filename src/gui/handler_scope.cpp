#include "gui/handler_scope.h"

namespace moltra::gui {

namespace {
int g_depth = 0;
std::function<void()>& exitHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

HandlerScope::HandlerScope() { ++g_depth; }

HandlerScope::~HandlerScope() {
    if (--g_depth == 0 && exitHook()) exitHook()();
}

int HandlerScope::depth() { return g_depth; }

void HandlerScope::setOutermostExit(std::function<void()> hook) { exitHook() = std::move(hook); }

}  // namespace moltra::gui
