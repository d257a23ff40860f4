#include "ui/layout.h"

namespace moltra::ui {

namespace {
Layout make(Layout::Kind kind, std::vector<Layout> items, int columns = 1, Control* control = nullptr) {
    Layout l;
    l.kind = kind;
    l.items = std::move(items);
    l.columns = columns;
    l.control = control;
    return l;
}
}  // namespace

Layout row(std::initializer_list<Layout> items) { return make(Layout::Kind::Row, items); }
Layout row(std::vector<Layout> items) { return make(Layout::Kind::Row, std::move(items)); }
Layout column(std::initializer_list<Layout> items) { return make(Layout::Kind::Column, items); }
Layout column(std::vector<Layout> items) { return make(Layout::Kind::Column, std::move(items)); }
Layout grid(int columns, std::initializer_list<Layout> items) { return make(Layout::Kind::Grid, items, columns); }
Layout grid(int columns, std::vector<Layout> items) { return make(Layout::Kind::Grid, std::move(items), columns); }
Layout group(Control& frame, std::initializer_list<Layout> items) { return make(Layout::Kind::Group, items, 1, &frame); }
Layout group(Control& frame, std::vector<Layout> items) {
    return make(Layout::Kind::Group, std::move(items), 1, &frame);
}
Layout widget(Control& control) { return make(Layout::Kind::Widget, {}, 1, &control); }
Layout stretch() { return make(Layout::Kind::Stretch, {}); }

}  // namespace moltra::ui
