// What the start screens of the programs share: the window's caption with the
// maker's name and telephone, the Arial labels, and the month the shared tables
// are up to.
#pragma once

#include <string>

#include <QFont>

class QLabel;
class QWidget;

namespace lib::ui {

// "ג.ט.ק." with the maker's name, " - " and the program's words, then the
// support telephone when one is set at build time.
std::string startCaption(const std::string& program);

// The face of the start screens: Arial of this size and weight.
QFont startFont(double points, bool bold);

// A right-aligned label in the start screens' face, in the colour given (a
// "#rrggbb" text) or the window's.
QLabel* startLabel(QWidget* parent, const char* name, const std::string& text, double points, bool bold,
                   const char* colour = nullptr);

// The month the shared tables are up to; empty when they cannot be read.
std::string lastIndexMonth();

}  // namespace lib::ui
