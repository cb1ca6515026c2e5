/*
 * Implements the page's control calls on Qt widgets, found by name through control(), which each
 * form supplies. A control of the wrong kind raises a numbered error: 438 for a property the
 * widget lacks, 13 where a combo box is needed, and 380 for a list index out of range. Filling and
 * choosing in lists happen with the combo box's signals blocked.
 */
#include "lib/ui/WidgetPageForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include "platform/ui/form.h"
#include "platform/value/value.h"

namespace lib::ui {

namespace {
// noreturn lets checked and caption end with this call and no return after it.
[[noreturn]] void unsupported(std::string_view c) {
    throw plat::NumberedError(438, "Object doesn't support this property or method: " + std::string(c));
}
}  // namespace

QComboBox* WidgetPageForm::list(std::string_view c) const {
    if (auto* l = qobject_cast<QComboBox*>(control(c))) return l;
    throw plat::NumberedError(13, "Type mismatch: " + std::string(c) + " is not a combo box");
}

bool WidgetPageForm::checked(std::string_view c) const {
    if (auto* b = qobject_cast<QAbstractButton*>(control(c))) return b->isChecked();
    unsupported(c);
}

void WidgetPageForm::setChecked(std::string_view c, bool on) {
    auto* b = qobject_cast<QAbstractButton*>(control(c));
    if (!b) unsupported(c);
    const bool exclusive = b->autoExclusive();
    // Unchecking an auto-exclusive option on its own has no effect, so exclusivity is lifted for
    // the call and restored afterwards. setChecked emits toggled but never clicked.
    if (!on && exclusive) b->setAutoExclusive(false);
    b->setChecked(on);
    if (!on && exclusive) b->setAutoExclusive(true);
}

void WidgetPageForm::setListItems(std::string_view c, const std::vector<std::string>& items) {
    QComboBox* l = list(c);
    // While blocked, clearing and adding items raise no currentIndexChanged for the form to act
    // on.
    const QSignalBlocker block(l);
    l->clear();
    for (const auto& s : items) l->addItem(QString::fromStdString(s));
    // The first item added to an empty list becomes current, so the index is set back to -1, none
    // chosen.
    l->setCurrentIndex(-1);
}

int WidgetPageForm::listIndex(std::string_view c) const { return list(c)->currentIndex(); }

void WidgetPageForm::setListIndex(std::string_view c, int index) {
    QComboBox* l = list(c);
    // Valid indexes run from -1 (none) to count-1; on a list of 3 items, 3 throws.
    if (index < -1 || index >= l->count()) throw plat::NumberedError(380, "Invalid property value");
    const QSignalBlocker block(l);
    l->setCurrentIndex(index);
}

std::string WidgetPageForm::listText(std::string_view c) const { return list(c)->currentText().toStdString(); }

std::string WidgetPageForm::caption(std::string_view c) const {
    QWidget* w = control(c);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
    unsupported(c);
}

void WidgetPageForm::setCaption(std::string_view c, const std::string& t) {
    QWidget* w = control(c);
    const QString q = QString::fromStdString(t);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A figure the page computed is drawn whole, smaller where it must be.
        l->setText(q);
        plat::ui::fitLabel(l);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(q);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(q);
    else
        unsupported(c);
}

// control throws for an unknown name, so no null check is needed here.
void WidgetPageForm::setVisible(std::string_view c, bool visible) { control(c)->setVisible(visible); }

}  // namespace lib::ui
