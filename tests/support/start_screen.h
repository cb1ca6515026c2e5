// What a start screen shows once laid out: the window at its size of 9000 x
// 6405 twips, the maker's initials at 150 points bold across its width, every
// label's text whole in its box, every button and list at the size it asks,
// all of them inside the window; the maker's site reads left to right inside
// its Hebrew line.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QGlyphRun>
#include <QLayout>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "lib/ui/StartScreen.h"
#include "platform/ui/form.h"
#include "tests/support/layout_check.h"

namespace testsupport {

// The shown controls of a screen that are cut, each with what it needs and
// what it has; empty when all show whole.
inline std::vector<std::string> cutOnStartScreen(const QWidget& screen) {
    std::vector<std::string> out;
    auto size = [](QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); };
    for (QWidget* c : screen.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&screen)) continue;
        const std::string name = c->objectName().toStdString();
        QSize need;
        QSize has = c->size();
        if (auto* l = qobject_cast<QLabel*>(c)) {
            if (l->text().isEmpty()) continue;
            if (l->wordWrap()) {
                // A text that goes on over more lines: its ink inside the
                // label's room, as the family fits it.
                const QRect ink = inkOf(l), room = plat::ui::labelTextRect(l);
                if (!room.contains(ink))
                    out.push_back(name + " draws " + size(ink.size()) + " at " + std::to_string(ink.x()) + "," +
                                  std::to_string(ink.y()) + " outside its room of " + size(room.size()));
                continue;
            }
            const QFontMetrics fm(l->font());
            need = QSize(fm.horizontalAdvance(l->text()), fm.height());
            has = l->contentsRect().size();
        } else if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c)) {
            need = c->minimumSizeHint();
        } else {
            continue;
        }
        if (need.width() > has.width() || need.height() > has.height())
            out.push_back(name + " needs " + size(need) + ", has " + size(has));
        if (!screen.rect().contains(QRect(c->mapTo(&screen, QPoint(0, 0)), c->size())))
            out.push_back(name + " reaches outside the window");
    }
    return out;
}

// The fault of an address shown inside a right-to-left line (the maker's
// site: "https://example.invalid/"): its characters must stand left to right
// in the order they are written, its slashes included. Empty when they do.
inline std::string addressOrderFault(const QLabel* l, const QString& address) {
    const QString text = l->text();
    const qsizetype at = text.indexOf(address);
    if (at < 0) return l->objectName().toStdString() + " does not show " + address.toStdString();
    QTextLayout layout(text, l->font());
    QTextOption option;
    option.setTextDirection(l->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    qreal last = -1e9;
    QString shown;
    for (qsizetype i = at; i < at + address.size(); ++i) {
        const QList<QGlyphRun> runs = layout.glyphRuns(int(i), 1);
        if (runs.isEmpty()) continue;
        const qreal x = runs.front().boundingRect().center().x();
        if (x <= last)
            return l->objectName().toStdString() + " shows \"" + address.toStdString() + "\" with \"" +
                   QString(text[i]).toStdString() + "\" (character " + std::to_string(i - at + 1) +
                   ") out of its place";
        last = x;
    }
    return {};
}

// Shows a start screen (loaded) and tells what differs from its look: the
// size, the initials' text and font, the controls cut; then again with the
// maker's site shown. Empty when all is as it should be.
inline std::vector<std::string> startScreenFaults(lib::ui::StartScreen& w) {
    std::vector<std::string> out;
    auto look = [&](const char* when) {
        w.layout()->activate();
        if (w.size() != QSize(600, 427))
            out.push_back(std::string(when) + ": the window measures " + std::to_string(w.width()) + "x" +
                          std::to_string(w.height()));
        for (const std::string& cut : cutOnStartScreen(w)) out.push_back(std::string(when) + ": " + cut);
    };
    w.show();
    const QFont f = w.Label1->font();
    if (w.Label1->text() != QString::fromUtf8("ג.ט.ק.") || f.pointSizeF() != 150.0 || !f.bold())
        out.push_back("Label1 shows \"" + w.Label1->text().toStdString() + "\" at " +
                      std::to_string(f.pointSizeF()) + (f.bold() ? " bold" : ""));
    look("as built");
    if (w.lblSite->isVisibleTo(&w)) {
        QString address = w.lblSite->text();
        address = address.mid(address.indexOf(QStringLiteral("http")));
        while (!address.isEmpty() && !address.back().isPrint()) address.chop(1);
        if (const std::string fault = addressOrderFault(w.lblSite, address); !fault.empty()) out.push_back(fault);
        // The Hebrew line starts at the right edge of the window's rows.
        if (!(QStyle::visualAlignment(w.lblSite->layoutDirection(), w.lblSite->alignment()) & Qt::AlignRight))
            out.push_back("lblSite starts at the left edge of the window");
    }
    w.lblSite->setText(QString::fromUtf8("אתר החברה: www.example.co.il"));
    w.lblSite->show();
    look("with the site");
    // A firm's full name as long as the name screen takes it (150 characters),
    // in Hebrew and in wide Latin capitals: whole in its row, left of its
    // caption, and the row no taller.
    const int nameTop = w.lblUserName->y(), nameHeight = w.lblUserName->height();
    for (const std::string& word : {std::string("חשבונאות"), std::string("WWWWWWW")}) {
        std::string name;
        while (name.size() + word.size() + 1 <= (word[0] == 'W' ? 150u : 300u)) name += (name.empty() ? "" : " ") + word;
        w.showUserName(name);
        look(word[0] == 'W' ? "with the longest Latin name" : "with the longest Hebrew name");
        if (w.lblUserName->y() != nameTop || w.lblUserName->height() != nameHeight)
            out.push_back("the name's row moved or grew");
        for (QLabel* other : w.findChildren<QLabel*>())
            if (other != w.lblUserName && other->isVisibleTo(&w) && other->geometry().intersects(w.lblUserName->geometry()))
                out.push_back("the name runs into " + other->objectName().toStdString());
    }
    return out;
}

}  // namespace testsupport
