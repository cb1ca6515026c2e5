// Toolbar pictures the style has none for, drawn by the programs themselves.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QString>
#include <functional>

namespace lib::ui {

// A 32 x 32 picture drawn on a clear ground with smooth edges.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw);

// The index table: a small ruled sheet.
QIcon tableIcon();

// The calculation: a pocket calculator.
QIcon calculatorIcon();

// A page of a form: a sheet with its corner turned down, the page's number on it
// in the colour given.
QIcon pageIcon(const QString& number, const QColor& colour);

}  // namespace lib::ui
