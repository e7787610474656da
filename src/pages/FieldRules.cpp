/*
 * Resolves a window's field rules to widgets once. It then answers, per field, whether every rule
 * naming that field allows it for a given unit and controller state. The constructor also collects
 * the named fields and controllers without repeats, in the order they are first named.
 */
#include "pages/FieldRules.h"

#include "pages/PageForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

void addOnce(std::vector<QWidget *> &list, QWidget *w)
{
    // The linear search keeps the first position of a widget named twice.
    if (std::find(list.begin(), list.end(), w) == list.end())
        list.push_back(w);
}

} // namespace

FieldRules::FieldRules(const PageForm &form, std::span<const FieldRule> rules)
{
    for (const FieldRule &rule : rules) {
        Resolved resolved{nullptr, {}, rule.when};
        if (rule.controller) {
            resolved.controller = form.field(QLatin1String(rule.controller));
            addOnce(m_controllers, resolved.controller);
        }
        for (const char *name : rule.fields) {
            QWidget *field = form.field(QLatin1String(name));
            resolved.fields.push_back(field);
            addOnce(m_fields, field);
        }
        m_rules.push_back(std::move(resolved));
    }
}

bool FieldRules::allows(const QWidget *field, const RuleInput &in) const
{
    for (const Resolved &rule : m_rules) {
        if (std::find(rule.fields.begin(), rule.fields.end(), field) != rule.fields.end() && !rule.when(in))
            return false;
    }
    return true;
}

bool FieldRules::allows(const QWidget *field, int unit) const
{
    RuleInput in;
    // index stays -1 and the texts stay empty, so a rule that reads a controller sees none.
    in.unit = unit;
    return allows(field, in);
}

RuleInput FieldRules::StateOf(const PageForm &form, QWidget *controller, int unit)
{
    RuleInput in;
    in.unit = unit;
    if (auto *c = qobject_cast<QComboBox *>(controller)) {
        in.index = c->currentIndex();
        in.text = c->currentText();
    } else if (auto *e = qobject_cast<QLineEdit *>(controller)) {
        in.index = e->isEnabled() ? 1 : 0;
        in.text = e->text();
        // The zero word comes from the companion button registered under the edit field's object
        // name, when there is one.
        if (QAbstractButton *zero = form.companion(e->objectName()))
            in.zeroWord = zero->text();
    }
    // Any other kind of widget leaves index at -1 and the texts empty.
    return in;
}
