#pragma once
// A simple layout tree that every form declares, so that one generic
// renderer can draw every form.
#include <initializer_list>
#include <string>
#include <vector>

namespace moltra::ui {

class Control;

struct Layout {
    enum class Kind { Row, Column, Grid, Group, Widget, Stretch };
    Kind kind = Kind::Column;
    Control* control = nullptr;  // Widget; or the Frame of a Group
    int columns = 1;             // Grid
    std::vector<Layout> items;
};

Layout row(std::initializer_list<Layout> items);
Layout column(std::initializer_list<Layout> items);
Layout grid(int columns, std::initializer_list<Layout> items);
Layout grid(int columns, std::vector<Layout> items);
Layout column(std::vector<Layout> items);
Layout row(std::vector<Layout> items);
// A frame with its contents laid out as a column.
Layout group(Control& frame, std::initializer_list<Layout> items);
Layout group(Control& frame, std::vector<Layout> items);
Layout widget(Control& control);
Layout stretch();

}  // namespace moltra::ui
