#include "lib/ui/StartScreen.h"

#include <QLabel>
#include <QWidget>
#include <exception>

#include "lib/MadadTable.h"
#include "lib/PrintJob.h"

#ifndef VARNEL_MAKER_NAME
#define VARNEL_MAKER_NAME ""
#endif

namespace lib::ui {

std::string startCaption(const std::string& program) {
    std::string c = "ג.ט.ק.";
    if (*VARNEL_MAKER_NAME) c += std::string(" ") + VARNEL_MAKER_NAME;
    c += " - " + program;
    if (*lib::makerPhone()) c += std::string("          טלפון: ") + lib::makerPhone();
    return c;
}

QFont startFont(double points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* startLabel(QWidget* parent, const char* name, const std::string& text, double points, bool bold,
                   const char* colour) {
    auto* l = new QLabel(QString::fromStdString(text), parent);
    l->setObjectName(name);
    l->setFont(startFont(points, bold));
    if (colour) l->setStyleSheet(QString("color: %1").arg(colour));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

std::string lastIndexMonth() {
    try {
        lib::MadadTable t;
        return t.LastUpdateMonth();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace lib::ui
