#pragma once

#include <QString>

#include <initializer_list>
#include <span>
#include <vector>

class PageForm;
class QWidget;

// The rules that enable a window's fields or say whether a unit has them
// at all: a rule names its fields, optionally the field whose state it
// reads (the program, a mode), and when its fields are on. The names are
// resolved through the form builder when the window is built, so a
// misspelt one throws std::out_of_range there instead of leaving a field
// on at run time.

// What a rule looks at: the unit as the window counts it (a house, a
// boiler, a valve) and the state of its controlling field.
struct RuleInput
{
    int unit = 0;
    int index = -1;   // the selected item; for an edit field 1 while it is enabled; -1 without one
    QString text;     // the controlling field's text
    QString zeroWord; // the caption of its zero-word button ("Aus")
};

struct FieldRule
{
    std::initializer_list<const char *> fields;
    bool (*when)(const RuleInput &);
    const char *controller = nullptr; // the field whose state the rule reads, or none
};

class FieldRules
{
public:
    FieldRules() = default;
    // Resolves every name now; throws std::out_of_range for one the form lacks.
    FieldRules(const PageForm &form, std::span<const FieldRule> rules);

    // Whether a field is on for the input: every rule naming it allows it.
    // A field no rule names is always on.
    bool allows(const QWidget *field, const RuleInput &in) const;
    // The same for rules that read only the unit.
    bool allows(const QWidget *field, int unit) const;
    // The verdict of each rule of `controller` for each of its fields, in
    // table order (of every rule when `controller` is null).
    template<typename Set>
    void apply(const QWidget *controller, const RuleInput &in, Set &&set) const
    {
        for (const Resolved &rule : m_rules) {
            if (controller && rule.controller != controller)
                continue;
            const bool on = rule.when(in);
            for (QWidget *field : rule.fields)
                set(field, on);
        }
    }

    // The fields the rules name, in the order first named.
    const std::vector<QWidget *> &fields() const { return m_fields; }
    // The controlling fields, in the order first named.
    const std::vector<QWidget *> &controllers() const { return m_controllers; }

    // The state of a controlling field: a combo box's item and text, an
    // edit field's enabled state, text and zero word.
    static RuleInput StateOf(const PageForm &form, QWidget *controller, int unit);

private:
    struct Resolved
    {
        QWidget *controller;
        std::vector<QWidget *> fields;
        bool (*when)(const RuleInput &);
    };
    std::vector<Resolved> m_rules;
    std::vector<QWidget *> m_fields;
    std::vector<QWidget *> m_controllers;
};
